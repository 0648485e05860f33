#pragma once

#include "platform/Geometry.h"
#include "platform/headless/SimulatedClock.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zt {

class GameObject;
class World;

// What a failed driver step reports: a missing object, a covered button, a text nowhere on screen.
class DriverError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Plays the game as a person would, through the pointer and what the screen shows; used by scene tests,
// scripts and autoplay. Paths are object names from a root ("Canvas/Panel/Button").
class UiDriver {
public:
    explicit UiDriver(World& world);

    World& world() { return world_; }
    SimulatedClock& clock() { return clock_; }

    // Loads a scene the way a button does (at the end of a frame) and lets it open.
    void LoadScene(const std::string& name);
    void Wait(double seconds) { clock_.Advance(seconds); }
    void Frame() { clock_.Frame(); }
    bool WaitUntil(const std::function<bool()>& done, double limitSeconds) {
        return clock_.RunUntil(done, limitSeconds);
    }

    GameObject* Find(std::string_view path) const;
    GameObject& Require(std::string_view path) const;

    // A press and release at the object's centre; fails if the object is hidden or something else is on top.
    void Click(std::string_view path);
    void Click(GameObject& object);
    // Clicks the visible label showing exactly `text` (frontmost first).
    void ClickText(std::string_view text);
    // Presses on `from`, moves in steps onto `to` and releases there.
    void Drag(std::string_view from, std::string_view to);
    void Drag(GameObject& from, GameObject& to);
    void Drag(GameObject& from, Vec2 canvasTarget);

    std::string TextOf(std::string_view path) const;
    Color ColorOf(std::string_view path) const;
    bool IsVisible(std::string_view path) const;
    bool IsInteractable(std::string_view path) const;
    bool IsInteractable(const GameObject& object) const;
    // The visible object showing exactly `text`, or nullptr.
    GameObject* FindVisibleText(std::string_view text) const;

    // The visible tree below `path` (everything when empty), one object per line with its texts and states.
    // With `rects`, each object's rectangle on the canvas and each text's drawn size too.
    std::string Dump(std::string_view path = {}, bool rects = false) const;

    static Vec2 CenterOf(const GameObject& object);
    static std::string PathOf(const GameObject& object);

private:
    void BringIntoView(GameObject& object);
    // Where a person presses the object: its centre, or, when something lies over the centre (the next card
    // of a tight row), the first point along its middle from the left where the object itself shows.
    Vec2 PressPoint(const GameObject& object) const;
    bool Reaches(Vec2 point, const GameObject& object) const;

    World& world_;
    SimulatedClock clock_;
};

bool IsShown(const GameObject& object);

} // namespace zt
