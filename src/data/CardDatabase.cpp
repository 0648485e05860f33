/*
 * Offers the card table as the shared instance when it awakes.
 */
#include "data/CardDatabase.h"

#include "platform/RegisteredInstance.h"

namespace zt {

void CardDatabase::Awake() {
    RegisterOrDiscard(instanceCDB, *this);
}

} // namespace zt
