/*
 * Plays the battle scene headless and checks its turn cycle: cards are drawn by guessing,
 * collected into a hand, and played for AP, then the enemy acts, and waves, maps and closing
 * panels follow. The tests prepare the profile, open the battle through BattleFixture, and then
 * steer it either by calling BattleManager directly or by clicks, drags and keys as a player
 * would. Deck and clear flag have to be set before Open. Deaths, collections and panels come on a
 * delay, so the tests wait on the driver before they look at the outcome.
 */
#include "battle/BattleCardObj.h"
#include "battle/TimerScript.h"
#include "data/CardDatabase.h"
#include "data/MonsterCard.h"
#include "data/MonsterDatabase.h"
#include "platform/EventSystem.h"
#include "support/BattleFixture.h"

#include <gtest/gtest.h>

namespace zt::test {
namespace {

// Kills the enemy of the current wave as a played card would, and lets the battle move on.
void DefeatEnemy(BattleFixture& b) {
    // Setting HP to 0 does not move the battle on by itself; the check on the next line notices
    // it. The death follows 0.2 s later, which the 0.3 s wait covers. Callers that need the next
    // enemy have to wait longer.
    b.enemy().HP(0);
    b.bm->EnemyAliveCheck();
    b.driver().Wait(0.3);
}

TEST(BattleFlow, OpensWithTheDeckAndFirstWave) {
    BattleFixture b;
    // Read before Open, since opening the battle is what counts as a play for the day.
    const int playsBefore = b.f.profile().dailyPlayNum;
    BattleManager& bm = b.Open();
    EXPECT_EQ(b.f.profile().dailyPlayNum, playsBefore + 1);
    EXPECT_EQ(bm.battleDeck.size(), b.f.profile().deckID.size());
    EXPECT_EQ(b.driver().TextOf("Canvas/TopBar/WaveText"), "WAVE 1");
    EXPECT_EQ(b.driver().TextOf("Canvas/HPView/PlayerHpSlider/Text"), "500 / 500");
    EXPECT_EQ(bm.turnNum, 1);
    EXPECT_LT(b.enemy().id, 53);
    EXPECT_TRUE(b.driver().IsVisible("Canvas/EnemyView"));
    EXPECT_EQ(bm.ChainCount(), 1); // the first card is out
}

TEST(BattleFlow, WaveTenMovesToTheNextMapWithoutReward) {
    BattleFixture b;
    BattleManager& bm = b.Open();
    // Jumps to the last wave of the first map without playing the nine before it. The defeat then
    // leads to stage 1 and wave 11, with no reward panel in between.
    bm.WaveCount(10);
    // Drops the sounds of the opening, so those found below belong to the change of map.
    b.f.t.audio.ClearHistory();
    DefeatEnemy(b);
    EXPECT_EQ(bm.stageCount, 1);
    EXPECT_EQ(bm.waveCount, 11);
    EXPECT_FALSE(b.driver().IsVisible("Canvas/TmpRewardPanel"));
    EXPECT_EQ(bm.stageImage->picture(), "Map/1");
    bool nextMapSound = false, music = false;
    for (const auto& p : b.f.t.audio.played()) {
        nextMapSound |= p.clip == "Sound/NextMap";
        music |= p.clip == "Music/1";
    }
    EXPECT_TRUE(nextMapSound);
    EXPECT_TRUE(music);
    // The map and counters change with the defeat, but the next enemy arrives later.
    b.driver().Wait(1.5);
    EXPECT_GE(b.enemy().id, 0);
    EXPECT_EQ(b.driver().TextOf("Canvas/TopBar/WaveText"), "WAVE 11");
}

TEST(BattleFlow, LastBattleOfTheNormalDungeonAndTheEndlessRankingLoop) {
    // Dungeon 0 is the normal one and 1 the endless ranking. Both start from stage 3, wave 40: the
    // first goes on to stage 4 for its last battle, the second wraps round to stage 0 and simply
    // counts on to wave 41.
    for (const int dungeon : {0, 1}) {
        BattleFixture b(dungeon);
        BattleManager& bm = b.Open();
        bm.stageCount = 3;
        bm.WaveCount(40);
        DefeatEnemy(b);
        EXPECT_EQ(bm.stageCount, dungeon == 0 ? 4 : 0);
        // The panel is up for a limited time, so its text is read as soon as it appears; the wait
        // after that brings the enemy.
        b.driver().WaitUntil([&] { return bm.wavePanel->activeSelf(); }, 2);
        EXPECT_EQ(b.driver().TextOf("Canvas/WavePanel/Text"), dungeon == 0 ? "Last Battle!!" : "WAVE 41");
        b.driver().Wait(1.0);
        const auto& monsters = MonsterDatabase::instanceMDB->monsters;
        if (dungeon == 0) {
            EXPECT_EQ(b.enemy().id, monsters[52].id);
            // Beating the enemy of row 52 ends the run: the score panel takes the place of the
            // reward, and the clear is recorded in the profile.
            DefeatEnemy(b);
            EXPECT_TRUE(b.driver().IsVisible("Canvas/ScorePanel"));
            EXPECT_FALSE(b.driver().IsVisible("Canvas/TmpRewardPanel"));
            EXPECT_EQ(b.f.profile().clearFlag, 1);
        } else {
            bool inFirstBlock = false;
            // With the stage back at 0 the enemy comes from the first 13 rows again. Which one is
            // up to chance, so a match with any of their names will do.
            for (int row = 0; row < 13; ++row) {
                inFirstBlock |= monsters[std::size_t(row)].name == b.enemy().monsterName;
            }
            EXPECT_TRUE(inFirstBlock);
        }
    }
}

TEST(BattleFlow, TheTurnThatClearsTheDungeonCountsOnTheScorePanel) {
    BattleFixture b;
    // Three equal cards make sure that the one dragged later is an attack, whichever lands first
    // in the hand.
    b.f.profile().deckID = {0, 0, 0}; // plain attacks
    b.f.profile().dailyMaxCombo = 0;
    BattleManager& bm = b.Open();
    bm.stageCount = 3;
    bm.WaveCount(40);
    DefeatEnemy(b);
    // Open starts turn 1 and the last battle starts turn 2. Waiting for the draw phase as well
    // means the new enemy is in place before its HP and guard are changed.
    b.driver().WaitUntil([&] { return bm.turnNum == 2 && b.DrawReady(); },
                         10); // the last battle's first turn
    // Both totals are still 0 here, so what the panel shows later stems from the killing play
    // alone.
    ASSERT_EQ(bm.turnDamage, 0);
    ASSERT_EQ(bm.maxCombo, 0);
    // With no guard and 1 HP left, a single attack is enough.
    b.enemy().Guard(0);
    b.enemy().HP(1);
    // A wrong guess ends the drawing and has the cards collected; WaitPlay then waits until the
    // hand can be played.
    b.MissGuess();
    b.WaitPlay();
    // The run ends on this play and TurnEnd is not called after it, so clearing the dungeon has to
    // book the turn's damage and combo itself.
    b.driver().Drag(*b.Hand()[0], b.driver().Require("Canvas/FieldCardArea"));
    b.driver().WaitUntil([&] { return b.driver().IsVisible("Canvas/ScorePanel"); }, 10);
    ASSERT_TRUE(b.driver().IsVisible("Canvas/ScorePanel"));
    EXPECT_GT(bm.turnDamage, 0);
    EXPECT_EQ(b.driver().TextOf("Canvas/ScorePanel/Box/最大ターンダメージ"), std::to_string(bm.turnDamage));
    EXPECT_EQ(b.driver().TextOf("Canvas/ScorePanel/Box/最大コンボ"), "1コンボ");
    EXPECT_EQ(b.f.profile().dailyMaxCombo, 1);
    EXPECT_EQ(b.f.profile().turnDamage, bm.turnDamage); // the first clear is the best record
    EXPECT_EQ(b.f.profile().maxCombo, 1);
}

TEST(BattleFlow, EnemyActsOnlyAtZeroAndDefeatIsNoticedAfterItsAction) {
    BattleFixture b;
    BattleManager& bm = b.Open();
    b.MissGuess();
    b.WaitPlay();
    BattleMonster& m = b.enemy();
    // The countdown starts at 2: the first turn end brings it to 1 and the enemy stays idle, the
    // second brings it to 0 and it acts.
    m.baseActionTurn = 2;
    m.TurnSet();
    m.Attack(10);
    bm.PlayerHP(0); // at 0 during the player's turn: not yet a defeat
    // Empty the hand so the turn can end.
    bm.ApCount(0);
    bm.TurnEnd();
    EXPECT_EQ(m.actionTurn, 1);
    EXPECT_FALSE(bm.enemyTurnText->activeSelf());
    EXPECT_FALSE(b.driver().IsVisible("Canvas/ResultPanel"));
    // The next turn has to reach its draw phase before it can be ended in turn.
    b.driver().WaitUntil([&] { return b.DrawReady(); }, 5);
    bm.TurnEnd();
    EXPECT_EQ(m.actionTurn, 0);
    EXPECT_TRUE(bm.enemyTurnText->activeSelf());
    // Leaves time for the enemy's action, after which the 0 HP is noticed and the run counts as
    // failed.
    b.driver().Wait(3);
    EXPECT_TRUE(b.driver().IsVisible("Canvas/ResultPanel"));
    EXPECT_EQ(b.driver().TextOf("Canvas/ResultPanel/Box/BattleResultText"), "STAGE FAILED");
}

TEST(BattleFlow, ThreeCardDeckDrawsInCyclicOrder) {
    BattleFixture b;
    b.f.profile().deckID = {5, 6, 7};
    BattleManager& bm = b.Open();
    // Open has already drawn the first card, so the list starts with it. Each later draw is
    // appended to the draw row and is therefore its last child.
    std::vector<int> drawn{bm.battleDeck[0].get().id};
    for (int i = 0; i < 4; ++i) {
        bm.CardDraw();
        drawn.push_back(
            bm.cardArea->child(bm.cardArea->childCount() - 1)->GetComponent<BattleCardObj>()->monster->id);
    }
    EXPECT_EQ(drawn, (std::vector<int>{5, 6, 7, 5, 6}));
    // drawCount is a position in the deck and not a total: five draws from three cards leave it at
    // 5 - 3 = 2.
    EXPECT_EQ(bm.drawCount, 2);
}

TEST(BattleFlow, FirstCardNeverSevenToNineAndChainsNeverTie) {
    BattleFixture b;
    BattleManager& bm = b.Open();
    // The numbers are random, so the rules are checked over many draws.
    for (int i = 0; i < 200; ++i) {
        const int first = bm.beforeNumber;
        EXPECT_TRUE(first <= 6 || first >= 10) << first;
        bm.CardDraw();
        // With two equal numbers neither "higher" nor "lower" would be right.
        EXPECT_NE(bm.nowNumber, first);
        for (const auto& c : bm.cardArea->children()) {
            b.world().Destroy(*c);
        }
        // A chain of 0 makes the next draw the first of a new chain. Its number is then copied to
        // beforeNumber, where the next round expects the first card's number.
        bm.ChainCount(0);
        bm.CardDraw();
        bm.beforeNumber = bm.nowNumber;
    }
}

TEST(BattleFlow, CollectingMovesEveryDrawnCardIntoASortedHand) {
    BattleFixture b;
    BattleManager& bm = b.Open();
    bm.CardDraw();
    bm.CardDraw(); // three cards out
    b.f.t.audio.ClearHistory();
    bm.CryAttack();
    b.driver().Wait(0.05);
    // Cards are collected one after another, each bringing 1 AP. After 0.05 s just one has
    // arrived; all three are in by the time the play phase begins.
    EXPECT_EQ(bm.ApCount(), 1);
    b.driver().WaitUntil([&] { return bm.playerActionTurn; }, 2);
    EXPECT_EQ(bm.ApCount(), 3);
    EXPECT_EQ(bm.ChainCount(), 0);
    int gains = 0;
    for (const auto& p : b.f.t.audio.played()) {
        gains += p.clip == "Sound/Gain";
    }
    EXPECT_EQ(gains, 3);
    const auto hand = b.Hand();
    ASSERT_EQ(hand.size(), 3u);
    for (std::size_t i = 0; i < hand.size(); ++i) {
        EXPECT_EQ(hand[i]->Find("Text"), nullptr); // the number label is gone
        if (i > 0) {
            // Equal ids are allowed, as a deck may hold the same card more than once.
            EXPECT_LE(hand[i - 1]->GetComponent<BattleCardObj>()->monster->id,
                      hand[i]->GetComponent<BattleCardObj>()->monster->id);
        }
    }
    EXPECT_FALSE(b.driver().IsVisible("Canvas/DrawPanel"));
    EXPECT_EQ(bm.ComboCount(), 1);
}

TEST(BattleFlow, PlaysCostApHolderKeepsOneAndCombosMultiply) {
    BattleFixture b;
    BattleManager& bm = b.Open();
    bm.CardDraw();
    bm.CardDraw();
    bm.CardDraw(); // four cards
    bm.CryAttack();
    b.WaitPlay();
    ASSERT_EQ(b.Hand().size(), 4u);
    // Into the holder: 1 AP, no skill.
    b.driver().Drag(*b.Hand()[0], b.driver().Require("Canvas/Holder"));
    EXPECT_EQ(bm.ApCount(), 3);
    EXPECT_EQ(bm.tmp_combo, 0);
    EXPECT_TRUE(bm.playerActionTurn);
    // A second card cannot join it.
    b.driver().Drag(*b.Hand()[0], b.driver().Require("Canvas/Holder"));
    // A refused drop costs nothing: the AP stays at 3 and the card goes back to the hand.
    EXPECT_EQ(bm.ApCount(), 3);
    EXPECT_EQ(b.Hand().size(), 3u);
    // Three plays: multipliers 1, 2, 3.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bm.ComboCount(), i + 1);
        b.driver().Drag(*b.Hand()[0], b.driver().Require("Canvas/FieldCardArea"));
        // The flag stays down until the card's effect is done. A drop made meanwhile would be
        // returned, hence the wait before the next drag.
        EXPECT_FALSE(bm.playerActionTurn); // resolving
        b.WaitPlay();
    }
    EXPECT_EQ(bm.ApCount(), 0);
    // tmp_combo counts the cards played, while the label shows the multiplier for the next one: 3
    // played, "x 4" shown.
    EXPECT_EQ(bm.tmp_combo, 3);
    EXPECT_EQ(b.driver().TextOf("Canvas/ComboArea/Text"), "x 4");
    EXPECT_TRUE(b.driver().IsVisible("Canvas/TurnEndButton"));
    // The held card plays for free.
    GameObject* held =
        b.driver().Require("Canvas/Holder").child(b.driver().Require("Canvas/Holder").childCount() - 1);
    // Its AP was paid on entering the holder, so it can still be played at 0 AP, and it raises the
    // combo like any other card.
    b.driver().Click(*held);
    b.driver().Click("Canvas/CardDetailPanel/Box/DecisionButton");
    EXPECT_EQ(bm.ApCount(), 0);
    EXPECT_EQ(bm.tmp_combo, 4);
}

TEST(BattleFlow, DropsOutsideThePlayPhaseReturnTheCard) {
    BattleFixture b;
    BattleManager& bm = b.Open();
    b.MissGuess();
    b.WaitPlay();
    const std::size_t before = b.Hand().size();
    // Only the flag is lowered; the hand stays on screen and can be dragged, so the refusal has to
    // come from the drop targets.
    bm.playerActionTurn = false;
    b.driver().Drag(*b.Hand()[0], b.driver().Require("Canvas/FieldCardArea"));
    b.driver().Drag(*b.Hand()[0], b.driver().Require("Canvas/Holder"));
    b.driver().Drag(*b.Hand()[0], Vec2{540, 1850}); // nowhere
    b.driver().Frame();
    EXPECT_EQ(b.Hand().size(), before);
    // The hand came in at 1 AP per card, so an unchanged AP equals the number of cards.
    EXPECT_EQ(bm.ApCount(), int(before));
}

// A drawn card pressed after the wrong guess and held while the row is collected: wherever it is let go, the
// hand holds one card per AP, nothing was played for free, and playing the hand brings the turn-end button.
TEST(BattleFlow, ADrawnCardHeldThroughTheCollectionKeepsApEqualToTheHand) {
    struct Case {
        const char* name;
        bool releaseInPlace; // over the field, which lies under the hidden draw row
    };
    for (const Case c : {Case{"in place", true}, Case{"elsewhere", false}}) {
        SCOPED_TRACE(c.name);
        BattleFixture b;
        BattleManager& bm = b.Open();
        // About a billion HP, so playing out the hand cannot kill the enemy and start a new wave
        // halfway through.
        b.enemy().maxHP = 1 << 30;
        b.enemy().HP(1 << 30);
        b.MissGuess();
        // The card's position is read just below and must be up to date, or the press would miss
        // it.
        b.world().EnsureLayout();
        GameObject& drawn = *bm.cardArea->child(0);
        EventSystem& pointer = b.world().events();
        const Vec2 at = UiDriver::CenterOf(drawn);
        pointer.PointerDown(at);
        pointer.PointerMove(at + Vec2{0, 40}); // past the drag threshold
        b.driver().Frame();
        // The whole collection runs while the pointer is still down on the card.
        b.WaitPlay();
        EXPECT_EQ(bm.ApCount(), int(b.Hand().size()));
        // In place, the release falls on the field, where a drag that was still alive would count
        // as a play.
        pointer.PointerUp(c.releaseInPlace ? at : Vec2{540, 1850});
        b.driver().Frame();
        EXPECT_EQ(bm.tmp_combo, 0) << "nothing was played";
        EXPECT_TRUE(bm.playerActionTurn);
        EXPECT_EQ(bm.cardArea->childCount(), 0u);
        const std::size_t hand = b.Hand().size();
        // The card from the opening and the one drawn by the wrong guess.
        EXPECT_EQ(hand, 2u);
        EXPECT_EQ(bm.ApCount(), int(hand));
        // The count was taken before the loop because the hand shrinks with each play.
        for (std::size_t i = 0; i < hand; ++i) {
            b.driver().Drag(*b.Hand()[0], b.driver().Require("Canvas/FieldCardArea"));
            b.WaitPlay();
        }
        EXPECT_EQ(bm.ApCount(), 0);
        EXPECT_TRUE(b.driver().IsVisible("Canvas/TurnEndButton"));
    }
}

TEST(BattleFlow, TheHealNoticeShowsWhenAPlayRaisesThePlayersHp) {
    struct Case {
        const char* what;
        int card;
        int hp;
        bool notice;
    };
    // Card 2 heals and card 0 attacks. At 500 of 500 HP the heal lifts only the maximum, so the
    // notice must follow the change in HP and not the kind of card.
    const Case cases[] = {
        {"a heal below the maximum", 2, 300, true},
        {"a heal at full HP raises only the maximum", 2, 500, false},
        {"an attack", 0, 300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattleFixture b;
        // Both cards are the same, so the first in the hand is the one under test.
        b.f.profile().deckID = {c.card, c.card};
        BattleManager& bm = b.Open();
        bm.PlayerHP(c.hp);
        b.MissGuess();
        b.WaitPlay();
        EXPECT_FALSE(b.driver().IsVisible("Canvas/HPView/HealText"));
        b.driver().Drag(*b.Hand()[0], b.driver().Require("Canvas/FieldCardArea"));
        EXPECT_EQ(b.driver().IsVisible("Canvas/HPView/HealText"), c.notice);
        // Ties the notice to the HP itself, which confirms that the table's expectations describe
        // what really happened.
        EXPECT_EQ(bm.PlayerHP() > c.hp, c.notice);
    }
}

// The keys reach the battle through the canvas, as the window sends them.
TEST(BattleFlow, KeysDoNothingBehindTheRetireConfirmation) {
    BattleFixture b;
    BattleManager& bm = b.Open();
    GameObject& canvas = b.driver().Require("Canvas");
    const auto key = [&](const char* operation) {
        canvas.SendMessage(operation);
        b.driver().Frame();
    };
    b.driver().Click("Canvas/TopBar/RetireButton");
    key("KeyHigher");
    key("KeyLower");
    EXPECT_EQ(bm.ChainCount(), 1) << "no guess was made";
    key("Back");
    EXPECT_FALSE(b.driver().IsVisible("Canvas/RetirePanel"));
    key("KeyHigher");
    EXPECT_EQ(bm.ChainCount(), 2) << "the guess goes through once the panel is closed";

    // The guess may have been right or wrong, as the numbers are random. A right one leaves the
    // draw phase open, and a wrong guess is then needed to reach the play phase.
    b.driver().WaitUntil([&] { return b.PlayReady() || b.DrawReady(); }, 10);
    if (!b.PlayReady()) {
        b.MissGuess();
        b.WaitPlay();
    }
    bm.ApCount(0); // the turn-end button is up
    const int turns = bm.turnNum;
    b.driver().Click("Canvas/TopBar/RetireButton");
    key("KeyDecide");
    EXPECT_TRUE(bm.playerActionTurn) << "the turn did not end";
    EXPECT_EQ(bm.turnNum, turns);
    key("Back");
    key("KeyDecide");
    // The same key now ends the turn, so it was the open panel that held it back before.
    EXPECT_FALSE(bm.playerActionTurn);
}

TEST(BattleFlow, GuardAbsorbsEnemyDamageFirst) {
    BattleFixture b;
    BattleManager& bm = b.Open();
    bm.PlayerGuard(50);
    b.enemy().Attack(120);
    bm.EnemyAttack();
    EXPECT_EQ(bm.PlayerGuard(), 0);
    // The guard takes 50 of the 120 and is used up; the other 70 come off the 500 HP, leaving 430.
    EXPECT_EQ(bm.PlayerHP(), 430);
    b.enemy().Attack(0);
    bm.EnemyAttack();
    EXPECT_EQ(bm.PlayerHP(), 430);
}

TEST(BattleFlow, ResultPaysForRewardCardsInIdOrder) {
    BattleFixture b(1);
    BattleManager& bm = b.Open();
    // Out of order on purpose: the result has to list them as 03, 07 and 12.
    bm.rewardCardID = {12, 3, 7};
    // Lower than the 23 reached below, so the run counts as a new record and replaces it.
    b.f.profile().rankingFloor = 5;
    const int gold = b.f.profile().gold;
    bm.WaveCount(23);
    bm.Retire();
    EXPECT_EQ(b.driver().TextOf("Canvas/ResultPanel/Box/BattleResultText"), "記録: 23F");
    EXPECT_EQ(b.driver().TextOf("Canvas/ResultPanel/Box/RewardGoldText"), "150");
    EXPECT_EQ(b.f.profile().gold, gold + 150);
    GameObject& list = b.driver().Require("Canvas/ResultPanel/Box/GetCardsArea");
    ASSERT_EQ(list.childCount(), 3u);
    EXPECT_EQ(list.child(0)->name(), "03");
    EXPECT_EQ(list.child(1)->name(), "07");
    EXPECT_EQ(list.child(2)->name(), "12");
    EXPECT_EQ(b.f.profile().rankingFloor, 23);
    EXPECT_NE(b.f.ReadSave().find("rankingFloor"), std::string::npos);
    EXPECT_TRUE(b.driver().IsVisible("Canvas/ResultPanel/Box/NewRecord"));
    // Nothing scheduled may bring play back over the result.
    b.driver().Wait(5);
    EXPECT_FALSE(b.driver().IsVisible("Canvas/TmpRewardPanel"));
    EXPECT_FALSE(b.driver().IsVisible("Canvas/PlayerTurnText"));
}

TEST(BattleFlow, RetiringWhileTheEnemyFallsShowsOnlyTheResult) {
    BattleFixture b;
    BattleManager& bm = b.Open();
    b.enemy().HP(0);
    bm.EnemyAliveCheck(); // the enemy's death is 0.2 s away
    bm.Retire();
    // Far longer than the pending death needs. Retiring must cancel it, or a reward panel would
    // open over the result and the kill would be recorded.
    b.driver().Wait(3);
    EXPECT_TRUE(b.driver().IsVisible("Canvas/ResultPanel"));
    EXPECT_FALSE(b.driver().IsVisible("Canvas/TmpRewardPanel"));
    EXPECT_TRUE(bm.killID.empty());
}

TEST(BattleFlow, TheRetireConfirmationScoresOnlyARunOfTheClearedNormalDungeon) {
    struct Case {
        int dungeon;
        int clearFlag;
        bool score;
    };
    // Every pairing of dungeon and clear flag; the score appears for one alone, the normal dungeon
    // already cleared.
    for (const Case c : {Case{0, 0, false}, Case{0, 1, true}, Case{1, 0, false}, Case{1, 1, false}}) {
        SCOPED_TRACE(testing::Message() << "dungeon " << c.dungeon << " clearFlag " << c.clearFlag);
        BattleFixture b(c.dungeon);
        b.f.profile().clearFlag = c.clearFlag;
        b.Open();
        b.driver().Click("Canvas/TopBar/RetireButton");
        EXPECT_TRUE(b.driver().IsVisible("Canvas/RetirePanel"));
        EXPECT_EQ(b.driver().IsVisible("Canvas/RetirePanel/Box/Score"), c.score);
        EXPECT_TRUE(b.driver().IsVisible("Canvas/RetirePanel/Box/YesButton"));
    }
}

TEST(BattleFlow, TimerReadsMinutesAndSeconds) {
    BattleFixture b;
    b.f.profile().clearFlag = 1;
    BattleManager& bm = b.Open();
    auto* timer = bm.timeText->GetComponent<TimerScript>();
    ASSERT_TRUE(bm.timeText->activeSelf());
    timer->minute = 0;
    // Clears whatever the opening added, so the waits below start from zero.
    timer->seconds = timer->oldSeconds = 0;
    // The extra 0.05 s keeps the reading clear of the edge: 59.05 s shows as 00:59, and one second
    // more, 60.05 s, rolls over to 01:00.
    b.driver().Wait(59.05);
    EXPECT_EQ(b.driver().TextOf("Canvas/TopBar/TimeText/Text"), "00:59");
    b.driver().Wait(1.0);
    EXPECT_EQ(b.driver().TextOf("Canvas/TopBar/TimeText/Text"), "01:00");
}

TEST(BattleFlow, TheTimerCountsThePlayersTimeAtFourTimesTheBattleSpeed) {
    BattleFixture b;
    b.f.profile().clearFlag = 1;
    BattleManager& bm = b.Open();
    auto* timer = bm.timeText->GetComponent<TimerScript>();
    b.world().SetTimeScale(4.0f);
    timer->minute = 0;
    timer->seconds = timer->oldSeconds = 0;
    // 40.2 s of battle time divided by 4 is 10.05 s for the player, which the label cuts to 00:10.
    b.driver().Wait(4 * 10.05); // the battle's own clock runs four times as fast as the player's
    EXPECT_EQ(b.driver().TextOf("Canvas/TopBar/TimeText/Text"), "00:10");
    EXPECT_EQ(timer->minute, 0);
    EXPECT_NEAR(timer->seconds, 10.05f, 0.05f);
}

} // namespace
} // namespace zt::test
