/*
 * Decides between playing a rewarded video and showing a short fading notice in its place.
 * BuildVideoNotice prepares the panel, text and fade clip once and leaves the panel inactive;
 * ShowRewardOrNotice later activates it when no video can play.
 */
#include "shell/VideoNotice.h"

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/World.h"
#include "shell/AdmobScript.h"
#include "shell/SelfScript.h"
#include "ui/Palette.h"
#include "ui/Widgets.h"

namespace zt {

GameObject& BuildVideoNotice(GameObject& parent, Vec2 pos, Vec2 size) {
    GameObject& notice = ui::Panel(parent, "VideoNotice", pos, size, Color{0.08f, 0.07f, 0.12f, 1.0f}, 30);
    notice.GetComponent<Image>()->SetRaycastTarget(false); // the button under it still takes the next try
    Text& label = ui::Label(notice, "Text", "動画を準備中です。少し待ってからお試しください", 30, {0, 0},
                            {size.x - 24, size.y}, ui::kGold);
    label.SetRaycastTarget(false);
    AnimationClip clip;
    clip.name = "VideoNotice";
    clip.length = 2.5f;
    // Opacity holds at 1 until 2.0 s and reaches 0 at 2.5 s, the same moment as the event, so the
    // event fires only once the notice is invisible.
    clip.Track(AnimTrack::Opacity, {{0, 1}, {2.0f, 1}, {2.5f, 0}});
    clip.Event(2.5f, "ThisNonActive");
    notice.AddComponent<Animator>(clip);
    notice.AddComponent<SelfScript>();
    notice.SetActive(false);
    return notice;
}

bool ShowRewardOrNotice(World& world, const Ref<GameObject>& notice) {
    GameObject* manager = world.Find("AdmobManager");
    // A missing manager, a missing script and an unloaded video all take the same path to the
    // notice.
    AdmobScript* ads = manager != nullptr ? manager->GetComponent<AdmobScript>() : nullptr;
    if (ads != nullptr && ads->RewardReady()) {
        ads->ShowReward();
        return true;
    }
    // An empty reference shows nothing, and the answer is still false.
    if (notice) {
        notice->SetActive(false); // shown again, the fade starts over
        notice->SetActive(true);
    }
    return false;
}

} // namespace zt
