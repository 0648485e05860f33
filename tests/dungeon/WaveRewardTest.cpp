/*
 * Checks what a battle gives the player: the cards offered between waves, the gold and record of a
 * clear, and the tune on the way back to the dungeon screen. BattleManager holds the state of the
 * run (deck, cards taken, turn figures) and the profile what outlasts it, and the tests compare
 * the two to see which one a step changes. Panels are opened by calls on BattleManager and then
 * worked mostly by clicks.
 */
#include "collection/MenuFixture.h"
#include "collection/MusicManager.h"
#include "dungeon/RewardCardObj.h"
#include "dungeon/ScorePanel.h"
#include "dungeon/TmpRewardPanel.h"
#include "support/BattleFixture.h"

#include <gtest/gtest.h>

namespace zt::test {
namespace {

// Goes through BattleManager's own pointer, not a path, so it can be used before the panel is
// opened. The battle has to be open already.
TmpRewardPanel& Reward(BattleFixture& b) {
    return *b.bm->tmpRewardPanel->GetComponent<TmpRewardPanel>();
}

TEST(WaveReward, CandidatesComeFromTheMapsBand) {
    BattleFixture b;
    BattleManager& bm = b.Open();
    TmpRewardPanel& panel = Reward(b);
    struct Band {
        int stage;
        int lo[3];
        int hi[3];
    };
    // lo is the first id a position may offer and hi is one past the last: at stage 3 the third
    // position gives 39 to 51. Stage 4 starts over with the bands of stage 0.
    const Band bands[] = {{0, {0, 0, 0}, {13, 13, 13}},
                          {1, {0, 0, 13}, {26, 26, 26}},
                          {2, {0, 0, 26}, {39, 39, 39}},
                          {3, {13, 26, 39}, {52, 52, 52}},
                          {4, {0, 0, 0}, {13, 13, 13}}};
    for (const Band& band : bands) {
        bm.stageCount = band.stage;
        // Both starting values lie outside the ids 0 to 51, so the first draw replaces them.
        int seenLow[3] = {99, 99, 99};
        int seenHigh[3] = {-1, -1, -1};
        // Both ends of a band must turn up, so the number of draws matters. The widest bands hold
        // 39 ids; if drawn evenly, 400 draws miss a given end about 3 times in 100000.
        for (int i = 0; i < 400; ++i) {
            for (int pos = 0; pos < 3; ++pos) {
                const int id = panel.RewardID(pos);
                seenLow[pos] = std::min(seenLow[pos], id);
                seenHigh[pos] = std::max(seenHigh[pos], id);
            }
        }
        for (int pos = 0; pos < 3; ++pos) {
            EXPECT_EQ(seenLow[pos], band.lo[pos]) << band.stage << "/" << pos;
            EXPECT_EQ(seenHigh[pos], band.hi[pos] - 1) << band.stage << "/" << pos;
        }
    }
}

TEST(WaveReward, TakingTheLastOpenedCardAddsItAndGoesOn) {
    BattleFixture b;
    BattleManager& bm = b.Open();
    bm.TmpRewardPanelOn();
    GameObject& area = b.driver().Require("Canvas/TmpRewardPanel/Box/RewardCardArea");
    ASSERT_EQ(area.childCount(), 3u);
    for (const auto& c : area.children()) {
        const MonsterCard* card = c->GetComponent<RewardCardObj>()->monster;
        EXPECT_EQ(c->Find("New")->activeSelf(), b.f.profile().cardStack[std::size_t(card->id)] < 1);
    }
    // Card 0 is opened and closed again before card 2, so a panel that kept the first choice would
    // add the wrong card.
    b.driver().Click(*area.child(0));
    b.driver().Click("Canvas/TmpRewardPanel/RewardDetail/Box/BackButton");
    b.driver().Click(*area.child(2));
    const MonsterCard* taken = area.child(2)->GetComponent<RewardCardObj>()->monster;
    // The copies owned and the deck size are noted before the card is taken, as the checks below
    // measure the change against them.
    const int copies = b.f.profile().cardStack[std::size_t(taken->id)];
    const std::size_t deck = bm.battleDeck.size();
    b.driver().Click("Canvas/TmpRewardPanel/RewardDetail/Box/DeckInButton");
    // The detail is gone: a second card cannot be taken.
    EXPECT_THROW(b.driver().Click("Canvas/TmpRewardPanel/RewardDetail/Box/DeckInButton"), DriverError);
    // Called directly, past the button that is no longer there. It must add nothing, so the deck
    // has grown by one card and not two.
    Reward(b).DeckIn();
    EXPECT_EQ(bm.battleDeck.size(), deck + 1);
    EXPECT_EQ(bm.rewardCardID, (std::vector<int>{taken->id}));
    // The copy is the run's until the run ends, and reaches the collection with that end.
    EXPECT_EQ(b.f.profile().cardStack[std::size_t(taken->id)], copies);
    EXPECT_EQ(bm.TakenInRun(taken->id), 1);
    b.driver().Frame();
    // The cards not taken are gone after one frame. The one left keeps the name "2", its place
    // among the three, although it is now child 0.
    ASSERT_EQ(area.childCount(), 1u);
    EXPECT_EQ(area.child(0)->name(), "2");
    b.driver().Wait(1.2);
    EXPECT_FALSE(b.driver().IsVisible("Canvas/TmpRewardPanel"));
    EXPECT_TRUE(b.driver().IsVisible("Canvas/WavePanel"));
}

TEST(WaveReward, DeckListReadsByCardIdWithCopiesTogether) {
    BattleFixture b;
    // The ids are out of order and the two copies of 12 stand apart, so a list that merely
    // followed the deck would fail.
    b.f.profile().deckID = {12, 7, 12, 3};
    BattleManager& bm = b.Open();
    bm.TmpRewardPanelOn();
    Reward(b).ShowDeck();
    b.driver().Frame();
    GameObject& list = b.driver().Require("Canvas/TmpRewardPanel/DeckListPanel/Box/View/DeckList");
    std::vector<std::string> names;
    for (const auto& c : list.children()) {
        // A destroyed entry can still hang among the children and must not be counted as a card.
        if (!c->destroyed()) {
            names.push_back(c->name());
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"03", "07", "12", "12"}));
    b.driver().Click("Canvas/TmpRewardPanel/DeckListPanel/Box/CloseButton");
    EXPECT_FALSE(b.driver().IsVisible("Canvas/TmpRewardPanel/DeckListPanel"));
}

TEST(ScorePanel, AwardsGoldOnceAndKeepsOnlyABetterRecord) {
    BattleFixture b;
    BattleManager& bm = b.Open();
    bm.turnNum = 44;
    bm.totalDamage = 499999;
    bm.turnDamage = 50001;
    bm.maxChain = 26;
    bm.maxCombo = 19;
    GameData& p = b.f.profile();
    p.bestScore = 4.0f; // equal to this clear's score: the record stays
    // Differs from this clear's 44 turns, so an overwritten record would show.
    p.clearTurn = 99;
    const int gold = p.gold;
    const int clears = p.dailyClearCount;
    bm.StageClear();
    b.driver().Frame();
    EXPECT_EQ(b.driver().TextOf("Canvas/ScorePanel/Box/ScoreText"), "4");
    EXPECT_EQ(b.driver().TextOf("Canvas/ScorePanel/Box/GoldText"), "50000");
    EXPECT_EQ(p.gold, gold + 50000);
    EXPECT_EQ(p.dailyClearCount, clears + 1);
    EXPECT_EQ(p.clearTurn, 99);
    EXPECT_EQ(b.driver().TextOf("Canvas/ScorePanel/Box/ターン数"), "44ターン");
    // Shown again (hidden and shown): nothing is paid twice.
    bm.scorePanel->SetActive(false);
    bm.scorePanel->SetActive(true);
    EXPECT_EQ(p.gold, gold + 50000);
}

TEST(ClearPanel, BothWaysOutOfAClearedBattlePlayTheMenuTune) {
    for (const char* button : {"TopButton", "AdTopButton"}) {
        SCOPED_TRACE(button);
        MenuFixture m;
        m.Open("Battle");
        auto* bm = m.driver().Find("Canvas/BattleManager")->GetComponent<BattleManager>();
        m.driver().Wait(1.5);
        // The battle tune must be playing first; otherwise the last check could pass on a menu
        // tune that had never stopped.
        ASSERT_EQ(MusicManager::instanceMM->audioME->clip(), "Music/0");
        // Both buttons sit on the score panel, so the battle has to be cleared before either is
        // clicked.
        bm->StageClear();
        m.driver().Frame();
        m.driver().Click(std::string("Canvas/ScorePanel/Box/") + button);
        m.driver().Frame();
        EXPECT_EQ(m.world().activeSceneName(), "Dungeon");
        EXPECT_EQ(MusicManager::instanceMM->audioME->clip(), "Music/Menu");
    }
}

} // namespace
} // namespace zt::test
