#pragma once

#include "platform/Geometry.h"

#include <SDL.h>
#include <optional>
#include <string_view>

namespace zt {

class World;

// What the frame loop has to do for the window after an event.
enum class WindowRequest { None, Quit, ToggleFullscreen, Resized };

// SDL's mouse, touch and keyboard turned into the world's single pointer and its keyboard operations.
// Positions arrive already in logical canvas pixels (y down): the renderer maps them because the window has a
// logical size (the screen's shape, which the world knows).
class SdlInput {
public:
    WindowRequest Handle(const SDL_Event& event, World& world);

private:
    void Mouse(const SDL_Event& event, World& world);
    void Finger(const SDL_Event& event, World& world);
    WindowRequest Key(const SDL_KeyboardEvent& key, World& world);
    WindowRequest Window(const SDL_WindowEvent& window, World& world);

    std::optional<SDL_FingerID> finger_; // the finger that drives the pointer; others are ignored
    Vec2 pointer_;                       // where the wheel scrolls
};

// The operation a key stands for ("Back", "KeyHigher", "KeyLower", "KeyDecide"), or empty.
std::string_view KeyOperation(SDL_Keycode key);

// Calls `operation` on the frontmost active object (last in drawing order) that has an enabled component
// exposing it; false when no object does.
bool SendToFrontmost(World& world, std::string_view operation);

} // namespace zt
