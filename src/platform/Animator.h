#pragma once

#include "platform/AnimationClip.h"
#include "platform/Component.h"
#include "platform/Geometry.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>

namespace zt {

// Plays one clip on its object: from the start whenever the object is shown, optionally once on request.
class Animator : public Component {
public:
    explicit Animator(AnimationClip clip, bool playOnEnable = true);
    // A clip that many objects play (a template's effect made again and again) is made once and shared.
    explicit Animator(std::shared_ptr<const AnimationClip> clip, bool playOnEnable = true);

    void Play();
    void Stop();
    bool playing() const { return playing_; }
    float time() const { return time_; }
    const AnimationClip& clip() const { return *clip_; }
    void SetClip(AnimationClip clip);

    // Moves the clip on; called by the world once per frame after routines.
    void Advance(float dt);
    // Seconds until the next event or the clip's end; infinity when it is not playing.
    // Inline: the clock asks every playing animator before every frame.
    float TimeToNextEvent() const {
        if (!playing_) {
            return std::numeric_limits<float>::infinity();
        }
        float next = clip_->length - time_;
        if (nextEvent_ < clip_->events.size()) {
            next = std::min(next, clip_->events[nextEvent_].time - time_);
        }
        return std::max(0.0f, next);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class World; // keeps the list of the animators that play

    void Apply();
    // Puts a registered animator that plays on the world's list (once).
    void ListIfPlaying();

    std::shared_ptr<const AnimationClip> clip_; // never null
    bool playOnEnable_;
    bool playing_ = false;
    float time_ = 0.0f;
    std::size_t nextEvent_ = 0;
    Vec2 basePosition_;
    // The world advances its animators in the order they were registered (0: not registered yet).
    std::uint64_t order_ = 0;
    bool listed_ = false;
};

} // namespace zt
