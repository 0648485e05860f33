/*
 * Runs the dungeon select screen. Start fetches the shared profile, card table and sound manager,
 * draws the deck and, once clearFlag is 1, opens the ranking part and fills in the best record.
 * The other public methods switch panels or leave for another scene; a new battle goes through the
 * resume offer when there is one, and leaves the chosen dungeon in the profile's dungeonID.
 */
#include "dungeon/DungeonManager.h"

#include "collection/DeckCardFace.h"
#include "collection/SoundManager.h"
#include "data/CardDatabase.h"
#include "data/GameData.h"
#include "dungeon/RatingLabels.h"
#include "dungeon/ResumeOffer.h"
#include "platform/World.h"

namespace zt {

void DungeonManager::Start() {
    gameData = GameData::instanceGD;
    cardDatabase = CardDatabase::instanceCDB;
    soundManager = SoundManager::instanceSM;
    DeckLoad();
    // A missing profile counts as not cleared, which is why ShowBestRecord can use gameData
    // without a check.
    if (!gameData || gameData->clearFlag != 1) {
        if (scoreImage) {
            scoreImage->gameObject().SetActive(false);
        }
        return;
    }
    if (rankingDungeonButton) {
        rankingDungeonButton->SetActive(true);
    }
    if (scoreArea) {
        scoreArea->SetActive(true);
    }
    if (lockedNotice) {
        lockedNotice->SetActive(false);
    }
    ShowBestRecord();
}

void DungeonManager::ShowBestRecord() {
    const GameData& p = *gameData;
    // The marks rate the stored statistics afresh; the score and its band are the stored best.
    // The stored score is shown as it was kept, not recomputed from the statistics.
    RatingLabels labels = RatingLabelsOf(*this);
    // Emptied only in this local copy, so that FillRatingLabels leaves the score alone; the
    // component's own references are filled from the stored best below.
    labels.scoreText = nullptr;
    labels.scoreImage = nullptr;
    FillRatingLabels(labels, scoreSprites, p.clearTurn, p.totalDamage, p.turnDamage, p.maxChain, p.maxCombo);
    if (scoreText) {
        scoreText->SetText(ScoreRating::ScoreText(p.bestScore));
    }
    if (scoreImage) {
        scoreImage->SetPicture(ScoreCheck(p.bestScore));
    }
    if (clearTimeText) {
        clearTimeText->SetText(ScoreRating::ClearTimeText(p.clearMinute, p.clearSeconds));
    }
    if (scoreImage) {
        scoreImage->gameObject().SetActive(true);
    }
    if (rankingFloorText) {
        rankingFloorText->SetText(std::to_string(p.rankingFloor) + "F");
    }
}

void DungeonManager::DeckLoad() {
    GameObject* area = deckArea.Get();
    if (area == nullptr || !gameData || !cardDatabase) {
        return;
    }
    for (const int id : gameData->deckID) {
        // Ids without a table row are skipped: with 53 cards, 0 to 52 are drawn.
        if (id < 0 || std::size_t(id) >= cardDatabase->cards.size()) {
            continue;
        }
        const MonsterCard& card = cardDatabase->cards[std::size_t(id)];
        GameObject& entry = world().Instantiate(deckObj, area);
        ShowCardFace(entry, card);
        // Relies on GameData having padded cardLevel to the table's length.
        ShowCardLevel(entry, gameData->cardLevel[std::size_t(card.id)]);
    }
}

// Shows one panel and hides the other: 0 picks the ranking dungeon, any other value the normal
// one.
void DungeonManager::ChangeDungeon(int select) {
    if (soundManager) {
        soundManager->Select();
    }
    if (normalDungeon) {
        normalDungeon->SetActive(select != 0);
    }
    if (rankingDungeon) {
        rankingDungeon->SetActive(select == 0);
    }
}

void DungeonManager::DungeonGo(int _dungeonID) {
    // Wrapped up so that dungeonID changes only when the battle really starts. The id is captured
    // by value because the offer may run this after DungeonGo has returned.
    const auto go = [this, _dungeonID] {
        if (gameData) {
            gameData->dungeonID = _dungeonID;
        }
        world().LoadScene("Battle");
    };
    if (resumeOffer) {
        resumeOffer->StartNewBattle(go); // with a suspended run, the player continues or gives it up first
    } else {
        go();
    }
}

void DungeonManager::TutorialGo() {
    world().LoadScene("TutorialBattle");
}

void DungeonManager::RecordScene() {
    if (soundManager) {
        soundManager->Select();
    }
    world().LoadScene("Record");
}

} // namespace zt
