#pragma once

#include "data/Skill.h"
#include "platform/Component.h"

#include <deque>

namespace zt {

// Holds the skill table for the whole process.
class SkillDatabase : public Component {
public:
    static inline Ref<SkillDatabase> instanceSDB;

    std::deque<Skill> skills;

    void Awake() override;
    // The first record with this id (ids equal positions in the shipped table); nullptr when there is none.
    const Skill* Find(int skillID) const;
};

} // namespace zt
