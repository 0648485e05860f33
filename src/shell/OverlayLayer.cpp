/*
 * Keeps one root object alive across scenes, and makes the root and its timer component together
 * on demand. Later and OpenPanel both go through Root, so callers need no setup.
 */
#include "shell/OverlayLayer.h"

#include "platform/World.h"

namespace zt {

namespace {

// Owns the services' timers; it draws nothing.
class OverlayTimer final : public Component {};

} // namespace

GameObject& OverlayLayer::Root() {
    if (GameObject* root = root_.Get()) {
        return *root;
    }
    GameObject& root = world_.CreateObject(kRootName);
    root.rect().StretchToParent();
    timer_ = root.AddComponent<OverlayTimer>().ref();
    world_.DontDestroyOnLoad(root);
    root_ = root.ref();
    return root;
}

Component& OverlayLayer::Timer() {
    // Called first because it makes a missing root, and with it a live timer_.
    Root();
    return *timer_;
}

void OverlayLayer::Later(std::function<void()> fn, float seconds) {
    Timer().Invoke(std::move(fn), seconds);
}

GameObject& OverlayLayer::OpenPanel(const std::string& name) {
    GameObject& panel = Root().CreateChild(name);
    panel.rect().StretchToParent();
    panel.SetAsLastSibling();
    return panel;
}

} // namespace zt
