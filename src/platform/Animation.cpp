/*
 * Plays keyframed clips on a game object. A clip holds curves and timed events; Play resets the
 * time and lists the animator with the world, Advance moves the time and sends the events that
 * have come due, and Apply writes the curve values into the object's opacity and rectangle. The
 * flag playing_ ties these together: clearing it ends the playback, even from inside an event.
 */
#include "platform/Animator.h"
#include "platform/Bits.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace zt {

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) {
        return 0.0f;
    }
    if (t <= keys.front().time) {
        return keys.front().value;
    }
    // Gives what the loop would fall through to, without walking the keys. It relies on latestKey
    // being the greatest key time, which Track works out.
    if (t > latestKey) {
        return keys.back().value; // past every key, where a clip spends most of its frames
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Keyframe& a = keys[i - 1];
        const Keyframe& b = keys[i];
        // The first key at or after t ends the segment. Two keys at one time make a jump: at that
        // time the earlier value still holds, and just after it the curve goes on from the later
        // one.
        if (t <= b.time) {
            const float span = b.time - a.time;
            float u = span > 0.0f ? (t - a.time) / span : 1.0f;
            if (!linear) {
                // Eases in and out. Between values 0 and 10, a quarter of the way gives u =
                // 0.15625 and so 1.5625, where a linear curve gives 2.5.
                u = u * u * (3.0f - 2.0f * u);
            }
            return a.value + (b.value - a.value) * u;
        }
    }
    return keys.back().value;
}

AnimationClip& AnimationClip::Track(AnimTrack track, std::initializer_list<Keyframe> keys, bool linear) {
    float latest = -std::numeric_limits<float>::infinity();
    for (const Keyframe& k : keys) {
        latest = std::max(latest, k.time);
    }
    curves.push_back({track, std::vector<Keyframe>(keys), linear, latest});
    return *this;
}

AnimationClip& AnimationClip::Event(float time, std::string operation) {
    events.push_back({time, std::move(operation)});
    // Advance walks the events with one index, so they must be in time order; the stable sort
    // keeps events of equal time in the order they were added.
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return *this;
}

Animator::Animator(AnimationClip clip, bool playOnEnable)
    : Animator(std::make_shared<const AnimationClip>(std::move(clip)), playOnEnable) {}

// A null clip becomes an empty one, so clip_ can be used without a check.
Animator::Animator(std::shared_ptr<const AnimationClip> clip, bool playOnEnable)
    : clip_(clip != nullptr ? std::move(clip) : std::make_shared<const AnimationClip>()),
      playOnEnable_(playOnEnable) {}

void Animator::SetClip(AnimationClip clip) {
    clip_ = std::make_shared<const AnimationClip>(std::move(clip));
    // The time and event index belong to the old clip, so playback stops until Play resets them.
    playing_ = false;
}

void Animator::Awake() {
    world().RegisterAnimator(*this);
    ListIfPlaying();
}

// Called from both Awake and Play: while order_ is 0, Play lists nothing and leaves it to Awake.
// Stopping does not clear listed_, so a restart does not list the animator twice.
void Animator::ListIfPlaying() {
    if (playing_ && order_ != 0 && !listed_) {
        listed_ = true;
        world().ListPlayingAnimator(*this);
    }
}

void Animator::OnEnable() {
    if (playOnEnable_) {
        Play();
    }
}

void Animator::OnDisable() {
    playing_ = false;
}

void Animator::Play() {
    // Position tracks are offsets from this base. Taking it again during playback would add the
    // offset twice: with base 100 and offset 20, a restart would start from 120.
    if (!playing_) {
        basePosition_ = std::as_const(gameObject()).rect().anchoredPosition;
    }
    playing_ = true;
    time_ = 0.0f;
    nextEvent_ = 0;
    ListIfPlaying();
    // Poses the object at time 0 at once; events at time 0 wait for the next Advance.
    Apply();
}

void Animator::Stop() {
    playing_ = false;
}

void Animator::Apply() {
    // Only the pose is skipped; Advance still moves the time and sends events.
    if (!world().animationsPose()) {
        return;
    }
    GameObject& object = gameObject();
    // Read without marking: only a field that changes takes the rectangle for writing.
    const RectTransform& now = std::as_const(object).rect();
    for (const auto& curve : clip_->curves) {
        const float v = curve.Evaluate(time_);
        switch (curve.track) {
        case AnimTrack::Opacity:
            if (!SameBits(object.opacity(), v)) {
                object.SetOpacity(v);
            }
            break;
        case AnimTrack::PositionX:
            if (const float x = basePosition_.x + v; !SameBits(now.anchoredPosition.x, x)) {
                object.rect().anchoredPosition.x = x;
            }
            break;
        case AnimTrack::PositionY:
            if (const float y = basePosition_.y + v; !SameBits(now.anchoredPosition.y, y)) {
                object.rect().anchoredPosition.y = y;
            }
            break;
        case AnimTrack::ScaleX:
            if (!SameBits(now.scale.x, v)) {
                object.rect().scale.x = v;
            }
            break;
        case AnimTrack::ScaleY:
            if (!SameBits(now.scale.y, v)) {
                object.rect().scale.y = v;
            }
            break;
        case AnimTrack::Scale:
            if (!SameBits(now.scale.x, v) || !SameBits(now.scale.y, v)) {
                object.rect().scale = {v, v};
            }
            break;
        case AnimTrack::Rotation:
            if (!SameBits(now.rotation, v)) {
                object.rect().rotation = v;
            }
            break;
        }
    }
}

void Animator::Advance(float dt) {
    if (!playing_) {
        return;
    }
    time_ += dt;
    // Events fire in order, each once per pass through the clip, even when a long frame jumps over several.
    for (;;) {
        while (playing_ && nextEvent_ < clip_->events.size() && clip_->events[nextEvent_].time <= time_) {
            const AnimationEvent& e = clip_->events[nextEvent_++];
            const Ref<Animator> self = RefAs<Animator>();
            // Copied because the receiver may replace the clip or destroy this animator, which can
            // free the event.
            const std::string op = e.operation;
            if (!gameObject().SendMessage(op)) {
                world().log().WarningOnce("anim:" + clip_->name + ":" + op,
                                          "animation event without receiver: " + clip_->name + " " + op);
            }
            // The reference is tested first, since playing_ may be read only while this animator
            // still exists.
            if (!self || !playing_) {
                return; // the event removed or hid this object, or restarted the clip
            }
        }
        if (time_ < clip_->length) {
            break;
        }
        if (!clip_->loop) {
            // Held at the end so that Apply below leaves the object in the clip's final pose.
            time_ = clip_->length;
            playing_ = false;
            break;
        }
        // Keeps the overshoot: with length 1, a step from 0.9 by 0.3 goes on at 0.2, and the loop
        // then sends the events up to 0.2 of the new pass.
        time_ -= clip_->length;
        nextEvent_ = 0;
        // Subtracting a zero length never brings the time below it, so without this exit the loop
        // would not end.
        if (clip_->length <= 0.0f) {
            break;
        }
    }
    // Runs once after all passes, so a long frame writes only the pose it ends on.
    Apply();
}

} // namespace zt
