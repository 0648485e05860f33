#pragma once

#include "platform/Component.h"

namespace zt {

// A small notice over every screen while the last save failed (read-only folder, full disk, a second copy
// of the game), so the player knows progress is not being kept; it goes once a save works again. One for the
// whole process, made with the first screen.
class SaveNotice : public Component {
public:
    static inline Ref<SaveNotice> instance;
    static constexpr const char* kText = "セーブできません。進行状況が保存されていません";

    SaveNotice() { WantFrames(); }

    void Awake() override;
    void Update(float deltaTime) override;

private:
    Ref<GameObject> banner_;
};

// The notice's object, with its banner "SaveNotice/Banner" and label "SaveNotice/Banner/Text".
void BuildSaveNotice(World& world);

} // namespace zt
