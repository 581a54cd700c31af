#pragma once
// Resumable routines: C++20 coroutines owned by a component. A routine runs at once up to
// its first wait, inside the call that starts it; the engine resumes it on later frames.
// It ends with its owner: destroying the owner destroys the suspended coroutine.
//
//   Routine Scene_X::Blink() { hide(); co_await waitSeconds(0.1); show(); }
//   startRoutine(Blink());
#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

struct RoutineWait {
    double seconds = 0;  // game time; 0 resumes on the next frame
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    bool done() const { return !handle_ || handle_.done(); }
    double waitSeconds() const { return handle_ ? handle_.promise().wait.seconds : 0; }
    void resume() {
        if (!done()) handle_.resume();
    }

private:
    void reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

struct WaitAwaiter {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait.seconds = seconds; }
    void await_resume() const noexcept {}
};

inline WaitAwaiter waitSeconds(double seconds) { return WaitAwaiter{seconds < 0 ? 0 : seconds}; }
inline WaitAwaiter nextFrame() { return WaitAwaiter{0}; }

}  // namespace engine
