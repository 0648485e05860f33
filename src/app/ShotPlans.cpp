#include "app/ShotPlans.h"

#include "app/GameHost.h"
#include "autoplay/BattleBot.h"
#include "battle/BattleManager.h"
#include "battle/BattleMonster.h"
#include "battle/SuspendedRun.h"
#include "dungeon/DungeonManager.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "platform/headless/UiDriver.h"
#include "shell/GoogleServiceManager.h"
#include "shell/TopManager.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <map>
#include <thread>

namespace zt {

namespace {

constexpr double kSettleSeconds = 2.5; // every entrance animation of a screen is over by then

void Settle(UiDriver& d) {
    d.Wait(kSettleSeconds);
}

// The component is dereferenced unchecked, so call this only while the battle scene is open.
BattleManager& Battle(UiDriver& d) {
    return *d.Require("Canvas/BattleManager").GetComponent<BattleManager>();
}

// Waits for both the panel and its first button, as the panel may be up before it takes input.
// Steps that click or call into the battle come after this.
void UntilDraw(UiDriver& d) {
    BattleManager& bm = Battle(d);
    d.WaitUntil([&] { return bm.drawPanel->activeSelf() && bm.buttons[0]->interactable(); }, 10);
}

// A few right guesses, then a wrong one, and the cards in hand.
void UntilPlay(UiDriver& d) {
    UntilDraw(d);
    BattleManager& bm = Battle(d);
    // Six guesses at the most; the loop ends sooner once the button stops taking input. A number
    // of 8 or less goes high, 9 or more goes low.
    for (int i = 0; i < 6 && bm.buttons[0]->interactable(); ++i) {
        const bool higher = bm.beforeNumber <= 8;
        d.Click(higher ? "Canvas/DrawPanel/HighButton" : "Canvas/DrawPanel/LowButton");
    }
    d.WaitUntil([&] { return bm.playerActionTurn; }, 10);
    d.Wait(0.3);
}

// Taps the first entry of a list, as a player opening a card's details.
void ClickFirstChild(UiDriver& d, const char* list) {
    GameObject& area = d.Require(list);
    // Children that are inactive or already destroyed are skipped. If none is left nothing is
    // clicked, and the picture shows the screen without a detail.
    for (const auto& c : area.children()) {
        if (c->activeSelf() && !c->destroyed()) {
            d.Click(*c);
            return;
        }
    }
}

// The board the ranking button opens: the local one, or with leaderboard_url the service's, whose answer
// comes over the network in real time (at most a few seconds; past that the picture shows the loading state).
void LeaderboardOpen(UiDriver& d) {
    Settle(d);
    GoogleServiceManager::AndroidShowLeaderboardUI(d.world());
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (d.FindVisibleText("ランキングを読み込んでいます…") != nullptr &&
           std::chrono::steady_clock::now() < limit) {
        d.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    d.Wait(0.1);
}

// A run closed in its twelfth turn, as the next start of the game finds it on the top screen.
void SuspendedRunOnTop(UiDriver& d) {
    struct Closed {};
    d.LoadScene("Battle");
    BattleBot bot(d);
    bot.SetWatcher([](const BattleManager& bm, int) {
        if (bm.turnNum >= 12) {
            throw Closed{};
        }
    });
    try {
        bot.Play();
    } catch (const Closed&) {
        // the game is closed here
    }
    d.LoadScene("Top");
    Settle(d);
}

// Fixed figures of a long run, so the pictures do not depend on how the opening draw went. Each
// caller sets them before it opens the panel or ends the run.
void BattleRun(BattleManager& bm) {
    bm.turnNum = 47;
    bm.totalDamage = 512340;
    bm.turnDamage = 38120;
    bm.maxChain = 17;
    bm.maxCombo = 14;
    bm.rewardCardID = {3, 12, 7, 30};
}

// The day's challenge on dungeon select, and its deck shown before the start.
void DailyPanel(UiDriver& d, bool confirm) {
    d.Click("Canvas/DungeonManager/DailyTab");
    if (confirm) {
        d.Click("Canvas/DungeonManager/DailyDungeon/StartButton");
    }
    Settle(d);
}

// The day's attempt started from dungeon select and retired deep into the run: the day's result line.
void DailyResult(UiDriver& d) {
    d.LoadScene("Dungeon");
    d.Click("Canvas/DungeonManager/DailyTab");
    d.Click("Canvas/DungeonManager/DailyDungeon/StartButton");
    d.Click("Canvas/DailyConfirmPanel/Box/GoButton");
    d.WaitUntil(
        [&] { return d.world().activeSceneName() == "Battle" && d.world().pendingSceneName().empty(); }, 5);
    UntilDraw(d);
    BattleRun(Battle(d));
    Battle(d).WaveCount(23);
    Battle(d).Retire();
    d.Wait(0.5);
}

// The record screen's list, scrolled a little way down, as a player looking back over the last days.
void RecordList(UiDriver& d) {
    Settle(d);
    d.Click("Canvas/RecordManager/TitlePanel/ListTab");
    d.Frame();
    if (auto* scroll = d.Require("Canvas/RecordManager/List").GetComponent<ScrollRect>()) {
        scroll->ScrollBy({0, 640});
    }
    d.Wait(0.3);
}

// The detail of the newest run whose result reads `result` (or does not, with `same` false), else of the
// newest run.
void RecordDetail(UiDriver& d, const std::string& result, bool same) {
    Settle(d);
    d.Click("Canvas/RecordManager/TitlePanel/ListTab");
    d.Frame();
    GameObject& list = d.Require("Canvas/RecordManager/List/RunList");
    GameObject* pick = nullptr;
    for (const auto& row : list.children()) {
        const GameObject* label = row->Find("Result");
        const Text* text = label != nullptr ? label->GetComponent<Text>() : nullptr;
        // A row without a readable result never fits, not even when same is false.
        const bool fits = text != nullptr && (text->text() == result) == same;
        // The first row is taken as a fallback and a fitting row replaces it. If the second of
        // three rows is the first to fit, pick goes from row one to row two and the search stops
        // there.
        if (pick == nullptr || fits) {
            pick = row.get();
        }
        if (fits) {
            break;
        }
    }
    // With no runs recorded nothing is clicked and the picture shows the empty list. Otherwise the
    // row is scrolled into view first, and a frame passes before the click.
    if (pick != nullptr) {
        if (auto* scroll = d.Require("Canvas/RecordManager/List").GetComponent<ScrollRect>()) {
            scroll->ScrollIntoView(*pick);
        }
        d.Frame();
        d.Click(*pick);
    }
    d.Wait(0.5);
}

// Opens a panel of the screen's header, as a player tapping it.
void HeaderPanel(UiDriver& d, const char* button) {
    Settle(d);
    d.Click(std::string("Canvas/Header/") + button);
    d.Wait(0.5);
}

// The top screen's guide page `page` (1 is the first after the title page), reached with 「次へ」.
void GuidePage(UiDriver& d, int page) {
    Settle(d);
    for (int i = 0; i < page; ++i) {
        d.Click("Canvas/Pager/NextButton");
        d.Wait(0.4);
    }
    d.Wait(0.5);
}

using Plans = std::map<std::string, std::function<void(UiDriver&)>>;

// Every page of the guide is a layout of its own.
void AddGuidePages(Plans& plans) {
    for (int page = 1; page < TopManager::kPageCount; ++page) {
        plans.emplace("Top-page" + std::to_string(page), [page](UiDriver& d) { GuidePage(d, page); });
    }
}

const Plans& Variants() {
    static const Plans plans = [] {
        Plans all{
            {"Top-settings", [](UiDriver& d) { HeaderPanel(d, "SettingsButton"); }},
            {"Top-name",
             [](UiDriver& d) {
                 HeaderPanel(d, "SettingsButton");
                 d.Click("Canvas/SettingsPanel/Box/NameButton");
                 d.Wait(0.5);
             }},
            {"Dungeon-leaderboard", LeaderboardOpen},
            {"Dungeon-ranking",
             [](UiDriver& d) {
                 Settle(d);
                 // Its tab shows once the normal dungeon is cleared; the panel is pictured either way.
                 d.Require("Canvas/DungeonManager").GetComponent<DungeonManager>()->ChangeDungeon(0);
                 d.Wait(0.5);
             }},
            {"Top-credit", [](UiDriver& d) { HeaderPanel(d, "CreditButton"); }},
            {"Pack-help",
             [](UiDriver& d) {
                 Settle(d);
                 d.Click("Canvas/ShopManager/TitlePanel/HelpButton");
                 d.Wait(0.5);
             }},
            {"Deck-change",
             [](UiDriver& d) {
                 Settle(d);
                 ClickFirstChild(d, "Canvas/DeckManager/Collection/Content");
                 d.ClickText("デッキに入れる");
                 d.Wait(0.3);
                 GameObject& row = d.Require("Canvas/DeckManager/DeckPanel/DeckArea");
                 for (const auto& entry : row.children()) {
                     GameObject* slot = entry->Find("Button");
                     if (slot != nullptr && slot->activeInHierarchy()) {
                         d.Click(*slot);
                         break;
                     }
                 }
                 d.Wait(0.5);
             }},
            {"Battle-draw",
             [](UiDriver& d) {
                 UntilDraw(d);
                 Battle(d).CardDraw();
                 Battle(d).CardDraw();
                 d.Wait(0.4);
             }},
            {"Battle-play", UntilPlay},
            {"Battle-detail",
             [](UiDriver& d) {
                 UntilPlay(d);
                 GameObject& hand = d.Require("Canvas/HandArea/Content");
                 if (hand.childCount() > 0) {
                     d.Click(*hand.child(0));
                 }
                 d.Wait(0.2);
             }},
            {"Battle-attack",
             [](UiDriver& d) {
                 UntilPlay(d);
                 GameObject& hand = d.Require("Canvas/HandArea/Content");
                 if (hand.childCount() > 0) {
                     d.Drag(*hand.child(hand.childCount() - 1), d.Require("Canvas/FieldCardArea"));
                 }
                 d.Wait(0.15);
             }},
            {"Battle-enemy",
             [](UiDriver& d) {
                 UntilPlay(d);
                 BattleManager& bm = Battle(d);
                 bm.battleMonster->actionTurn = 1;
                 bm.TurnEnd();
                 d.Wait(0.45);
             }},
            {"Battle-reward",
             [](UiDriver& d) {
                 UntilDraw(d);
                 Battle(d).TmpRewardPanelOn();
                 Settle(d);
             }},
            {"Battle-rewarddetail",
             [](UiDriver& d) {
                 UntilDraw(d);
                 Battle(d).TmpRewardPanelOn();
                 d.Frame();
                 ClickFirstChild(d, "Canvas/TmpRewardPanel/Box/RewardCardArea");
                 d.Wait(0.5);
             }},
            {"Battle-retire",
             [](UiDriver& d) {
                 UntilDraw(d);
                 BattleRun(Battle(d));
                 Battle(d).RetirePanelOn();
                 d.Wait(0.5);
             }},
            {"Battle-score",
             [](UiDriver& d) {
                 UntilDraw(d);
                 BattleRun(Battle(d));
                 Battle(d).StageClear();
                 d.Wait(0.5);
             }},
            {"Deck-detail",
             [](UiDriver& d) {
                 Settle(d);
                 ClickFirstChild(d, "Canvas/DeckManager/Collection/Content");
                 d.Wait(0.5);
             }},
            {"Deck-select",
             [](UiDriver& d) {
                 Settle(d);
                 ClickFirstChild(d, "Canvas/DeckManager/Collection/Content");
                 d.ClickText("デッキに入れる");
                 d.Wait(0.5);
             }},
            {"Pack-detail",
             [](UiDriver& d) {
                 Settle(d);
                 ClickFirstChild(d, "Canvas/ShopManager/ShopView/ShopCardArea");
                 d.Wait(0.5);
             }},
            {"Top-resume", SuspendedRunOnTop},
            {"Dungeon-daily", [](UiDriver& d) { DailyPanel(d, false); }},
            {"Dungeon-dailyconfirm", [](UiDriver& d) { DailyPanel(d, true); }},
            {"Battle-dailyresult", DailyResult},
            {"Top-giveup",
             [](UiDriver& d) {
                 SuspendedRunOnTop(d);
                 d.Click("Canvas/ResumeOffer/OfferPanel/Box/GiveUpButton");
                 d.Wait(0.5);
             }},
            {"Dungeon-resume",
             [](UiDriver& d) {
                 SuspendedRunOnTop(d);
                 d.LoadScene("Dungeon");
                 d.Click("Canvas/ResumeOffer/OfferPanel/Box/CloseButton");
                 d.Click("Canvas/DungeonManager/NormalDungeon/StartButton"); // a new battle asks first
                 d.Wait(0.5);
             }},
            {"Record-list", RecordList},
            {"Record-detail", [](UiDriver& d) { RecordDetail(d, "踏破", true); }},
            {"Record-unrated", [](UiDriver& d) { RecordDetail(d, "踏破", false); }},
            {"Battle-result",
             [](UiDriver& d) {
                 UntilDraw(d);
                 BattleRun(Battle(d));
                 Battle(d).Retire();
                 d.Wait(0.5);
             }},
        };
        AddGuidePages(all);
        return all;
    }();
    return plans;
}

} // namespace

ShotPlan ShotPlanFor(const std::string& name) {
    const auto& variants = Variants();
    if (const auto it = variants.find(name); it != variants.end()) {
        return {name, it->second};
    }
    // "Battle-xyz" with no such variant ends here too: the Battle scene is pictured once settled,
    // under the name asked for.
    return {name, Settle};
}

// For "Battle" this adds the plain screen, then "Battle-attack", "Battle-detail" and the rest of
// its variants. A variant whose scene is not in sceneNames is left out.
std::vector<ShotPlan> DefaultShotPlans(const std::vector<std::string>& sceneNames) {
    std::vector<ShotPlan> plans;
    for (const std::string& scene : sceneNames) {
        plans.push_back(ShotPlanFor(scene));
        for (const auto& [name, prepare] : Variants()) {
            if (name.substr(0, name.find('-')) == scene) {
                plans.push_back({name, prepare});
            }
        }
    }
    return plans;
}

} // namespace zt

namespace zt {

std::vector<std::string> SceneOrder(GameHost& host) {
    const std::string first = host.FirstScene();
    std::vector<std::string> names{first};
    for (const std::string& name : host.scenes().Names()) {
        if (name != first) {
            names.push_back(name);
        }
    }
    return names;
}

std::vector<ShotPlan> ShotPlansNamed(GameHost& host, const std::vector<std::string>& names) {
    if (names.empty()) {
        return DefaultShotPlans(SceneOrder(host));
    }
    std::vector<ShotPlan> plans;
    for (const std::string& name : names) {
        plans.push_back(ShotPlanFor(name));
    }
    return plans;
}

bool PrepareShot(World& world, UiDriver& driver, const ShotPlan& plan) {
    const std::string scene = plan.name.substr(0, plan.name.find('-'));
    if (!world.HasScene(scene)) {
        std::cerr << "zartuga: no scene named " << scene << "\n";
        return false;
    }
    try {
        SuspendedRun::Discard(world); // every picture starts from no run in progress, whatever came before
        // The platform's screens live above every scene: one that the picture before opened is closed.
        if (GameObject* board = driver.Find("PlatformOverlay/Leaderboard")) {
            board->SendMessage("Back");
        }
        driver.LoadScene(scene);
        plan.prepare(driver);
    } catch (const DriverError& e) {
        std::cerr << "zartuga: " << plan.name << ": " << e.what() << "\n";
        return false;
    }
    return true;
}

} // namespace zt
