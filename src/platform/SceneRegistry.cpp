/*
 * Keeps scene builders in a map ordered by name, so Names lists them sorted.
 */
#include "platform/SceneRegistry.h"

namespace zt {

void SceneRegistry::Register(std::string name, Builder builder) {
    // Registering a name again replaces its builder, also for pointers Find returned earlier.
    builders_[std::move(name)] = std::move(builder);
}

const SceneRegistry::Builder* SceneRegistry::Find(const std::string& name) const {
    const auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : &it->second;
}

std::vector<std::string> SceneRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : builders_) {
        names.push_back(name);
    }
    return names;
}

} // namespace zt
