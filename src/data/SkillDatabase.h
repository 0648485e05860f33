#pragma once

#include "data/Skill.h"
#include "platform/Component.h"

#include <cstddef>
#include <deque>
#include <vector>

namespace zt {

// Holds the skill table for the whole process.
class SkillDatabase : public Component {
public:
    static inline Ref<SkillDatabase> instanceSDB;

    std::deque<Skill> skills;

    void Awake() override;
    // The first record with this id (ids equal positions in the shipped table); nullptr when there is none.
    const Skill* Find(int skillID) const;

private:
    // The bots look skills up for every card they weigh, many thousand times a run: the first position of
    // each id, made again whenever the table has grown (rows are only ever appended, as the reader loads).
    // Positions rather than addresses, checked at every use, so a table emptied and filled again is never
    // read through a stale entry.
    void Index() const;
    mutable std::vector<int> firstAt_; // position + 1 by id; 0 for an id no row has
    mutable std::size_t indexedRows_ = 0;
};

} // namespace zt
