#pragma once

#include "battle/RunSnapshot.h"
#include "platform/Component.h"
#include "platform/Text.h"

#include <functional>
#include <optional>

namespace zt {

class GameData;
class SoundManager;

// The offer of a suspended run on the top screen and dungeon select: 「続きから」 opens the battle at the
// start of the saved turn, 「あきらめる」 ends the run by the result screen's rules once the player confirms.
// A new battle asks the same confirmation first. A file that cannot be continued is told in one line.
class ResumeOffer final : public Component {
public:
    Ref<GameData> gameData;
    Ref<SoundManager> soundManager;
    Ref<GameObject> offerPanel; // the offer itself, shown when the screen opens on a suspended run
    Ref<Text> detailText;       // which dungeon, wave and turn
    Ref<Text> noteText;
    Ref<GameObject> giveUpPanel; // the confirmation
    Ref<Text> rewardText;        // what giving up pays
    Ref<GameObject> noticePanel;
    Ref<Text> noticeText;

    void Start() override;

    // True while a suspended run waits to be continued or given up.
    bool Waiting() const { return run_.has_value(); }
    void Continue();
    void GiveUpOn();
    void GiveUpOff();
    void GiveUp();
    void CloseOffer();
    // A new battle: straight on when no run is suspended; otherwise the offer asks first.
    void StartNewBattle(const std::function<void()>& start);

private:
    void Refresh();
    void Notice(const std::string& line);

    std::optional<RunSnapshot> run_;
};

// Builds the offer, its confirmation and the notice line on `canvas`; the notice sits at `noticePos`.
ResumeOffer& BuildResumeOffer(GameObject& canvas, Vec2 noticePos);

} // namespace zt
