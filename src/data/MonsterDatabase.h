#pragma once

#include "data/Monster.h"
#include "platform/Component.h"

#include <deque>

namespace zt {

// Holds the monster table for the whole process.
class MonsterDatabase : public Component {
public:
    static inline Ref<MonsterDatabase> instanceMDB;

    std::deque<Monster> monsters;

    void Awake() override;
};

} // namespace zt
