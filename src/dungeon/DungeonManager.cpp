/*
 * Runs dungeon select: it fills the deck row, the best record and the day's challenge, switches
 * between the three dungeon panels and starts battles. The screen builders set its refs
 * beforehand, and nearly every use tests the ref first, so a missing widget is skipped. What a
 * battle should run on travels through the shared GameData, as dungeonID and nextRun, written just
 * before the scene is loaded. When a resume offer exists, starting a dungeon or the day's
 * challenge passes through it first, with the actual start handed over as a callback.
 */
#include "dungeon/DungeonManager.h"

#include "collection/DeckCardFace.h"
#include "collection/SoundManager.h"
#include "data/CardDatabase.h"
#include "data/GameData.h"
#include "dungeon/DailyAttempt.h"
#include "dungeon/DailyChallenge.h"
#include "dungeon/IssuedSeed.h"
#include "dungeon/RatingLabels.h"
#include "dungeon/ResumeOffer.h"
#include "platform/PlatformServices.h"
#include "platform/World.h"
#include "ui/Palette.h"

namespace zt {

// One press closes one panel at most, and does nothing when neither is open. The handler reads the
// refs when it is called, so they may be set after Awake.
void DungeonManager::Awake() {
    // Escape and the back key close the day's panels, the frontmost first.
    Expose("Back", [this] {
        if (dailyRefusedPanel && dailyRefusedPanel->activeSelf()) {
            DailyRefusedOff();
        } else if (dailyConfirmPanel && dailyConfirmPanel->activeSelf()) {
            DailyConfirmOff();
        }
    });
}

// The deck and the day's challenge are shown before the clear check, because that check returns
// early and both must work for a player who has not cleared the normal dungeon. The singletons
// come first since DeckLoad and ShowDaily read them.
void DungeonManager::Start() {
    gameData = GameData::instanceGD;
    cardDatabase = CardDatabase::instanceCDB;
    soundManager = SoundManager::instanceSM;
    DeckLoad();
    ShowDaily();
    // A seed the next ranked run can begin on, asked for while the player chooses.
    if (GameServicesClient* services = world().platform().gameServices) {
        services->PrepareRuns();
    }
    // Without a profile or a first clear, the ranking button and the score area stay inactive as
    // they were built, and the locked notice stays up.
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
    // Only the local copy of the labels loses these two refs, which keeps FillRatingLabels away
    // from the score and its band; the members are still used below.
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
        // A deck slot whose id names no card is left out: with 50 cards, ids 0 to 49 are shown,
        // while -1 or 50 adds no entry. The level is then looked up by the card's own id.
        if (id < 0 || std::size_t(id) >= cardDatabase->cards.size()) {
            continue;
        }
        const MonsterCard& card = cardDatabase->cards[std::size_t(id)];
        GameObject& entry = world().Instantiate(deckObj, area);
        ShowCardFace(entry, card);
        ShowCardLevel(entry, gameData->cardLevel[std::size_t(card.id)]);
    }
}

// 0 selects the ranking dungeon and any other value the normal one. The day's panel is hidden
// either way, as all three share one place on the screen.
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
    if (dailyDungeon) {
        dailyDungeon->SetActive(false);
    }
}

void DungeonManager::ChangeDaily() {
    if (soundManager) {
        soundManager->Select();
    }
    for (const Ref<GameObject>& other : {normalDungeon, rankingDungeon}) {
        if (other) {
            other->SetActive(false);
        }
    }
    if (dailyDungeon) {
        dailyDungeon->SetActive(true);
    }
}

// Read afresh on each call, so a screen left open past midnight in Japan gets the new date on the
// next tap.
LocalDate DungeonManager::Today() const {
    return world().clock().JapanToday();
}

void DungeonManager::ShowDaily() {
    const LocalDate today = Today();
    if (dailyDateText) {
        dailyDateText->SetText(DailyChallenge::DateLabel(today));
    }
    if (!gameData) {
        return;
    }
    const DailyAttempt::State state = DailyAttempt::On(*gameData, today);
    std::string result = "未挑戦";
    std::string start = "挑戦する";
    if (state == DailyAttempt::State::Started) {
        result = start = "挑戦中";
    } else if (state == DailyAttempt::State::Finished) {
        // A finished day without a stored floor reads 0F; with floor 12 the line is "記録 12F".
        result = "記録 " + std::to_string(DailyAttempt::Floor(*gameData, today).value_or(0)) + "F";
        start = "挑戦済み";
    }
    if (dailyResultText) {
        dailyResultText->SetText(result);
    }
    // A spent day still takes the tap: it says why it does not start (or offers the run that waits).
    if (GameObject* button = dailyDungeon ? dailyDungeon->Find("StartButton") : nullptr) {
        if (auto* image = button->GetComponent<Image>()) {
            image->SetColor(state == DailyAttempt::State::None ? ui::kGreen : ui::kPanelLight);
        }
        if (GameObject* label = button->Find("Text")) {
            if (auto* text = label->GetComponent<Text>()) {
                text->SetText(start);
            }
        }
    }
}

// Opens the confirmation only for a day not yet attempted. Nothing is spent here: the attempt is
// marked in DailyGo, so cancelling leaves the day open.
void DungeonManager::DailyConfirmOn() {
    if (!gameData) {
        return;
    }
    if (DailyAttempt::On(*gameData, Today()) != DailyAttempt::State::None) {
        // Its run may still wait, suspended: then the offer to continue it comes instead of the refusal.
        if (resumeOffer) {
            resumeOffer->StartNewBattle([this] { RefuseDaily(); });
        } else {
            RefuseDaily();
        }
        return;
    }
    // When the date yields no challenge, the tap ends here without sound or popup.
    const std::optional<DailyChallenge> day = DailyChallenge::Of(Today());
    if (!day || !dailyConfirmPanel) {
        return;
    }
    if (soundManager) {
        soundManager->Select();
    }
    if (dailyConfirmTitle) {
        dailyConfirmTitle->SetText("今日の挑戦　" + DailyChallenge::DateLabel(day->date));
    }
    if (GameObject* area = dailyDeckArea.Get(); area != nullptr && cardDatabase) {
        // The popup can be opened repeatedly in one visit, and without this each opening would add
        // another deck to the last.
        for (const auto& old : area->children()) {
            world().Destroy(*old);
        }
        for (const DeckSlot& slot : day->deck) {
            // The id indexes the database directly, so the day's deck may name only cards that it
            // holds.
            const MonsterCard& card = cardDatabase->cards[std::size_t(slot.id)];
            GameObject& entry = world().Instantiate(dailyCardObj, area);
            entry.SetName("Card" + std::to_string(slot.id));
            if (GameObject* face = entry.Find("Face")) {
                ShowCardFace(*face, card);
                ShowCardLevel(*face, slot.level);
            }
            if (GameObject* name = entry.Find("Name")) {
                if (auto* text = name->GetComponent<Text>()) {
                    text->SetText(card.name);
                }
            }
        }
    }
    dailyConfirmPanel->SetActive(true);
}

void DungeonManager::DailyConfirmOff() {
    if (soundManager) {
        soundManager->Cancel();
    }
    if (dailyConfirmPanel) {
        dailyConfirmPanel->SetActive(false);
    }
}

void DungeonManager::DailyGo() {
    if (dailyConfirmPanel) {
        dailyConfirmPanel->SetActive(false);
    }
    // This may run later than the tap, once the resume offer lets a new battle begin, so the date
    // and its challenge are worked out again here instead of being carried over from the
    // confirmation.
    const auto go = [this] {
        const LocalDate today = Today();
        const std::optional<DailyChallenge> day = DailyChallenge::Of(today);
        // The order matters: Begin marks the attempt, and the short circuit keeps it from being
        // called without a profile or a challenge for the day. When it returns false, the refusal
        // is shown and no battle loads.
        if (!gameData || !day || !DailyAttempt::Begin(*gameData, today)) {
            RefuseDaily();
            return;
        }
        RunSetup setup;
        setup.dungeonID = 1;
        setup.deck = day->deck;
        setup.criRatio = day->criRatio;
        setup.seed = day->seed;
        setup.dailyDate = today;
        // The date and the seed must already be in the setup, since the issued run is requested by
        // that date and accepted only if its seed matches. The result can be ignored: on false the
        // setup is unchanged and the run starts offline on the day's seed.
        TakeIssuedSeed(world(), *gameData, setup);
        gameData->dungeonID = 1;
        gameData->nextRun = std::move(setup);
        world().LoadScene("Battle");
    };
    if (resumeOffer) {
        resumeOffer->StartNewBattle(go);
    } else {
        go();
    }
}

void DungeonManager::RefuseDaily() {
    if (soundManager) {
        soundManager->Cancel();
    }
    if (dailyRefusedPanel) {
        dailyRefusedPanel->SetActive(true);
    }
}

void DungeonManager::DailyRefusedOff() {
    if (dailyRefusedPanel) {
        dailyRefusedPanel->SetActive(false);
    }
}

void DungeonManager::DungeonGo(int _dungeonID) {
    const auto go = [this, _dungeonID] {
        if (gameData) {
            gameData->dungeonID = _dungeonID;
            // Clears a setup left from an earlier choice, such as a day's challenge, which the
            // battle could otherwise pick up. Only dungeon 1 then asks for an issued seed; if none
            // is taken, nextRun stays empty.
            gameData->nextRun.reset();
            if (RunSetup ranked; _dungeonID == 1 && TakeIssuedSeed(world(), *gameData, ranked)) {
                gameData->nextRun = std::move(ranked);
            }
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
