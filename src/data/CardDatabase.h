#pragma once

#include "data/MonsterCard.h"
#include "platform/Component.h"

#include <deque>

namespace zt {

// Holds the card table for the whole process. A deque keeps every record where it is, so the battle and the
// screens may hold references to the shared records.
class CardDatabase : public Component {
public:
    static inline Ref<CardDatabase> instanceCDB;

    std::deque<MonsterCard> cards;

    void Awake() override;
};

} // namespace zt
