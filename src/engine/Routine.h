#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace zv::engine {

class Operation;

// What a suspended routine waits for. Set by the awaitables, read by the scheduler.
struct RoutineWait {
    enum class Kind { None, NextFrame, ScaledSeconds, RealSeconds, Until, FixedStep, EndOfFrame, Operation, Routine };
    Kind kind = Kind::None;
    double until = 0;           // scaled or real time at which the wait is over
    std::int64_t frame = 0;     // earliest frame to resume on
    std::unique_ptr<std::function<bool()>> predicate;
    std::weak_ptr<Operation> operation;
    std::uint64_t routineId = 0;
};

// A resumable timed routine: a coroutine owned by the component that started it.
// Write routines as member functions (never lambdas), each co_await a statement of its own.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::uint64_t id = 0;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Gives the coroutine frame to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

// Names a started routine; awaiting it waits until that routine has ended.
struct RoutineHandle {
    std::uint64_t id = 0;
    bool Valid() const { return id != 0; }
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Awaitables: small and trivially destructible.
struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitRealSeconds {
    float seconds;
    explicit WaitRealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Checked once per frame from the next frame on; the predicate is moved into the routine's state.
struct WaitUntilAwaitable {
    std::function<bool()>* predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
WaitUntilAwaitable WaitUntil(std::function<bool()> predicate);
WaitUntilAwaitable WaitWhile(std::function<bool()> predicate);

// Waits until an operation (scene load, HTTP request, ...) is done.
struct WaitOperationAwaitable {
    Operation* operation;
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
WaitOperationAwaitable Wait(const std::shared_ptr<Operation>& op);
WaitOperationAwaitable Wait(Operation& op);

// Something that finishes later on the main thread.
class Operation : public std::enable_shared_from_this<Operation> {
public:
    virtual ~Operation() = default;
    virtual bool IsDone() const = 0;
};

} // namespace zv::engine
