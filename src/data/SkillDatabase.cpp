#include "data/SkillDatabase.h"

#include "platform/RegisteredInstance.h"

#include <algorithm>

namespace zt {

void SkillDatabase::Awake() {
    RegisterOrDiscard(instanceSDB, *this);
}

void SkillDatabase::Index() const {
    indexedRows_ = skills.size();
    // Ids far past the table's size (a broken row) are left to the plain search rather than indexed.
    const std::size_t limit = 4 * skills.size() + 64;
    std::size_t span = 0;
    for (const Skill& s : skills) {
        if (s.skillID >= 0 && std::size_t(s.skillID) < limit) {
            span = std::max(span, std::size_t(s.skillID) + 1);
        }
    }
    firstAt_.assign(span, 0);
    for (std::size_t at = 0; at < skills.size(); ++at) {
        const int id = skills[at].skillID;
        if (id >= 0 && std::size_t(id) < span && firstAt_[std::size_t(id)] == 0) {
            firstAt_[std::size_t(id)] = int(at) + 1;
        }
    }
}

const Skill* SkillDatabase::Find(int skillID) const {
    if (indexedRows_ != skills.size()) {
        Index();
    }
    if (skillID >= 0 && std::size_t(skillID) < firstAt_.size()) {
        if (const int at = firstAt_[std::size_t(skillID)]; at != 0) {
            const Skill& s = skills[std::size_t(at - 1)];
            if (s.skillID == skillID) {
                return &s;
            }
            Index(); // a row changed its id in place: look again the slow way
        }
    }
    // Misses are rare (a card whose skill the table lacks) and looked for row by row, so a row that took an
    // id in place is still found.
    for (const Skill& s : skills) {
        if (s.skillID == skillID) {
            return &s;
        }
    }
    return nullptr;
}

} // namespace zt
