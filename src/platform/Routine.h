#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace zt {

class Scheduler;

// How a suspended routine wants to be woken.
struct RoutineWait {
    enum class Kind { None, Seconds, NextFrame } kind = Kind::None;
    double wakeTime = 0.0;
    std::uint64_t frame = 0; // the frame in which the wait began
};

// A coroutine that runs across frames: `co_await Seconds(0.1f)` or `co_await NextFrame()`.
// It starts suspended; the scheduler resumes it when it is started and whenever its wait is over.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Scheduler* scheduler = nullptr;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }

private:
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = nullptr;
        }
    }
    Handle handle_;
};

// Waits the given number of seconds of the frame clock.
struct Seconds {
    explicit Seconds(float s) : seconds(s) {} // clang 14 has no parenthesised aggregate initialisation
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

} // namespace zt
