/*
 * Implements the awaitables and the scheduler that drives coroutine routines. Awaiting one writes
 * a RoutineWait into the coroutine's promise; ResumeRoutines later walks the entries for one
 * phase, tests each wait and resumes those that are ready. A routine's frame is destroyed when it
 * ends or is stopped, but its entry stays listed as finished until it can be erased without
 * disturbing a walk. Other routines refer to it by id, so they never hold its handle.
 */
#include "engine/Routine.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/EngineInternal.h"
#include "engine/Log.h"

namespace zv::engine {

namespace {
TimeState& Now() { return Engine::Current().TimeData(); }
// Inside a fixed step the wait is counted from the fixed clock.
double ScaledNow() {
    auto& t = Now();
    return t.inFixedStep ? t.fixedTime : t.time;
}
// Replaces the whole wait so that no predicate, operation or id survives from the previous one.
// With frameCount 10, a wait set during a frame gets 11, and one set between frames gets 10.
RoutineWait& Reset(Routine::Handle h, RoutineWait::Kind kind) {
    auto& w = h.promise().wait;
    w = RoutineWait{};
    w.kind = kind;
    // Between frames the next frame to run already counts as "next".
    w.frame = Now().frameCount + (Now().inFrame ? 1 : 0);
    return w;
}
} // namespace

// Rethrows to learn the exception's type, logs it and lets nothing out. The coroutine then reaches
// its final suspend point, where ResumeRoutine sees it as done and frees it.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(std::string("Routine failed: ") + e.what());
    } catch (...) {
        Log::Exception("Routine failed");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        // Emptied so that the source's destructor does not destroy the same frame again.
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    // Does nothing after Release, which has handed the frame to the scheduler.
    if (handle_) handle_.destroy();
}

bool RoutineHandle::await_ready() const noexcept {
    // Without an engine, or when the routine has already ended, the awaiting coroutine goes on
    // without suspending.
    return !Engine::HasCurrent() || Engine::Current().Internal().RoutineFinished(id);
}
void RoutineHandle::await_suspend(Routine::Handle h) const noexcept {
    Reset(h, RoutineWait::Kind::Routine).routineId = id;
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    // The time runs from the co_await, not from the construction of WaitSeconds. Zero seconds
    // still waits for the next frame, because the scheduler checks the frame first.
    Reset(h, RoutineWait::Kind::ScaledSeconds).until = ScaledNow() + seconds;
}
void WaitRealSeconds::await_suspend(Routine::Handle h) const noexcept {
    Reset(h, RoutineWait::Kind::RealSeconds).until = Engine::Current().GetClock().RealSeconds() + seconds;
}
void NextFrame::await_suspend(Routine::Handle h) const noexcept { Reset(h, RoutineWait::Kind::NextFrame); }
void WaitFixedStep::await_suspend(Routine::Handle h) const noexcept {
    // Here frame holds a fixed step number instead: awaited at step 7, it is ready from step 8.
    Reset(h, RoutineWait::Kind::FixedStep).frame = Now().fixedStepCount + 1;
}
void WaitEndOfFrame::await_suspend(Routine::Handle h) const noexcept {
    // Overrides the default so that the end of the current frame already counts.
    Reset(h, RoutineWait::Kind::EndOfFrame).frame = Now().frameCount;
}

WaitUntilAwaitable WaitUntil(std::function<bool()> predicate) {
    // The raw pointer keeps the awaitable trivially destructible. Ownership passes to the wait in
    // await_suspend, so the result must be awaited exactly once.
    return {new std::function<bool()>(std::move(predicate))};
}
WaitUntilAwaitable WaitWhile(std::function<bool()> predicate) {
    // Negates the condition, so the scheduler needs just one predicate kind.
    return {new std::function<bool()>([p = std::move(predicate)] { return !p(); })};
}
void WaitUntilAwaitable::await_suspend(Routine::Handle h) const noexcept {
    Reset(h, RoutineWait::Kind::Until).predicate.reset(predicate);
}

bool WaitOperationAwaitable::await_ready() const noexcept { return !operation || operation->IsDone(); }
void WaitOperationAwaitable::await_suspend(Routine::Handle h) const noexcept {
    // Held weakly, so waiting does not keep the operation alive. It must be owned by a shared_ptr;
    // otherwise the weak pointer is empty and the wait counts as over.
    Reset(h, RoutineWait::Kind::Operation).operation = operation->weak_from_this();
}
WaitOperationAwaitable Wait(const std::shared_ptr<Operation>& op) { return {op.get()}; }
WaitOperationAwaitable Wait(Operation& op) { return {&op}; }

// ---- scheduler ----

void Engine::Impl::ResumeRoutine(const std::shared_ptr<RoutineEntry>& entry) {
    // Resuming one routine can lead to another being resumed inside it, so the outer one is
    // restored afterwards.
    RoutineEntry* previous = runningRoutine;
    runningRoutine = entry.get();
    entry->running = true;
    entry->handle.resume();
    entry->running = false;
    runningRoutine = previous;
    // A stop requested while the routine ran takes effect here, once it has suspended and may be
    // destroyed.
    if (entry->handle.done() || entry->stopped) {
        entry->handle.destroy();
        entry->handle = {};
        entry->finished = true;
    }
}

void Engine::Impl::ResumeRoutines(RoutineWait::Kind phase) {
    // The routines there when the walk began, by place: while any walk goes on, routines started
    // meanwhile only join at the end and finished ones stay (they read as finished everywhere),
    // so the hundred or so entries are not copied for every walk.
    ++resumingRoutines;
    const std::size_t count = routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry* e = routines[i].get();
        if (e->finished || e->stopped || e->running) continue;
        // The owning component is gone, so its routine must not run again.
        if (!e->ownerRef) {
            StopRoutine(e->id);
            continue;
        }
        RoutineWait& w = e->handle.promise().wait;
        bool ready = false;
        // Fixed-step and end-of-frame walks resume just their own kind; the remaining kinds are
        // tested in the ordinary walk.
        if (phase == RoutineWait::Kind::FixedStep) {
            ready = w.kind == RoutineWait::Kind::FixedStep && time.fixedStepCount >= w.frame;
        } else if (phase == RoutineWait::Kind::EndOfFrame) {
            ready = w.kind == RoutineWait::Kind::EndOfFrame && time.frameCount >= w.frame;
        } else if (time.frameCount >= w.frame) {
            switch (w.kind) {
            case RoutineWait::Kind::None:
            case RoutineWait::Kind::NextFrame: ready = true; break;
            case RoutineWait::Kind::ScaledSeconds: ready = time.time >= w.until; break;
            case RoutineWait::Kind::RealSeconds: ready = clock->RealSeconds() >= w.until; break;
            case RoutineWait::Kind::Until:
                try {
                    ready = !w.predicate || (*w.predicate)();
                } catch (const std::exception& ex) {
                    Log::Exception(std::string("Routine condition failed: ") + ex.what());
                    // A throwing condition ends its routine, since it would otherwise be tested
                    // and logged again every frame.
                    StopRoutine(e->id);
                }
                break;
            case RoutineWait::Kind::Operation: {
                auto op = w.operation.lock();
                // An operation that no longer exists counts as done, so its waiter is not left
                // hanging.
                ready = !op || op->IsDone();
                break;
            }
            case RoutineWait::Kind::Routine: ready = RoutineFinished(w.routineId); break;
            default: break;
            }
        }
        // Held apart from its place, which a routine started while it runs may move.
        if (ready && !e->finished && !e->stopped) ResumeRoutine(std::shared_ptr<RoutineEntry>(routines[i]));
    }
    // Erasing shifts positions, so it waits until the outermost walk has ended.
    if (--resumingRoutines == 0)
        std::erase_if(routines, [](const std::shared_ptr<RoutineEntry>& e) { return e->finished; });
}

void Engine::Impl::StopRoutine(std::uint64_t id) {
    for (auto& e : routines) {
        if (e->id != id || e->finished) continue;
        // Destroying a coroutine that is not suspended is undefined behaviour, so a running one is
        // only marked and ResumeRoutine frees it. A suspended one is destroyed at once, which runs
        // the destructors of its locals.
        if (e->running) {
            e->stopped = true;
        } else {
            e->handle.destroy();
            e->handle = {};
            e->finished = true;
        }
    }
}

void Engine::Impl::StopRoutinesOf(Component* owner) {
    // Deactivating an object asks this of every component it has, and most own no routine.
    if (!owner->startedRoutine_) return;
    // Stopping may change the list, so the owner's routines are noted by id first: only its few,
    // not a copy of every routine.
    std::vector<std::uint64_t> owned;
    for (const auto& e : routines)
        if (e->owner == owner) owned.push_back(e->id);
    for (std::uint64_t id : owned) StopRoutine(id);
}

bool Engine::Impl::RoutineFinished(std::uint64_t id) const {
    for (auto& e : routines)
        if (e->id == id) return e->finished || e->stopped;
    // Ended entries are erased, so an id not in the list reads as finished.
    return true;
}

void Engine::Impl::DestroyAllRoutines() {
    for (auto& e : routines)
        if (!e->finished && !e->running && e->handle) {
            e->handle.destroy();
            e->handle = {};
            e->finished = true;
        }
    std::erase_if(routines, [](const std::shared_ptr<RoutineEntry>& e) { return e->finished; });
}

} // namespace zv::engine
