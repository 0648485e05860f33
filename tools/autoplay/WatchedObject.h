#pragma once

#include "platform/Ref.h"

#include <string>

namespace zt {

class GameObject;
class UiDriver;

// An object of the open screen that a bot looks at again and again: found by its path once, and again only
// after it went (its screen closed, or it was taken down), as a walk down the tree at every look costs more
// than the look.
class WatchedObject {
public:
    WatchedObject(const UiDriver& driver, std::string path) : driver_(driver), path_(std::move(path)) {}

    // What the path names now; nullptr when nothing does.
    GameObject* Get();
    // Whether it is there and shown.
    bool Visible();
    const std::string& path() const { return path_; }

private:
    const UiDriver& driver_;
    std::string path_;
    Ref<GameObject> found_;
};

} // namespace zt
