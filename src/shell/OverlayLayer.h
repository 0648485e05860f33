#pragma once

#include "platform/Ref.h"

#include <functional>
#include <string>

namespace zt {

class Component;
class GameObject;
class World;

// The surviving root drawn above every scene, where the desktop services show their screens (banner,
// advertisements, leaderboard, share sheet). Its component owns their delayed calls, so every answer of a
// service comes from the frame loop and never from inside the caller.
class OverlayLayer {
public:
    static constexpr const char* kRootName = "PlatformOverlay";

    explicit OverlayLayer(World& world) : world_(world) {}
    OverlayLayer(const OverlayLayer&) = delete;
    OverlayLayer& operator=(const OverlayLayer&) = delete;

    World& world() const { return world_; }
    // Made on first use, and again after the world removed it.
    GameObject& Root();
    Component& Timer();
    // Runs `fn` from the frame loop `seconds` from now (0: this frame's delayed calls or the next frame's).
    void Later(std::function<void()> fn, float seconds = 0.0f);
    // A new full-screen child in front of everything else the layer shows.
    GameObject& OpenPanel(const std::string& name);

private:
    World& world_;
    Ref<GameObject> root_;
    Ref<Component> timer_;
};

} // namespace zt
