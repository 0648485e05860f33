/*
 * Covers the shop from opening to buying, and the two ways its prices return to their base: the
 * video reward and a new day. A price is the card's base price times one more than its buy count,
 * so the tests can read the counts off the price labels. Profile changes come before the shop is
 * opened, as the entries are built from them, one for each owned card.
 */
#include "collection/MenuFixture.h"
#include "collection/ShopManager.h"
#include "data/GameData.h"

#include <gtest/gtest.h>

namespace zt::test {
namespace {

const std::string kArea = "Canvas/ShopManager/ShopView/ShopCardArea";
const std::string kDetail = "Canvas/Panels/ShopDetailPanel/Box/";
// These are card ids, not rarities. Their base prices are 300 and 100; card 8, used further down,
// starts at 200.
constexpr int kRarity3 = 17;
constexpr int kRarity1 = 0;

std::string Entry(int id) {
    return kArea + "/" + std::to_string(id);
}
std::string Price(int id) {
    return Entry(id) + "/Price/Text";
}

// Opens the shop and lets the entries come into view.
void OpenShop(MenuFixture& m) {
    m.Open("Pack");
    // Entries show a tenth of a second after opening, so twice that leaves a margin.
    m.driver().Wait(0.2);
}

TEST(Shop, EntriesAppearTogetherATenthOfASecondAfterOpening) {
    MenuFixture m;
    m.Open("Pack");
    EXPECT_FALSE(m.Visible(kArea));
    m.driver().Wait(0.1);
    ASSERT_TRUE(m.Visible(kArea));
    EXPECT_EQ(m.driver().Require(kArea).childCount(), 8u); // the starting collection
    EXPECT_EQ(m.Text(Price(kRarity1)), "100");
    EXPECT_EQ(m.Text(Price(8)), "200");
    EXPECT_FALSE(m.Visible("Canvas/ShopManager/ShopView/EmptyNotice"));
}

TEST(Shop, BuyingACopyRaisesThePriceAndSaves) {
    MenuFixture m;
    GameData& p = m.profile();
    // Card 17 is not in the starting collection and would have no entry without this copy.
    p.cardStack[kRarity3] = 1;
    p.gold = 1000;
    OpenShop(m);
    EXPECT_EQ(m.Text(Price(kRarity3)), "300");
    m.driver().Click(Entry(kRarity3));
    EXPECT_EQ(m.Text(kDetail + "GoldValue"), "300");
    EXPECT_EQ(m.Text(kDetail + "Slider/Fill Area/Text"), "1/2");
    m.driver().Click(kDetail + "BuyButton");

    EXPECT_EQ(p.cardStack[kRarity3], 2);
    EXPECT_EQ(p.buyCount[kRarity3], 1);
    // 1000 less the 300 paid; the next copy then costs 300 x 2 = 600.
    EXPECT_EQ(p.gold, 700);
    EXPECT_EQ(m.Text(Price(kRarity3)), "600");
    EXPECT_EQ(m.Text(kDetail + "GoldValue"), "600");
    EXPECT_EQ(m.Text(kDetail + "Slider/Fill Area/Text"), "2/2");
    EXPECT_TRUE(m.Visible("Canvas/Panels/ShopDetailPanel"));
    EXPECT_EQ(m.Text("Canvas/Header/GoldBox/GoldText"), "700");
    EXPECT_EQ(m.Saved("gold"), "700");
    // Eleven characters are just the opening of a saved list, so this shows that the counts were
    // stored, not what they are.
    EXPECT_EQ(m.Saved("cardStack").substr(0, 11), R"({"target":[)");
}

TEST(Shop, TheBuyButtonWorksOnlyWhenTheGoldCoversThePrice) {
    MenuFixture m;
    m.profile().cardStack[kRarity3] = 1;
    // 250 lies between the two prices, so the same gold disables one button and enables the other.
    m.profile().gold = 250;
    OpenShop(m);
    m.driver().Click(Entry(kRarity3));
    EXPECT_EQ(m.Text(kDetail + "GoldValue"), "300");
    EXPECT_FALSE(m.driver().IsInteractable(kDetail + "BuyButton"));
    EXPECT_TRUE(m.PressBack());
    EXPECT_FALSE(m.Visible("Canvas/Panels/ShopDetailPanel"));
    m.driver().Click(Entry(kRarity1));
    EXPECT_EQ(m.Text(kDetail + "GoldValue"), "100");
    EXPECT_TRUE(m.driver().IsInteractable(kDetail + "BuyButton"));
}

TEST(Shop, TheRewardedVideoPutsEveryPriceBack) {
    MenuFixture m;
    GameData& p = m.profile();
    p.gold = 5000;
    OpenShop(m);
    m.driver().Click(Entry(8));
    // The two purchases cost 200 and 400, and the third would cost 600.
    m.driver().Click(kDetail + "BuyButton");
    m.driver().Click(kDetail + "BuyButton");
    EXPECT_EQ(m.Text(Price(8)), "600");
    m.driver().Click(kDetail + "CloseButton");

    // The reward is delivered by a direct call, with no video involved. The entries are then
    // waited for again, and a count of 8 shows that none was left over or doubled.
    m.world().Find("ShopManager")->GetComponent<ShopManager>()->RewardReceive(1);
    m.driver().Wait(0.2);
    EXPECT_EQ(p.buyCount[8], 0);
    EXPECT_EQ(m.driver().Require(kArea).childCount(), 8u);
    EXPECT_EQ(m.Text(Price(8)), "200");
    EXPECT_EQ(m.Text(Price(kRarity1)), "100");
    // Card 8 had a count of 2 and the others 0, so the saved list must not contain that digit any
    // more.
    EXPECT_EQ(m.Saved("buyCount").find("2"), std::string::npos);
}

TEST(Shop, ANewDayZeroesTheBuyCountsAndDailyCountersBeforeTheEntries) {
    MenuFixture m;
    GameData& p = m.profile();
    p.buyCount[kRarity1] = 3;
    p.dailyPlayNum = 4;
    p.dailyMaxChain = 12;
    p.dailyMissionReceiveID = {0, 2};
    // The date moves after the fixture's first screen, so it is opening the shop that notices the
    // new day.
    m.f.t.clock.AdvanceDays(1);
    OpenShop(m);
    EXPECT_EQ(p.day, 23);
    EXPECT_EQ(p.buyCount[kRarity1], 0);
    EXPECT_EQ(p.dailyPlayNum, 0);
    EXPECT_EQ(p.dailyMaxChain, 0);
    EXPECT_TRUE(p.dailyMissionReceiveID.empty());
    // Had the entries been built before the reset, three purchases would make this 400.
    EXPECT_EQ(m.Text(Price(kRarity1)), "100");
}

TEST(Shop, AnEmptyCollectionMakesAnEmptyShop) {
    MenuFixture m;
    std::fill(m.profile().cardStack.begin(), m.profile().cardStack.end(), 0);
    OpenShop(m);
    EXPECT_EQ(m.driver().Require(kArea).childCount(), 0u);
    EXPECT_TRUE(m.Visible("Canvas/ShopManager/ShopView/EmptyNotice"));
}

} // namespace
} // namespace zt::test
