/*
 * Connects the game to the leaderboard service through one registered component. Start fetches the
 * client and signs in; the static calls find that component and pass scores, run journals and
 * requests for the leaderboard screen to the client. Answers come back through callbacks that hold
 * a Ref, and a new record or a daily rank is then handed to the BattleManager found by tag at that
 * moment. Without a component or a client, the calls end quietly.
 */
#include "shell/GoogleServiceManager.h"

#include "battle/BattleManager.h"
#include "platform/Log.h"
#include "platform/PlatformServices.h"
#include "platform/RegisteredInstance.h"

namespace zt {

namespace {

// A report answered after the player left the battle finds no battle and changes nothing.
void ShowNewRecordAgain(World& world) {
    if (GameObject* battle = world.FindWithTag("BattleManager")) {
        if (auto* manager = battle->GetComponent<BattleManager>()) {
            manager->NewRecord();
        }
    }
}

// Likewise: a rank answered after the player left the result screen goes nowhere.
void ShowDailyRank(World& world, int rank) {
    if (GameObject* battle = world.FindWithTag("BattleManager")) {
        if (auto* manager = battle->GetComponent<BattleManager>()) {
            manager->DailyRank(rank);
        }
    }
}

} // namespace

void GoogleServiceManager::Awake() {
    RegisterOrDiscard(instanceGSM, *this);
}

// Sign-in runs once: the controller lives for the whole process and starts only once.
void GoogleServiceManager::Start() {
    // Keeps a duplicate that lost the registration in Awake from signing in a second time.
    if (!instanceGSM.Is(this)) {
        return;
    }
    // Until this runs client_ is null, and reports made earlier are dropped, not queued.
    client_ = world().platform().gameServices;
    if (client_ == nullptr) {
        return;
    }
    // The answer may arrive after this component is gone; the Ref then gives null and the answer
    // is ignored.
    const Ref<GoogleServiceManager> self = RefAs<GoogleServiceManager>();
    client_->Authenticate([self](bool success) {
        if (GoogleServiceManager* manager = self.Get()) {
            manager->processAuthentication(success);
        }
    });
}

void GoogleServiceManager::processAuthentication(bool success) {
    world().log().Info(success ? "サインイン成功" : "サインイン失敗");
}

// The world serves only to look up the leaderboard's id; score and journal go to Report unchanged.
void GoogleServiceManager::AndroidUpdateLeaderboard(World& world, std::int64_t score,
                                                    const std::string& journalJson) {
    if (GoogleServiceManager* manager = instanceGSM.Get()) {
        manager->Report(world.platform().addresses.leaderboardAndroid, score, journalJson);
    }
}

void GoogleServiceManager::AppleUpdateLeaderboard(World& world, std::int64_t score,
                                                  const std::string& journalJson) {
    if (GoogleServiceManager* manager = instanceGSM.Get()) {
        manager->Report(world.platform().addresses.leaderboardApple, score, journalJson);
    }
}

void GoogleServiceManager::ReportDailyResult(World& /*world*/, std::int64_t floor,
                                             const std::string& journalJson) {
    GoogleServiceManager* manager = instanceGSM.Get();
    if (manager == nullptr || manager->client_ == nullptr) {
        return;
    }
    const Ref<GoogleServiceManager> self = manager->RefAs<GoogleServiceManager>();
    // Unlike Report, this passes no leaderboard id, and the answer is a rank instead of success or
    // failure.
    manager->client_->ReportDailyRun(floor, journalJson, [self](std::optional<int> rank) {
        // The rank is optional: an empty one leaves the result screen as it was.
        if (GoogleServiceManager* live = self.Get(); live != nullptr && rank) {
            ShowDailyRank(live->world(), *rank);
        }
    });
}

void GoogleServiceManager::AndroidShowLeaderboardUI(World& world) {
    if (GoogleServiceManager* manager = instanceGSM.Get();
        manager != nullptr && manager->client_ != nullptr) {
        manager->client_->ShowLeaderboardUI(world.platform().addresses.leaderboardAndroid);
    }
}

void GoogleServiceManager::AppleShowLeaderBoard(World& world) {
    if (GoogleServiceManager* manager = instanceGSM.Get();
        manager != nullptr && manager->client_ != nullptr) {
        manager->client_->ShowLeaderboardUI(world.platform().addresses.leaderboardApple);
    }
}

// Shared by the Android and Apple variants. Only a successful answer counts as a new record, so a
// failed report leaves the battle screen alone.
void GoogleServiceManager::Report(const std::string& leaderboardId, std::int64_t score,
                                  const std::string& journalJson) {
    if (client_ == nullptr) {
        return;
    }
    const Ref<GoogleServiceManager> self = RefAs<GoogleServiceManager>();
    client_->ReportRun(score, leaderboardId, journalJson, [self](bool success) {
        if (GoogleServiceManager* manager = self.Get(); manager != nullptr && success) {
            ShowNewRecordAgain(manager->world());
        }
    });
}

} // namespace zt
