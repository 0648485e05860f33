#pragma once

#include <functional>
#include <string>

namespace zt {

class GameObject;

// A template built in code: Instantiate makes a root object with the template's name and lets `build` fill
// it.
struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;

    bool Valid() const { return static_cast<bool>(build); }
};

} // namespace zt
