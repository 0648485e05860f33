/*
 * Counts the live cards under the hand, the holder and the field, compares them with the battle
 * manager's counters and phase flags, and adds one line of text per mismatch without changing
 * anything.
 */
#include "autoplay/BattleInvariants.h"

#include "battle/BattleCardObj.h"
#include "battle/BattleManager.h"
#include "data/GameData.h"
#include "platform/World.h"

namespace zt {

namespace {

int CardsIn(const GameObject* container) {
    int n = 0;
    if (container != nullptr) {
        for (const auto& c : container->children()) {
            // A destroyed object may still be listed among the children, so it is left out of the
            // count.
            n += (!c->destroyed() && c->GetComponent<BattleCardObj>() != nullptr) ? 1 : 0;
        }
    }
    return n;
}

} // namespace

std::vector<std::string> CheckBattleInvariants(const BattleManager& bm) {
    std::vector<std::string> broken;
    const int hand = CardsIn(bm.handArea.Get());
    // The counts are compared only while the chain count is zero; during a chain a difference is
    // not reported.
    if (bm.chainCount == 0 && bm.apCount != hand) {
        broken.push_back("AP " + std::to_string(bm.apCount) + " but " + std::to_string(hand) +
                         " cards in hand");
    }
    const int held = CardsIn(bm.world().FindByPath("Canvas/Holder"));
    if (held > 1) {
        broken.push_back("the holder holds " + std::to_string(held) + " cards");
    }
    if (bm.playerActionTurn && CardsIn(bm.fieldArea.Get()) > 0) {
        broken.push_back("a card lies on the field while play is open");
    }
    if (bm.playerActionTurn && bm.drawPanel && bm.drawPanel->activeSelf()) {
        broken.push_back("play is open during the draw phase");
    }
    if (GameData::instanceGD && GameData::instanceGD->gold < 0) {
        broken.push_back("gold below zero");
    }
    return broken;
}

} // namespace zt
