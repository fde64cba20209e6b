#pragma once
// Timed routines: C++20 coroutines owned by a component. A routine runs synchronously up to its first
// wait when started, then resumes in the frame's routine phase once its wait is over.
//
//   TimedRoutine Intro() {
//       Fade();
//       co_await WaitSeconds(2);   // game time: stands still while the time scale is 0
//       ShowPanel();
//       co_await NextFrame();
//   }
//   StartRoutine(Intro());
//
// Deactivating or destroying the owner ends the routine; a missing reference ends it at that step.
#include <coroutine>
#include <exception>
#include <utility>

namespace ws {

class Component;
class World;

struct RoutineState {
    World* world = nullptr;   // the world it was started on: its game time is the one waited on
    double resumeAt = 0;      // game time (or real time, see `unscaled`) at which a seconds-wait is over
    bool unscaled = false;    // the wait counts real time: it runs on behind a cover or at time scale 0
    long long resumeFrame = 0;  // frame at which a frame-wait is over
    bool started = false;     // set once StartRoutine has taken the routine over
    std::exception_ptr error;
};

class TimedRoutine {
public:
    struct promise_type {
        RoutineState state;
        TimedRoutine get_return_object() { return TimedRoutine{Handle::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { state.error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    TimedRoutine() = default;
    explicit TimedRoutine(Handle h) : h_(h) {}
    TimedRoutine(TimedRoutine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    TimedRoutine& operator=(TimedRoutine&& o) noexcept {
        if (this != &o) { Destroy(); h_ = std::exchange(o.h_, {}); }
        return *this;
    }
    ~TimedRoutine() { Destroy(); }

    Handle Release() { return std::exchange(h_, {}); }
    bool Valid() const { return static_cast<bool>(h_); }

private:
    void Destroy() { if (h_) h_.destroy(); h_ = {}; }
    Handle h_;
};

// Identifies a started routine so its owner can stop it.
struct RoutineId {
    unsigned long long value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

namespace routine_detail {
double GameTime(const World* world);
double RealTime(const World* world);
long long Frame(const World* world);
}  // namespace routine_detail

// Wait a number of seconds of game time.
struct WaitSeconds {
    // A constructor, not an aggregate: `WaitSeconds(0.5f)` then builds with every compiler.
    constexpr WaitSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedRoutine::Handle h) const noexcept {
        RoutineState& s = h.promise().state;
        s.resumeAt = routine_detail::GameTime(s.world) + seconds;
        s.resumeFrame = routine_detail::Frame(s.world) + 1;
        s.unscaled = false;
    }
    void await_resume() const noexcept {}
};

// Wait a number of seconds of real (unscaled) time: for what the screen does around the level (a
// button's click before a scene change, a panel's own timing), which goes on behind a cover.
struct WaitRealSeconds {
    constexpr WaitRealSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedRoutine::Handle h) const noexcept {
        RoutineState& s = h.promise().state;
        s.resumeAt = routine_detail::RealTime(s.world) + seconds;
        s.resumeFrame = routine_detail::Frame(s.world) + 1;
        s.unscaled = true;
    }
    void await_resume() const noexcept {}
};

// Wait until the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedRoutine::Handle h) const noexcept {
        RoutineState& s = h.promise().state;
        s.resumeAt = routine_detail::GameTime(s.world);
        s.resumeFrame = routine_detail::Frame(s.world) + 1;
        s.unscaled = false;
    }
    void await_resume() const noexcept {}
};

}  // namespace ws
