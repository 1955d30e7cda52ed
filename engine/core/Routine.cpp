/*
 * Connects coroutine suspension to the record that the runtime polls: each awaiter stores a wait
 * kind and its due point there, and Resume continues the innermost routine.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace engine {

// A finished child hands control straight back to its parent within the same resume; only the end
// of the root marks the record done.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.parent) {
        p.record->leaf = p.parent;
        return p.parent;
    }
    p.record->done = true;
    return std::noop_coroutine();
}

void RoutineRecord::Resume() {
    // Cleared before resuming, because the next co_await writes its new wait during leaf.resume().
    wait = WaitKind::None;
    predicate = nullptr;
    running = true;
    leaf.resume();
    running = false;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    RoutineRecord* r = h.promise().record;
    r->wait = WaitKind::ScaledTime;
    r->until = Time::time + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    RoutineRecord* r = h.promise().record;
    r->wait = WaitKind::RealTime;
    r->until = Time::unscaledTime + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const {
    RoutineRecord* r = h.promise().record;
    r->wait = WaitKind::Frames;
    r->frame = Time::frameCount + 1;
}

void WaitUntil::await_suspend(Routine::Handle h) {
    RoutineRecord* r = h.promise().record;
    r->wait = WaitKind::Until;
    r->frame = Time::frameCount + 1;
    r->predicate = std::move(pred);
}

}  // namespace engine
