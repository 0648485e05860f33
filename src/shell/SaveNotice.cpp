#include "shell/SaveNotice.h"

#include "platform/Image.h"
#include "platform/PlatformServices.h"
#include "platform/RegisteredInstance.h"
#include "platform/SaveStore.h"
#include "platform/World.h"
#include "record/RunLog.h"
#include "ui/Palette.h"
#include "ui/Widgets.h"

namespace zt {

// Just below the menu screens' header, whose gold it must not hide.
void SaveNotice::Awake() {
    if (!RegisterOrDiscard(instance, *this)) {
        return;
    }
    GameObject& banner =
        ui::Panel(gameObject(), "Banner", {0, 760}, {1040, 76}, Color::Rgb(150, 36, 40, 235), 20);
    banner.GetComponent<Image>()->SetRaycastTarget(false); // a notice, never in the way of a press
    ui::Label(banner, "Text", kText, 36, {0, 0}, {1000, 70}, ui::kText).SetRaycastTarget(false);
    banner.SetActive(false);
    banner_ = banner.ref();
    if (!world().cosmeticEffects()) {
        // A run that nobody watches never sees the banner, and no rule reads it: the check that would cost
        // every frame of the run is left out. The object is built all the same.
        StopFrames();
    }
}

// Checked every frame: a save can fail or work from any screen, and the check is a few flags. The suspended
// run and the run log are the player's progress as much as the profile is: a run that cannot be kept for
// the next start, or one that ended and is missing from the log, is told the same way. So is a save that
// reached the data folder but not where the platform keeps it for good (the browser's IndexedDB).
void SaveNotice::Update(float /*deltaTime*/) {
    GameObject* banner = banner_.Get();
    const SaveStore* suspended = world().suspendStore();
    const RunLog* runLog = RunLog::instanceRL.Get();
    const PersistentStorage* storage = world().platform().storage;
    const bool failing = world().saveStore().failing() || (suspended != nullptr && suspended->failing()) ||
                         (runLog != nullptr && runLog->failing()) ||
                         (storage != nullptr && storage->CopyFailing());
    if (banner != nullptr && banner->activeSelf() != failing) {
        banner->SetActive(failing);
    }
}

void BuildSaveNotice(World& world) {
    GameObject& notice = world.CreateObject("SaveNotice");
    notice.rect().StretchToParent();
    notice.AddComponent<SaveNotice>();
}

} // namespace zt
