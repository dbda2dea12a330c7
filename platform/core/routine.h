// Routines: timed sequences written as C++20 coroutines. A function returning Routine may
// co_await NextFrame(), WaitSeconds(s) (scaled), WaitRealSeconds(s), WaitPhysicsStep(),
// WaitUntil(predicate), WaitWhile(predicate), another started routine's handle, or a Routine
// (started under the same owner and waited for). Routines are started by a Behaviour, which owns
// them; they run on the main thread only.
// Member-function coroutines may use `this`: the owner's destruction stops the routine first.
// Lambda coroutines must not capture by reference anything that ends before the routine does.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

class RoutineScheduler;
struct RoutineChildWait;

enum class RoutineWait : uint8_t { None, NextFrame, ScaledSeconds, RealSeconds, PhysicsStep, Condition, Routine };

// Names one started routine; stays valid (and reads as not running) after it ends.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routine {
public:
    struct promise_type;
    using CoHandle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        RoutineWait wait = RoutineWait::None;
        double waitUntil = 0;   // scaled or real seconds
        int64_t waitFrame = 0;  // frame count when the wait started
        std::function<bool()> condition;
        bool conditionWanted = true;  // WaitUntil: true, WaitWhile: false
        RoutineHandle awaited;
        bool failed = false;

        Routine get_return_object() { return Routine(CoHandle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        template <class Awaitable>
        decltype(auto) await_transform(Awaitable&& awaitable) {
            return std::forward<Awaitable>(awaitable);
        }
        RoutineChildWait await_transform(Routine&& child);
    };

    Routine() = default;
    explicit Routine(CoHandle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool Valid() const { return bool(handle_); }
    // Hands the coroutine over to the scheduler.
    CoHandle Release() { return std::exchange(handle_, {}); }

private:
    CoHandle handle_;
};

// co_await of a not yet started Routine: starts it and waits for its end.
struct RoutineChildWait {
    Routine child;
    RoutineHandle started;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle self);
    void await_resume() const noexcept {}
};

// --- awaitables -------------------------------------------------------------------------------

namespace routine_detail {
double ScaledNow(RoutineScheduler* s);
double RealNow(RoutineScheduler* s);
int64_t FrameNow(RoutineScheduler* s);
}  // namespace routine_detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const {
        auto& p = h.promise();
        p.wait = RoutineWait::NextFrame;
        p.waitFrame = routine_detail::FrameNow(p.scheduler);
    }
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    float seconds = 0;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const {
        auto& p = h.promise();
        p.wait = RoutineWait::ScaledSeconds;
        p.waitUntil = routine_detail::ScaledNow(p.scheduler) + seconds;
        p.waitFrame = routine_detail::FrameNow(p.scheduler);
    }
    void await_resume() const noexcept {}
};

struct WaitRealSeconds {
    float seconds = 0;
    explicit WaitRealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const {
        auto& p = h.promise();
        p.wait = RoutineWait::RealSeconds;
        p.waitUntil = routine_detail::RealNow(p.scheduler) + seconds;
        p.waitFrame = routine_detail::FrameNow(p.scheduler);
    }
    void await_resume() const noexcept {}
};

struct WaitPhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const { h.promise().wait = RoutineWait::PhysicsStep; }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Routine::CoHandle h) {
        auto& p = h.promise();
        p.wait = RoutineWait::Condition;
        p.condition = std::move(condition);
        p.conditionWanted = true;
    }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return !condition || !condition(); }
    void await_suspend(Routine::CoHandle h) {
        auto& p = h.promise();
        p.wait = RoutineWait::Condition;
        p.condition = std::move(condition);
        p.conditionWanted = false;
    }
    void await_resume() const noexcept {}
};

// co_await on a handle waits until that routine has ended (at once if it already has).
struct WaitRoutine {
    RoutineHandle target;
    bool await_ready() const noexcept { return !target; }
    void await_suspend(Routine::CoHandle h) const {
        h.promise().wait = RoutineWait::Routine;
        h.promise().awaited = target;
    }
    void await_resume() const noexcept {}
};
inline WaitRoutine operator co_await(RoutineHandle handle) { return WaitRoutine{handle}; }
