/*
 * Registers the monster table as the process-wide instance, discarding a later duplicate.
 */
#include "data/MonsterDatabase.h"

#include "platform/RegisteredInstance.h"

namespace zt {

void MonsterDatabase::Awake() {
    RegisterOrDiscard(instanceMDB, *this);
}

} // namespace zt
