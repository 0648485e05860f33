#pragma once

#include "platform/Ref.h"
#include "platform/Routine.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace zt {

class Component;
class Log;

// Delayed calls and routines, each owned by a component: they never run once their owner is destroyed.
class Scheduler {
public:
    explicit Scheduler(Log& log) : log_(log) {}

    double Now() const { return now_; }
    void SetNow(double t) { now_ = t; }
    std::uint64_t Frame() const { return frame_; }
    void BeginFrame(double now) {
        now_ = now;
        ++frame_;
    }

    std::uint64_t Invoke(Ref<Component> owner, std::function<void()> call, float delaySeconds);
    // Starts the routine at once; it runs until its first wait before this returns.
    std::uint64_t Start(Ref<Component> owner, Routine routine);
    void Cancel(std::uint64_t id);
    void CancelOwnedBy(const Component* owner);
    void CancelRoutinesOwnedBy(const Component* owner);
    bool IsRunning(std::uint64_t id) const;

    // Runs every delayed call and routine step that is due at the current time, then the next-frame waiters.
    void RunDue();
    // The earliest time at which a delayed call or routine wants to run; infinity when none.
    double NextDueTime() const;
    bool HasNextFrameWaiters() const;
    std::size_t PendingCount() const { return calls_.size() + routines_.size(); }

private:
    struct Call {
        std::uint64_t id;
        Ref<Component> owner;
        const Component* ownerKey;
        double due;
        std::function<void()> fn;
    };
    struct Running {
        std::uint64_t id;
        Ref<Component> owner;
        const Component* ownerKey;
        Routine routine;
    };

    void Resume(Running& r);
    bool OwnerAlive(const Ref<Component>& owner) const;

    Log& log_;
    double now_ = 0.0;
    std::uint64_t frame_ = 0;
    std::uint64_t nextId_ = 1;
    std::vector<Call> calls_;
    std::vector<Running> routines_;
};

} // namespace zt
