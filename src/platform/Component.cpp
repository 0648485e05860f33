/*
 * Moves a component through its life and passes its timed calls and routines to the world's
 * scheduler. Each lifecycle step flips a flag through Turn and runs its hook only if the flag
 * changed, so repeated calls from the world or from SetEnabled do no harm. Named operations sit in
 * a small list that is searched by name and called by index.
 */
#include "platform/Component.h"

#include "platform/GameObject.h"
#include "platform/World.h"

namespace zt {

namespace {

// Sets a lifecycle flag; true when it changed, which is when the step's hook runs.
bool Turn(bool& flag, bool to) {
    // The flag changes before the hook runs, so a hook that leads back to the same step finds it
    // already taken.
    if (flag == to) {
        return false;
    }
    flag = to;
    return true;
}

} // namespace

World& Component::world() const {
    return owner_->world();
}

void Component::NoteHitChange() const {
    if (owner_ != nullptr) {
        owner_->world().NoteHitChange();
    }
}

void Component::MarkLayoutDirty() const {
    if (owner_ != nullptr) {
        owner_->MarkLayoutDirty();
    }
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // Stored before the checks below, so a component switched while its object is hidden keeps the
    // setting though no hook runs now.
    enabled_ = enabled;
    NoteHitChange(); // a graphic switched off takes no hits
    if ((kinds_ & (kind::kLayoutGroup | kind::kFitter)) != 0) {
        MarkLayoutDirty(); // a row or fitter switched on or off places things differently
    }
    // Without an Awake behind it, or with its object hidden, the component gets no OnEnable or
    // OnDisable from here.
    if (destroyed_ || owner_ == nullptr || !owner_->activeInHierarchy() || !awoken_) {
        return;
    }
    if (enabled) {
        RunEnable();
    } else {
        RunDisable();
    }
}

void Component::RunAwake() {
    if (Turn(awoken_, true)) {
        Awake();
    }
}

void Component::RunEnable() {
    if (Turn(enabledCalled_, true)) {
        OnEnable();
    }
}

void Component::RunDisable() {
    if (Turn(enabledCalled_, false)) {
        OnDisable();
    }
}

void Component::RunStart() {
    if (Turn(started_, true)) {
        Start();
    }
}

void Component::MarkDestroyed() {
    if (Turn(destroyed_, true)) {
        token_.End();
    }
}

void Component::RunDestroy() {
    // OnDisable comes before OnDestroy, and only if an OnEnable is still open. Clearing the awoken
    // flag then makes a second call do nothing, and a component that never awoke gets no
    // OnDestroy.
    RunDisable();
    if (Turn(awoken_, false)) {
        OnDestroy();
    }
}

void Component::StopFrames() {
    // The world is told only if the component had asked for frames and has an owner; the flag is
    // cleared either way.
    if (wantsFrames_ && owner_ != nullptr) {
        owner_->world().DropFromFrames(*this);
    }
    wantsFrames_ = false;
}

bool Component::IsActiveAndEnabled() const {
    return World::Live(*this);
}

std::uint64_t Component::Invoke(std::function<void()> fn, float seconds) {
    return world().scheduler().Invoke(ref(), std::move(fn), seconds);
}

std::uint64_t Component::StartRoutine(Routine routine) {
    if (!IsActiveAndEnabled()) {
        return 0; // a hidden object runs no routines
    }
    return world().scheduler().Start(ref(), std::move(routine));
}

void Component::StopRoutine(std::uint64_t id) {
    world().scheduler().Cancel(id);
}

void Component::StopAllRoutines() {
    world().scheduler().CancelRoutinesOwnedBy(this);
}

void Component::Expose(std::string name, std::function<void()> operation) {
    // A name exposed again is replaced in its own slot, and nothing is ever erased here, so an
    // index found earlier stays right.
    for (auto& [n, op] : operations_) {
        if (n == name) {
            op = std::move(operation);
            return;
        }
    }
    if (operations_.empty()) {
        operations_.reserve(4); // the scripts that expose any expose three to five
    }
    operations_.emplace_back(std::move(name), std::move(operation));
}

std::size_t Component::OperationIndex(std::string_view operation) const {
    for (std::size_t i = 0; i < operations_.size(); ++i) {
        if (operations_[i].first == operation) {
            return i;
        }
    }
    return kNoOperation;
}

void Component::CallOperation(std::size_t index) {
    // Running a copy also keeps the function alive if the call exposes new names and the list
    // reallocates. The index is not checked, so it must come from OperationIndex and not be
    // kNoOperation.
    auto call = operations_[index].second; // the operation may replace itself
    call();
}

bool Component::Receive(std::string_view operation) {
    const std::size_t at = OperationIndex(operation);
    if (at == kNoOperation) {
        return false;
    }
    CallOperation(at);
    return true;
}

bool Component::Exposes(std::string_view operation) const {
    return OperationIndex(operation) != kNoOperation;
}

} // namespace zt
