/*
 * Each wait only records its wake condition in the suspended coroutine's promise; resuming is left
 * to the scheduler.
 */
#include "platform/Routine.h"

#include "platform/Scheduler.h"

namespace zt {

void Seconds::await_suspend(Routine::Handle h) const noexcept {
    const double now = h.promise().scheduler != nullptr ? h.promise().scheduler->Now() : 0.0;
    // The deadline is absolute: 0.5 seconds awaited at 12.0 gives 12.5.
    h.promise().wait = {RoutineWait::Kind::Seconds, now + double(seconds), 0};
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    const std::uint64_t frame = h.promise().scheduler != nullptr ? h.promise().scheduler->Frame() : 0;
    // Stores the current frame, not the one to wake in.
    h.promise().wait = {RoutineWait::Kind::NextFrame, 0.0, frame};
}

} // namespace zt
