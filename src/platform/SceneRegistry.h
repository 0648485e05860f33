#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zt {

class World;

// Scene builders by name; a builder creates the scene's root objects in the world it is given.
class SceneRegistry {
public:
    using Builder = std::function<void(World&)>;

    void Register(std::string name, Builder builder);
    const Builder* Find(const std::string& name) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, Builder> builders_;
};

} // namespace zt
