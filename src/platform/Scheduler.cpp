/*
 * Runs delayed calls and coroutine routines against a clock that is set from outside, and drops
 * those whose owner is gone. Invoke and Start queue work under ids from one shared counter, and
 * RunDue executes what is due: first the calls in time order, then one step of each waiting
 * routine. Cancelling erases calls at once but only clears a routine's owner, and the end of
 * RunDue removes such entries together with finished routines.
 */
#include "platform/Scheduler.h"

#include "platform/Component.h"
#include "platform/Log.h"

#include <algorithm>
#include <exception>

namespace zt {

bool Scheduler::OwnerAlive(const Ref<Component>& owner) const {
    // An owner reference cleared by a cancel fails this test just as a destroyed owner does, so
    // both stop the work the same way.
    return static_cast<bool>(owner);
}

std::uint64_t Scheduler::Invoke(Ref<Component> owner, std::function<void()> call, float delaySeconds) {
    const std::uint64_t id = nextId_++;
    // The raw pointer is taken before the reference is moved into the entry. It serves only for
    // comparison in the cancel functions.
    Component* key = owner.Get();
    if (key != nullptr) {
        key->scheduled_ = true;
    }
    calls_.push_back({id, std::move(owner), key, now_ + double(delaySeconds), std::move(call)});
    return id;
}

std::uint64_t Scheduler::Start(Ref<Component> owner, Routine routine) {
    if (!routine.Valid()) {
        // Ids start at 1, so 0 can stand for a routine that was not started.
        return 0;
    }
    const std::uint64_t id = nextId_++;
    // Must be set before the first resume, which happens below.
    routine.handle().promise().scheduler = this;
    Component* key = owner.Get();
    if (key != nullptr) {
        key->scheduled_ = true;
    }
    routines_.push_back({id, std::move(owner), key, std::move(routine)});
    // Run up to the first wait now, as a routine started inside an operation is expected to.
    Resume(routines_.back());
    return id;
}

void Scheduler::Resume(Running& r) {
    // The handle is copied out because the resumed routine may start another one, which can
    // reallocate routines_ and leave r dangling. After the resume only h is used.
    auto h = r.routine.handle();
    h.promise().wait = {};
    h.resume();
    if (h.promise().error) {
        // The stored exception is rethrown here just to read its message. It ends in the log, so
        // one failing routine does not keep the others from their step.
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& e) {
            log_.Error(std::string("routine failed: ") + e.what());
        } catch (...) {
            log_.Error("routine failed");
        }
        h.promise().error = nullptr;
    }
}

void Scheduler::Cancel(std::uint64_t id) {
    std::erase_if(calls_, [id](const Call& c) { return c.id == id; });
    for (auto& r : routines_) {
        if (r.id == id) {
            r.owner = nullptr; // collected at the next run; the handle may be the one running now
        }
    }
}

void Scheduler::CancelOwnedBy(const Component* owner) {
    // A component that never scheduled anything has no entries, so the scan of both lists is
    // skipped.
    if (owner != nullptr && !owner->scheduled_) {
        return;
    }
    std::erase_if(calls_, [owner](const Call& c) { return c.ownerKey == owner; });
    CancelRoutinesOwnedBy(owner);
}

void Scheduler::CancelRoutinesOwnedBy(const Component* owner) {
    if (owner != nullptr && !owner->scheduled_) {
        return;
    }
    for (auto& r : routines_) {
        if (r.ownerKey == owner) {
            r.owner = nullptr;
        }
    }
}

bool Scheduler::IsRunning(std::uint64_t id) const {
    for (const auto& c : calls_) {
        if (c.id == id) {
            return true;
        }
    }
    for (const auto& r : routines_) {
        // A cancelled or finished routine can still sit in the list until the next RunDue, so
        // being found is not enough.
        if (r.id == id && r.owner && !r.routine.Done()) {
            return true;
        }
    }
    return false;
}

void Scheduler::RunDue() {
    // Delayed calls, earliest first; a call scheduled by a call runs in a later pass if it is due already.
    for (;;) {
        // The search starts over after each call, since a call may add or cancel others. Equal due
        // times run in the order of their ids, that is, in the order of scheduling.
        auto it = std::min_element(calls_.begin(), calls_.end(), [](const Call& a, const Call& b) {
            return a.due < b.due || (a.due == b.due && a.id < b.id);
        });
        if (it == calls_.end() || it->due > now_ + 1e-9) {
            break;
        }
        // Moved out and erased before it runs: the call may change calls_, which would invalidate
        // the iterator. It also means IsRunning is already false for a call while it executes.
        Call call = std::move(*it);
        calls_.erase(it);
        if (OwnerAlive(call.owner)) {
            call.fn();
        }
    }
    // Routine steps: resume each routine whose wait is over. Routines started meanwhile wait for the next
    // pass.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
        Running& r = routines_[i];
        if (!OwnerAlive(r.owner) || r.routine.Done()) {
            continue;
        }
        const RoutineWait& w = r.routine.handle().promise().wait;
        // A next-frame wait that holds frame 5 is due once frame_ is 6, however often RunDue runs
        // within frame 5. The small tolerance lets a timed wait run despite rounding in the sums
        // of doubles.
        const bool due = (w.kind == RoutineWait::Kind::NextFrame && w.frame < frame_) ||
                         (w.kind == RoutineWait::Kind::Seconds && w.wakeTime <= now_ + 1e-9);
        if (due) {
            Resume(r); // may grow routines_: r is not used afterwards
        }
    }
    std::erase_if(routines_, [](const Running& r) { return !r.owner || r.routine.Done(); });
}

double Scheduler::NextDueTime() const {
    double next = std::numeric_limits<double>::infinity();
    for (const auto& c : calls_) {
        if (c.owner) {
            next = std::min(next, c.due);
        }
    }
    for (const auto& r : routines_) {
        if (!r.owner || r.routine.Done()) {
            continue;
        }
        const RoutineWait& w = r.routine.handle().promise().wait;
        if (w.kind == RoutineWait::Kind::Seconds) {
            next = std::min(next, w.wakeTime);
        } else if (w.kind == RoutineWait::Kind::NextFrame) {
            // A next-frame waiter counts as due now, while an overdue call or timed wait can still
            // give an earlier time.
            next = std::min(next, now_);
        }
    }
    return next;
}

bool Scheduler::HasNextFrameWaiters() const {
    for (const auto& r : routines_) {
        if (r.owner && !r.routine.Done() &&
            r.routine.handle().promise().wait.kind == RoutineWait::Kind::NextFrame) {
            return true;
        }
    }
    return false;
}

} // namespace zt
