#include "data/SkillDatabase.h"

#include "platform/RegisteredInstance.h"

namespace zt {

void SkillDatabase::Awake() {
    RegisterOrDiscard(instanceSDB, *this);
}

const Skill* SkillDatabase::Find(int skillID) const {
    for (const Skill& s : skills) {
        if (s.skillID == skillID) {
            return &s;
        }
    }
    return nullptr;
}

} // namespace zt
