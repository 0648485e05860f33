/*
 * Answers from a held reference, else searches by path; Visible() may trigger that search too.
 */
#include "autoplay/WatchedObject.h"

#include "platform/GameObject.h"
#include "platform/headless/UiDriver.h"

namespace zt {

GameObject* WatchedObject::Get() {
    if (GameObject* o = found_.Get(); o != nullptr && !o->destroyed()) {
        return o;
    }
    GameObject* o = driver_.Find(path_);
    // A miss leaves an empty Ref, so the next call searches again.
    found_ = o != nullptr ? o->ref() : Ref<GameObject>();
    return o;
}

bool WatchedObject::Visible() {
    const GameObject* o = Get();
    return o != nullptr && IsShown(*o);
}

} // namespace zt
