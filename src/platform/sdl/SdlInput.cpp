/*
 * Turns each SDL event into either a call on the world or a WindowRequest that is returned to the
 * caller, so window changes are never made here. Mouse and touch both end in the world's one
 * pointer, while keys become named operations sent to the frontmost object that exposes them. The
 * finger driving the pointer is remembered between events, from its press until its release or
 * until the press is cancelled. The last mouse position is kept too, because wheel events scroll
 * there.
 */
#include "platform/sdl/SdlInput.h"

#include "platform/World.h"
#include "platform/sdl/SdlConvert.h"

namespace zt {

namespace {

bool ExposesOnItself(const GameObject& object, std::string_view operation) {
    for (const auto& c : object.components()) {
        if (c->enabled() && c->Exposes(operation)) {
            return true;
        }
    }
    return false;
}

// Depth first in drawing order, so the last match is the one drawn on top.
void FindFrontmost(GameObject& object, std::string_view operation, GameObject*& frontmost) {
    // Returning here skips the whole subtree, so an active child under an inactive or destroyed
    // parent is never found.
    if (!object.activeSelf() || object.destroyed()) {
        return;
    }
    // The object is noted before its children are visited, so a matching child replaces its parent
    // and a later sibling replaces an earlier one.
    if (ExposesOnItself(object, operation)) {
        frontmost = &object;
    }
    for (const auto& child : object.children()) {
        FindFrontmost(*child, operation, frontmost);
    }
}

} // namespace

std::string_view KeyOperation(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: // the phone's back button
        return "Back";
    case SDLK_UP:
        return "KeyHigher";
    case SDLK_DOWN:
        return "KeyLower";
    case SDLK_SPACE:
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return "KeyDecide";
    default:
        return {};
    }
}

bool SendToFrontmost(World& world, std::string_view operation) {
    GameObject* frontmost = nullptr;
    // One result is carried across all roots: if the first and third both hold a match, the third
    // root's wins.
    for (GameObject* root : world.Roots()) {
        FindFrontmost(*root, operation, frontmost);
    }
    return frontmost != nullptr && frontmost->SendMessage(operation);
}

WindowRequest SdlInput::Handle(const SDL_Event& event, World& world) {
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING: // the system ends the app; the loop's end tells the world
        return WindowRequest::Quit;
    case SDL_WINDOWEVENT:
        return Window(event.window, world);
    case SDL_APP_WILLENTERBACKGROUND:
        // The press is called off before the world pauses, and forgetting the finger lets the next
        // touch start a new one even if this one's release never arrives.
        world.events().Cancel();
        finger_.reset();
        // A phone may end a backgrounded app without another word: whatever must survive is kept now.
        world.ApplicationPause();
        return WindowRequest::None;
    case SDL_KEYDOWN:
        return Key(event.key, world);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
        Mouse(event, world);
        return WindowRequest::None;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        Finger(event, world);
        return WindowRequest::None;
    default:
        return WindowRequest::None;
    }
}

WindowRequest SdlInput::Window(const SDL_WindowEvent& window, World& world) {
    if (window.event == SDL_WINDOWEVENT_CLOSE) {
        return WindowRequest::Quit;
    }
    if (window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // SDL sends this event for size changes made by the program as well as by the user, so
        // both lead to the same request.
        return WindowRequest::Resized;
    }
    if (window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // The release may never come (alt-tab mid-drag), so the press is dropped now.
        world.events().Cancel();
        // If the id were kept after a lost release, every later finger press would be ignored.
        finger_.reset();
    }
    return WindowRequest::None;
}

WindowRequest SdlInput::Key(const SDL_KeyboardEvent& key, World& world) {
    // A held key acts once: repeats would flip fullscreen back and forth or send Back several
    // times.
    if (key.repeat != 0) {
        return WindowRequest::None;
    }
    if (key.keysym.sym == SDLK_F11) {
        return WindowRequest::ToggleFullscreen;
    }
    if (const std::string_view operation = KeyOperation(key.keysym.sym); !operation.empty()) {
        SendToFrontmost(world, operation);
    }
    return WindowRequest::None;
}

void SdlInput::Mouse(const SDL_Event& event, World& world) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
        // SDL can also report touches as mouse events under this id; they are dropped because
        // Finger already handles the touch, and one tap would otherwise press twice.
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            pointer_ = CanvasFromSdl(float(event.motion.x), float(event.motion.y), world.screen().size.y);
            world.events().PointerMove(pointer_);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            pointer_ = CanvasFromSdl(float(event.button.x), float(event.button.y), world.screen().size.y);
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                world.events().PointerDown(pointer_);
            } else {
                world.events().PointerUp(pointer_);
            }
        }
        break;
    case SDL_MOUSEWHEEL:
        if (event.wheel.which != SDL_TOUCH_MOUSEID) {
            // A flipped wheel reports reversed values, so 0.5 becomes -0.5 before scrolling.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            world.events().Scroll(pointer_, event.wheel.preciseY * flip);
        }
        break;
    default:
        break;
    }
}

void SdlInput::Finger(const SDL_Event& event, World& world) {
    const SDL_TouchFingerEvent& f = event.tfinger;
    // The renderer hands fingers over as fractions of the logical canvas (letterbox already taken off).
    const Vec2 size = world.screen().size;
    // On a 1080 by 1920 canvas, a touch at fractions 0.5 and 0.25 is passed on as 540, 480, still
    // counted from the top.
    const Vec2 at = CanvasFromSdl(f.x * size.x, f.y * size.y, size.y);
    if (event.type == SDL_FINGERDOWN) {
        if (!finger_) {
            finger_ = f.fingerId;
            world.events().PointerDown(at);
        }
        return;
    }
    // This also drops the rest of a touch whose press was cancelled: that finger must be lifted
    // and set down again to count.
    if (!finger_ || *finger_ != f.fingerId) {
        return;
    }
    if (event.type == SDL_FINGERMOTION) {
        world.events().PointerMove(at);
    } else {
        world.events().PointerUp(at);
        finger_.reset();
    }
}

} // namespace zt
