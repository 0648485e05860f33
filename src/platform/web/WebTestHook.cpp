/*
 * Answers text requests queued by the page with JSON about the running world. Serve() empties the
 * queue, passing each request through Answer(), which splits it into a command and an argument and
 * looks objects up through a UiDriver. The page matches an answer to its request by the id left in
 * hook.current, so a request must be answered before the next one is taken.
 */
#include "platform/web/WebTestHook.h"

#include "platform/Button.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/headless/UiDriver.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

namespace zt {

namespace {

// JavaScript bodies: clang-format would split their operators.
// clang-format off

// Copies the next queued request into `buffer`; its length, or -1 when there is none.
EM_JS(int, TakeTestRequest, (char* buffer, int size), {
    const hook = Module.zartugaTest;
    if (!hook || hook.queue.length === 0) {
        // Not 0, which is the length of an empty request and still gets an answer.
        return -1;
    }
    const request = hook.queue.shift();
    hook.current = request.id;
    return stringToUTF8(request.text, buffer, size);
});

EM_JS(void, AnswerTestRequest, (const char* json), {
    Module.zartugaTest.answer(Module.zartugaTest.current, UTF8ToString(json));
});

// clang-format on

nlohmann::json Describe(World& world, GameObject* object) {
    nlohmann::json out;
    out["found"] = object != nullptr;
    if (object == nullptr) {
        return out;
    }
    // Positions are read next, so a pending layout has to be settled first.
    world.EnsureLayout();
    const Vec2 at = UiDriver::CenterOf(*object);
    GameObject* hit = world.events().HitTest(at);
    out["path"] = UiDriver::PathOf(*object);
    out["visible"] = IsShown(*object);
    // From the canvas's top left corner, as the page measures (the canvas's own y grows upwards).
    out["x"] = at.x;
    // On a canvas 1000 high, a centre at y 900 is reported as 100.
    out["y"] = world.screen().size.y - at.y;
    out["canvas"] = {{"width", world.screen().size.x}, {"height", world.screen().size.y}};
    // A hit on a child, such as the label on a button, or on a parent counts too; something
    // unrelated on top, or no hit at all, makes it false.
    out["reachable"] = hit != nullptr && (hit == object || hit->IsChildOf(object) || object->IsChildOf(hit));
    if (const auto* button = object->GetComponent<Button>()) {
        out["interactable"] = button->interactable();
    }
    if (const auto* image = object->GetComponent<Image>(); image != nullptr && !image->picture().empty()) {
        out["picture"] = image->picture();
        out["pictureFound"] = world.resources().Picture(image->picture()).found;
    }
    return out;
}

} // namespace

std::string WebTestHook::Answer(World& world, const std::string& request) const {
    // Only the first space splits: "find-text New game" gives "find-text" and "New game". With no
    // space the whole request is the command and the argument stays empty.
    const std::size_t space = request.find(' ');
    const std::string command = request.substr(0, space);
    const std::string argument = space == std::string::npos ? std::string() : request.substr(space + 1);
    UiDriver driver(world);
    nlohmann::json out;
    try {
        if (command == "scene") {
            out["scene"] = world.activeSceneName();
            out["pending"] = world.pendingSceneName();
            out["frame"] = world.frameCount();
        } else if (command == "find") {
            out = Describe(world, driver.Find(argument));
            if (out["found"]) {
                // Caught here so that an object without a text keeps the fields already described
                // instead of turning into an error.
                try {
                    out["text"] = driver.TextOf(argument);
                } catch (const DriverError&) {
                    // not every object shows a text
                }
            }
        } else if (command == "find-text") {
            GameObject* label = driver.FindVisibleText(argument);
            GameObject* target = label;
            // Climbs from the label, itself included, to the nearest button, since that is what
            // takes the tap. With no button above, the label is described; with no label, the loop
            // is skipped and found is false.
            for (GameObject* o = label; o != nullptr; o = o->parent()) {
                if (o->GetComponent<Button>() != nullptr) {
                    target = o;
                    break;
                }
            }
            out = Describe(world, target);
        } else if (command == "children") {
            out["children"] = nlohmann::json::array();
            GameObject& parent = driver.Require(argument);
            for (std::size_t i = 0; i < parent.childCount(); ++i) {
                GameObject& child = *parent.child(i);
                if (IsShown(child)) {
                    out["children"].push_back(UiDriver::PathOf(child));
                }
            }
        } else if (command == "frame-times") {
            out["ms"] = frameTimes_ ? frameTimes_() : std::vector<double>();
        } else if (command == "capture") {
            out["written"] = capture_ && capture_(world, argument);
        } else if (command == "dump") {
            out["dump"] = driver.Dump(argument);
        } else {
            out["error"] = "unknown request: " + command;
        }
    } catch (const std::exception& e) {
        // Fields set before the exception stay in the answer beside the error.
        out["error"] = e.what();
    }
    // Bytes that are not valid UTF-8 are replaced; the default handler would throw, and this line
    // is outside the try.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void WebTestHook::Serve(World& world) {
    for (int n = TakeTestRequest(buffer_.data(), int(buffer_.size())); n >= 0;
         n = TakeTestRequest(buffer_.data(), int(buffer_.size()))) {
        AnswerTestRequest(Answer(world, std::string(buffer_.data(), std::size_t(n))).c_str());
    }
}

} // namespace zt
