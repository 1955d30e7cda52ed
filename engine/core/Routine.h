#pragma once
// Timed routines as C++20 coroutines, started on a Behaviour:
//
//   Routine Blink() {
//       co_await WaitForSeconds(0.5f);      // scaled time: freezes while paused
//       co_await WaitForSecondsRealtime(1);  // real time: runs while paused
//       co_await NextFrame();
//       co_await WaitUntil([&] { return ready; });
//       co_await Fade();                     // a nested routine, run to its end
//   }
//   StartCoroutine(Blink());
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Behaviour;
class RoutineRecord;

enum class WaitKind { None, Frames, ScaledTime, RealTime, Until };

struct Routine {
    struct promise_type {
        RoutineRecord* record = nullptr;
        std::coroutine_handle<promise_type> parent;

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    // Awaiting a routine runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> awaiting) noexcept;
    void await_resume() noexcept {}

    Handle release() { return std::exchange(_handle, {}); }
    Handle handle() const { return _handle; }

private:
    Handle _handle;
};

/// Book-keeping for one started routine; owned by the runtime.
class RoutineRecord {
public:
    uint64_t id = 0;
    Behaviour* owner = nullptr;
    Routine::Handle root;
    Routine::Handle leaf;  // the innermost routine, the one that is waiting
    WaitKind wait = WaitKind::None;
    double until = 0;      // time for timed waits
    long long frame = 0;   // frame for NextFrame
    std::function<bool()> predicate;
    bool running = false;
    bool stopped = false;
    bool done = false;

    /// Resumes the innermost routine; afterwards the record is done, stopped or waiting again.
    void Resume();
};

struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resumes in the routine phase of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resumes in the first routine phase where pred() is true (checked from the next frame).
struct WaitUntil {
    std::function<bool()> pred;
    explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

template <class P>
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<P> awaiting) noexcept {
    static_assert(std::is_same_v<P, promise_type>, "routines can only be awaited from routines");
    auto& child = _handle.promise();
    child.parent = awaiting;
    child.record = awaiting.promise().record;
    child.record->leaf = _handle;
    return _handle;
}

}  // namespace engine
