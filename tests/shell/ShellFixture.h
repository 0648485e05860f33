#pragma once

#include "battle/BattleManager.h"
#include "platform/PlatformServices.h"
#include "services/DesktopServices.h"
#include "shell/AdRewardReceive.h"
#include "shell/TopScreen.h"
#include "support/ServicesFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zt::test {

// A battle stand-in: a real controller that never starts (disabled), carrying its new-record mark.
inline void BuildQuietBattle(World& w) {
    GameObject& battle = w.CreateObject("BattleManager");
    GameObject& mark = battle.CreateChild("NewRecord");
    mark.SetActive(false);
    auto& manager = battle.AddComponent<BattleManager>();
    manager.SetEnabled(false);
    manager.newRecordObj = mark.ref();
}

// Records the payouts a screen receives.
class FakeReceiver : public Component, public AdRewardReceive {
public:
    explicit FakeReceiver(std::vector<std::string>& journal) : journal_(journal) {}
    void RewardReceive(double amount) override {
        journal_.push_back(gameObject().name() + ":" + std::to_string(int(amount)));
    }

private:
    std::vector<std::string>& journal_;
};

// The real Top screen over small tables, with our desktop services behind World::platform(). Payout
// receivers: "Pack" has a "ShopManager", "Battle" and "TutorialBattle" a "BattleManager" (test stand-ins, not
// the real screens).
class ShellFixture {
public:
    // `adjust` changes the services' settings before they are made; it gets the data folder.
    using Adjust = std::function<void(DesktopServiceSettings&, const std::string& folder)>;

    explicit ShellFixture(bool online = true, float fillRate = 1.0f, const Adjust& adjust = {}) {
        f.WriteSmallTables();
        DesktopServiceSettings settings;
        settings.networkReachable = online;
        settings.adFillRate = fillRate;
        settings.playerName = "テスト勇者";
        settings.addresses.androidBanner = "unit/banner";
        settings.addresses.androidInterstitial = "unit/interstitial";
        settings.addresses.androidReward = "unit/reward";
        settings.addresses.leaderboardAndroid = "board.android";
        settings.addresses.leaderboardApple = "board.apple";
        settings.addresses.privacyPolicyUrl = "https://example.com/privacy";
        settings.spawner = [this](const std::vector<std::string>& argv) {
            spawned.push_back(argv);
            return true;
        };
        TestWorld& t = f.t;
        if (adjust) {
            adjust(settings, t.folder);
        }
        t.worldPtr = std::make_unique<World>(WorldServices{t.log, t.random, t.clock, t.resources, t.audio,
                                                           *t.store, t.scenes, t.folder, &platform});
        desktop = std::make_unique<DesktopServices>(*t.worldPtr, settings);
        desktop->Fill(platform);
        t.scenes.Register("Top", BuildTopScene);
        for (const char* scene : {"Pack", "Battle", "TutorialBattle"}) {
            const std::string receiver = std::string(scene) == "Pack" ? "ShopManager" : "BattleManager";
            t.scenes.Register(scene, [this, receiver](World& w) {
                w.CreateObject(receiver).AddComponent<FakeReceiver>(payouts);
            });
        }
    }
    ~ShellFixture() {
        // The world goes first: its objects hold advertisements of the services.
        f.t.driverPtr.reset();
        f.t.worldPtr.reset();
    }

    World& world() { return f.t.world(); }
    UiDriver& driver() { return f.t.driver(); }
    World& OpenTop() {
        driver().LoadScene("Top");
        return world();
    }

    ServicesFixture f;
    PlatformServices platform;
    std::unique_ptr<DesktopServices> desktop;
    std::vector<std::string> payouts;
    std::vector<std::vector<std::string>> spawned;
};

} // namespace zt::test
