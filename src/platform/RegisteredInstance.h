#pragma once

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/World.h"

namespace zt {

// The process-wide services register in a class-wide field when they come into being: the first stays alive
// across every scene load, a later copy (the first screen entered again) removes its object at once. True for
// the first.
template <class T> bool RegisterOrDiscard(Ref<T>& slot, T& self) {
    if (slot && !slot.Is(&self)) {
        self.world().Destroy(self.gameObject());
        return false;
    }
    slot = self.template RefAs<T>();
    self.world().DontDestroyOnLoad(self.gameObject());
    return true;
}

} // namespace zt
