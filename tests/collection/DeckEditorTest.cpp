/*
 * Drives the deck screen through its widgets and compares what they show with the profile in
 * memory and the text in the save file. A test starts from a fresh MenuFixture, sets up the
 * profile, then opens "Deck", so the screen is built from the values the test chose. Exchanging a
 * card goes from the collection entry to its detail panel, then to a select mode where a deck slot
 * is picked, and last to a panel that confirms the change. The level-up tests stay in the detail
 * panel and check that everything showing the card follows.
 */
#include "collection/MenuFixture.h"
#include "collection/StackGauge.h"
#include "data/GameData.h"

#include <gtest/gtest.h>

namespace zt::test {
namespace {

// The prefixes end in a slash so that a card id or a child name can be appended. kSelected has
// none because it is queried as it stands.
const std::string kDeckRow = "Canvas/DeckManager/DeckPanel/DeckArea/";
const std::string kCollection = "Canvas/DeckManager/Collection/Content/";
const std::string kDetail = "Canvas/Panels/CardDetailPanel/Box/";
const std::string kChange = "Canvas/Panels/CardChangePanel/Box/";
const std::string kSelected = "Canvas/DeckManager/SelectedCardArea";

std::string Id(int id) {
    return std::to_string(id);
}

bool Flag(MenuFixture& m, int id) {
    return m.Visible(kCollection + Id(id) + "/EquipFlag");
}

// Opens a collection card, puts it into the deck and picks the slot of the deck card `slotCard`.
void ChooseAndPick(MenuFixture& m, int chosen, int slotCard) {
    // The ASSERT lines below need a function returning void, and a failure leaves only this
    // helper: the calling test goes on with its own checks.
    m.driver().Click(kCollection + Id(chosen));
    m.driver().Click(kDetail + "DeckInButton");
    ASSERT_TRUE(m.Visible(kSelected));
    // While a slot is being chosen, the card's collection entry is hidden; it comes back when
    // select mode ends.
    ASSERT_FALSE(m.Visible(kCollection + Id(chosen)));
    m.driver().Click(kDeckRow + Id(slotCard) + "/Button");
    // Side0 shows the card going in and Side1 the one it meets in the slot. Names are looked up
    // with the id as index, so this relies on each card's id being equal to its position in the
    // table.
    EXPECT_EQ(m.Text(kChange + "Side0/CardName"), m.f.cards().cards[std::size_t(chosen)].name);
    EXPECT_EQ(m.Text(kChange + "Side1/CardName"), m.f.cards().cards[std::size_t(slotCard)].name);
    m.driver().Click(kChange + "ChangeButton");
}

// `slotCard` is the id of the card lying in the slot, not the slot's position, and `deck` is the
// whole deck expected afterwards, in slot order.
struct DeckChange {
    const char* what;
    int chosen;
    int slotCard;
    std::vector<int> deck;
};

TEST(DeckEditor, PuttingACardIntoASlotReplacesOrSwaps) {
    // The deck starts as 0, 1, 2, 3, 4, 7, 8, 9. Card 20 is not in it, so it simply takes the
    // place of 3 at index 3. Card 1 is in it already, so putting it onto 4 exchanges indexes 1 and
    // 4 rather than leaving 1 in the deck twice. Card 2 onto itself changes nothing.
    const DeckChange cases[] = {
        {"new card into the slot of card 3", 20, 3, {0, 1, 2, 20, 4, 7, 8, 9}},
        {"deck card of slot 1 onto the slot 4", 1, 4, {0, 4, 2, 3, 1, 7, 8, 9}},
        {"deck card onto its own slot", 2, 2, {0, 1, 2, 3, 4, 7, 8, 9}},
    };
    for (const DeckChange& c : cases) {
        SCOPED_TRACE(c.what);
        MenuFixture m;
        // Only cards with at least one copy get a collection entry, and card 20 has to be
        // clickable there.
        m.profile().cardStack[20] = 1;
        m.Open("Deck");
        ChooseAndPick(m, c.chosen, c.slotCard);

        EXPECT_EQ(m.profile().deckID, c.deck);
        // In the first case card 3 drops out, so it must lose both its flag and its object in the
        // deck row; in the other cases both ids stay in the deck.
        for (const int id : {c.chosen, c.slotCard}) {
            const bool inDeck = std::count(c.deck.begin(), c.deck.end(), id) > 0;
            EXPECT_EQ(Flag(m, id), inDeck) << id;
            EXPECT_EQ(m.driver().Find(kDeckRow + Id(id)) != nullptr, inDeck) << id;
        }
        EXPECT_FALSE(m.Visible(kSelected));
        EXPECT_TRUE(m.Visible(kCollection + Id(c.chosen)));
        // Slot buttons show only in select mode, so a hidden one on the first slot means the mode
        // has ended.
        EXPECT_FALSE(m.Visible(kDeckRow + Id(c.deck[0]) + "/Button"));
        EXPECT_FALSE(m.Visible("Canvas/Panels/CardChangePanel"));
        EXPECT_EQ(m.Saved("deckID"), MenuFixture::ListText(c.deck));
    }
}

// Back undoes one step at a time: the first press closes the exchange panel and the second leaves
// select mode. As nothing was confirmed, the deck keeps its order.
TEST(DeckEditor, ClosingTheExchangePanelStaysInSelectModeAndEscapeLeavesIt) {
    MenuFixture m;
    m.Open("Deck");
    m.driver().Click(kCollection + "7");
    m.driver().Click(kDetail + "DeckInButton");
    m.driver().Click(kDeckRow + "0/Button");
    ASSERT_TRUE(m.Visible("Canvas/Panels/CardChangePanel"));
    EXPECT_TRUE(m.PressBack());
    EXPECT_FALSE(m.Visible("Canvas/Panels/CardChangePanel"));
    EXPECT_TRUE(m.Visible(kSelected));
    EXPECT_TRUE(m.PressBack());
    EXPECT_FALSE(m.Visible(kSelected));
    EXPECT_TRUE(m.Visible(kCollection + "7"));
    EXPECT_EQ(m.profile().deckID, (std::vector<int>{0, 1, 2, 3, 4, 7, 8, 9}));

    // Outside select mode the same press closes the detail panel instead.
    m.driver().Click(kCollection + "7");
    EXPECT_TRUE(m.PressBack());
    EXPECT_FALSE(m.Visible("Canvas/Panels/CardDetailPanel"));
}

TEST(DeckEditor, GaugeTurnsRedOnceTheCopiesCoverTheNextLevel) {
    struct Case {
        int copies;
        const char* text;
        Color fill;
    };
    // At level 2 the next level needs 5 copies. The colour changes at exactly 5, and copies beyond
    // that are shown uncapped, as in "7/5".
    const Case cases[] = {
        {4, "4/5", kStackGaugeFilling}, {5, "5/5", kStackGaugeFull}, {7, "7/5", kStackGaugeFull}};
    for (const Case& c : cases) {
        MenuFixture m;
        m.profile().cardLevel[3] = 2;
        m.profile().cardStack[3] = c.copies;
        m.Open("Deck");
        // Card 3 must be in the deck, or the deck row would have no entry for the loop below to
        // read.
        ASSERT_EQ(m.profile().deckID[3], 3);
        for (const std::string& entry : {kCollection + "3", kDeckRow + "3"}) {
            EXPECT_EQ(m.Text(entry + "/Slider/Fill Area/Text"), c.text) << entry;
            EXPECT_EQ(m.driver().ColorOf(entry + "/Slider/Fill Area/Fill"), c.fill) << entry << " " << c.text;
            EXPECT_EQ(m.Text(entry + "/Image/Text"), "Lv 2") << entry;
        }
        m.driver().Click(kCollection + "3");
        EXPECT_EQ(m.Text(kDetail + "Slider/Fill Area/Text"), c.text);
        EXPECT_EQ(m.driver().ColorOf(kDetail + "Slider/Fill Area/Fill"), c.fill) << c.text;
    }
}

TEST(DeckEditor, LevelUpSpendsTheGoldKeepsTheCopiesAndRaisesTheRatio) {
    MenuFixture m;
    GameData& p = m.profile();
    // Two copies are exactly what level 1 needs, so gold alone decides whether the button works;
    // 999 is one short of the price of 1000.
    p.cardStack[0] = 2;
    p.gold = 999;
    m.Open("Deck");
    m.driver().Click(kCollection + "0");
    EXPECT_EQ(m.Text(kDetail + "GoldValue"), "1000");
    EXPECT_EQ(m.Text(kDetail + "Slider/Fill Area/Text"), "2/2");
    EXPECT_FALSE(m.driver().IsInteractable(kDetail + "LevelUpButton"));
    m.driver().Click(kDetail + "CloseButton");

    // The gold is changed directly in the profile, so the panel is closed and opened again to be
    // filled from the new amount.
    p.gold = 1000;
    m.driver().Click(kCollection + "0");
    ASSERT_TRUE(m.driver().IsInteractable(kDetail + "LevelUpButton"));
    m.driver().Click(kDetail + "LevelUpButton");

    EXPECT_EQ(p.cardLevel[0], 2);
    // Copies are not used up: the same 2 are now measured against the 5 of the next level, which
    // gives "2/5" below.
    EXPECT_EQ(p.cardStack[0], 2);
    EXPECT_EQ(p.gold, 0);
    EXPECT_EQ(p.updateCount, 1);
    EXPECT_EQ(p.dailyUpdateCount, 1);
    EXPECT_EQ(p.criRatio, 101.0f);
    EXPECT_EQ(m.Text(kDetail + "LevelText"), "2");
    EXPECT_EQ(m.Text(kDetail + "GoldValue"), "2000");
    EXPECT_EQ(m.Text(kDetail + "Slider/Fill Area/Text"), "2/5");
    EXPECT_EQ(m.driver().ColorOf(kDetail + "Slider/Fill Area/Fill"), kStackGaugeFilling);
    // Both conditions fail now, with no gold left and 2 of 5 copies.
    EXPECT_FALSE(m.driver().IsInteractable(kDetail + "LevelUpButton"));
    EXPECT_EQ(m.Text("Canvas/Header/GoldBox/GoldText"), "0");
    EXPECT_EQ(m.Text("Canvas/Header/CriBox/CriRatioText"), "+101%");
    for (const std::string& entry : {kCollection + "0", kDeckRow + "0"}) {
        EXPECT_EQ(m.Text(entry + "/Image/Text"), "Lv 2");
        EXPECT_EQ(m.Text(entry + "/Slider/Fill Area/Text"), "2/5");
    }
    EXPECT_EQ(m.Saved("gold"), "0");
    EXPECT_EQ(m.Saved("updateCount"), "1");
    EXPECT_EQ(m.Saved("dailyUpdateCount"), "1");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // card 0 is at level 2 and the cards after it are still at 1.
    EXPECT_EQ(m.Saved("cardLevel").rfind(R"({"target":[2,1,1,)", 0), 0u);
}

TEST(DeckEditor, AfterALevelUpTheCriticalValueUsesTheNewRatio) {
    MenuFixture m;
    GameData& p = m.profile();
    p.cardStack[39] = 2; // a rarity-4 card whose skill text shows a critical damage above 100
    p.gold = 4000;
    m.Open("Deck");
    m.driver().Click(kCollection + "39");
    // The text is read in the same open panel before and after the level-up. A difference alone
    // would not prove that every number in it is fresh, so the panel is reopened and must show the
    // same text again.
    const std::string before = m.Text(kDetail + "SkillDetail");
    m.driver().Click(kDetail + "LevelUpButton");
    const std::string after = m.Text(kDetail + "SkillDetail");
    EXPECT_NE(after, before);
    m.driver().Click(kDetail + "CloseButton");
    m.driver().Click(kCollection + "39");
    EXPECT_EQ(m.Text(kDetail + "SkillDetail"), after) << "the panel read the same as when opened afresh";
}

TEST(DeckEditor, AOneCardDeckAndCollectionOpenWithoutGaps) {
    MenuFixture m;
    GameData& p = m.profile();
    p.deckID = {5};
    // The starting profile owns eight cards; clearing every count first leaves card 5 as the only
    // entry.
    std::fill(p.cardStack.begin(), p.cardStack.end(), 0);
    p.cardStack[5] = 1;
    m.Open("Deck");
    EXPECT_EQ(m.driver().Require("Canvas/DeckManager/DeckPanel/DeckArea").childCount(), 1u);
    EXPECT_EQ(m.driver().Require("Canvas/DeckManager/Collection/Content").childCount(), 1u);
    EXPECT_TRUE(Flag(m, 5));
    // With a single card the only possible pick is its own slot, which must leave the deck as it
    // was.
    ChooseAndPick(m, 5, 5);
    EXPECT_EQ(p.deckID, std::vector<int>{5});
}

} // namespace
} // namespace zt::test
