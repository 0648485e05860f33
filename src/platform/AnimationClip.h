#pragma once

#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

namespace zt {

enum class AnimTrack {
    PositionX, // added to the object's position when the clip started
    PositionY,
    ScaleX,
    ScaleY,
    Scale, // both axes
    Rotation,
    Opacity,
};

struct Keyframe {
    float time;
    float value;
};

// Keyframes of one property, eased between keys (smooth in and out) so motion does not look mechanical.
struct AnimationCurve {
    AnimTrack track;
    std::vector<Keyframe> keys;
    bool linear = false;
    // The time of the latest key (Track sets it): later than it, the curve holds its last key.
    float latestKey = std::numeric_limits<float>::infinity();

    float Evaluate(float t) const;
};

// Calls a named operation of the animated object when the clip passes `time`.
struct AnimationEvent {
    float time;
    std::string operation;
};

// A clip built in code: curves of position, scale, rotation and opacity, and events at set times.
struct AnimationClip {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;

    AnimationClip& Track(AnimTrack track, std::initializer_list<Keyframe> keys, bool linear = false);
    AnimationClip& Event(float time, std::string operation);
};

} // namespace zt
