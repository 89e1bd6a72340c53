/*
 * Runs the frame loop and the life cycle of scene objects and their components. RunFrame advances
 * the time state, then drives fixed steps, Start and Update, routines, scene loads and delivered
 * work, LateUpdate and the end of the frame, in that order. A component is attached, awoken,
 * enabled and started, and only then joins the lists walked for its per-frame callbacks. Destroy
 * merely marks and queues; the end of the frame runs the last callbacks and frees the memory.
 * Callbacks may re-enter nearly any of this, so flags are set before calls, queues are moved out
 * before they are run, and lists keep their indexes while a walk is on.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <map>

#include "engine/EngineInternal.h"
#include "engine/Input.h"
#include "engine/Log.h"

namespace zv::engine {

namespace {
// The engine built last, until it is destroyed; the free functions below act on it.
Engine* current = nullptr;

std::vector<std::function<void()>>& ResetHooks() {
    // Built on first use, so a hook can be added from another file's static initializer.
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

// Holds Refs rather than pointers, because a callback run from the copy may destroy a component
// that comes later in it.
std::vector<Ref<Component>> Snapshot(const std::vector<Component*>& components) {
    std::vector<Ref<Component>> out;
    out.reserve(components.size());
    for (auto* c : components)
        if (c) out.emplace_back(c);
    return out;
}

// Lists a parent before its children, and children in sibling order; the callbacks of destruction
// run in this order.
void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.GetTransform().Children()) CollectSubtree(child->GetGameObject(), out);
}
} // namespace

void LogCallbackFailure(const Component& c, const char* what) {
    try {
        // Rethrows the exception being handled to learn its type, so this may be called only from
        // inside a catch block; elsewhere a bare throw ends the process.
        throw;
    } catch (const std::exception& e) {
        Log::Exception(std::string(what) + " of '" + c.Name() + "' failed: " + e.what());
    } catch (...) {
        Log::Exception(std::string(what) + " of '" + c.Name() + "' failed");
    }
}

Engine::Engine(std::unique_ptr<Clock> clock) : impl_(std::make_unique<Impl>()) {
    if (!clock) {
        auto manual = std::make_unique<ManualClock>();
        impl_->manual = manual.get();
        clock = std::move(manual);
    } else {
        // Stays null for any other kind of clock, and GetManualClock then returns null.
        impl_->manual = dynamic_cast<ManualClock*>(clock.get());
    }
    impl_->clock = std::move(clock);
    // Set before the hooks and the first CreateObject, so that code they reach can already use
    // Current. The hooks run while the engine has no scene yet.
    current = this;
    for (auto& hook : ResetHooks()) hook();

    impl_->persistent = std::make_unique<Scene>();
    impl_->persistent->name_ = "DontDestroyOnLoad";
    impl_->persistent->handle_ = -1;
    impl_->persistent->loaded_ = true;
    impl_->templateStore = std::make_unique<Scene>();
    impl_->templateStore->name_ = "Templates";
    impl_->templateStore->handle_ = -2;
    // Names its scene explicitly, since there is no active scene yet to fall back on. The holder
    // is inactive, so what is put under it is not active in the hierarchy and gets no Awake.
    impl_->templateHolder = &CreateObject("Templates", impl_->templateStore.get());
    impl_->templateHolder->SetActive(false);

    // The process starts in an empty untitled scene until the first load.
    auto first = std::make_unique<Scene>();
    first->handle_ = impl_->nextSceneHandle++;
    first->loaded_ = true;
    impl_->active = first.get();
    impl_->scenes.push_back(std::move(first));
}

Engine::~Engine() {
    impl_->DestroyAllRoutines();
    // An OnDestroy may create new objects, so the roots are collected again after each pass. The
    // limit of four keeps callbacks that create something each time from looping forever; what is
    // left after it, and the templates, go with the lists below.
    for (int pass = 0; pass < 4; ++pass) {
        std::vector<SceneObject*> roots;
        for (auto& o : impl_->objects.items)
            if (o && !o->GetTransform().Parent() && o->GetScene() != impl_->templateStore.get()) roots.push_back(o.get());
        if (roots.empty()) break;
        for (auto* r : roots) DestroyNow(*r);
        impl_->DestroyAllRoutines();
    }
    impl_->objects.Clear();
    impl_->components.Clear();
    impl_->fixedUpdates.Clear();
    impl_->updates.Clear();
    impl_->lateUpdates.Clear();
    impl_->unstarted.Clear();
    impl_->unstartedAdded = false;
    impl_->justStarted.clear();
    impl_->physics.reset();
    // A newer engine may have taken the place already, and must keep it.
    if (current == this) current = nullptr;
}

// Needs a living engine; HasCurrent tells whether there is one.
Engine& Engine::Current() { return *current; }
bool Engine::HasCurrent() { return current != nullptr; }
// A hook stays for the rest of the process and runs in the constructor of each engine built after
// it was added.
void Engine::AddResetHook(std::function<void()> hook) { ResetHooks().push_back(std::move(hook)); }

Clock& Engine::GetClock() { return *impl_->clock; }
ManualClock* Engine::GetManualClock() { return impl_->manual; }
TimeState& Engine::TimeData() { return impl_->time; }
PhysicsWorldInterface* Engine::Physics() { return impl_->physics.get(); }
void Engine::SetPhysics(std::unique_ptr<PhysicsWorldInterface> physics) { impl_->physics = std::move(physics); }

int Engine::AddPump(std::function<void()> pump) {
    // Ids grow and the map is ordered by id, so pumps run in the order they were added.
    int id = impl_->nextPump++;
    impl_->pumps[id] = std::move(pump);
    return id;
}
void Engine::RemovePump(int id) { impl_->pumps.erase(id); }
void Engine::PostToNextFrame(std::function<void()> work) { impl_->posted.push_back(std::move(work)); }

void Engine::RunFrame(float dt) {
    auto& t = impl_->time;
    // Catches NaN as well as negative values, either of which would spoil the running totals.
    if (!(dt >= 0)) dt = 0;
    impl_->clock->Advance(dt);
    t.inFrame = true;
    // 1. clock
    float clamped = std::min(dt, t.maximumDeltaTime);
    t.unscaledDeltaTime = dt;
    t.unscaledTime += dt;
    // The clock and the unscaled time take the whole dt, game time the clamped and scaled one:
    // with a maximum of 0.1 and a scale of 2, a dt of 0.5 gives an unscaledDeltaTime of 0.5 and a
    // deltaTime of 0.2.
    t.deltaTime = clamped * t.timeScale;
    t.time += t.deltaTime;
    // 2. fixed steps
    t.fixedAccumulator += t.deltaTime;
    // Leftover time carries over: a deltaTime of 0.05 with a step of 0.02 runs two steps and keeps
    // 0.01. The small tolerance lets a sum that rounding left just short of a step count as full,
    // and the first test keeps a step of zero from looping forever.
    while (t.fixedDeltaTime > 0 && t.fixedAccumulator + 1e-7 >= t.fixedDeltaTime) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        StepFixed();
    }
    // 3. input
    Input::BeginFrame();
    // 4. start and update
    StepStartAndUpdate();
    // 5. routines
    impl_->ResumeRoutines(RoutineWait::Kind::NextFrame);
    // 6. scenes and delivered results
    StepScenes();
    // 7. late update
    StepLate();
    // 8. end of frame
    StepEndOfFrame();
}

void Engine::RunFrames(int count, float dt) {
    for (int i = 0; i < count; ++i) RunFrame(dt);
}

void Engine::RunFor(double seconds, float dt) {
    if (!(dt > 0)) return;
    // Rounds up, so 1 second at a dt of 0.3 runs 4 frames; the small subtraction keeps a quotient
    // that rounding put just above a whole number from adding one more.
    long frames = static_cast<long>(std::ceil(seconds / dt - 1e-9));
    for (long i = 0; i < frames; ++i) RunFrame(dt);
}

bool Engine::RunUntil(const std::function<bool()>& predicate, double wallTimeoutSeconds, float dt) {
    auto start = std::chrono::steady_clock::now();
    // The predicate is tested before the timeout, so it may succeed without a frame being run, and
    // success in the last frame still counts. The timeout is in wall time, whatever the engine's
    // clock says.
    while (!predicate()) {
        double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (elapsed > wallTimeoutSeconds) return false;
        RunFrame(dt);
    }
    return true;
}

template <class F>
void Engine::WalkPhase(PhaseList& list, F&& call) {
    // Closing gaps moves entries, which would make an outer walk skip or repeat some. The walk
    // count is a depth, since a callback may itself run a frame.
    if (impl_->walking == 0) list.CloseGapsIfMany();
    ++impl_->walking;
    // Entries are only ever blanked or appended during a walk, so the index stays valid.
    const std::size_t count = list.items.size();
    // The count was taken before the first call, so entries appended by callbacks wait for the
    // next walk.
    for (std::size_t i = 0; i < count; ++i)
        if (Component* c = list.items[i]) call(*c);
    --impl_->walking;
}

void Engine::StepFixed() {
    auto& t = impl_->time;
    t.inFixedStep = true;
    WalkPhase(impl_->fixedUpdates, [](Component& c) {
        // Read at the moment of the call, because an earlier FixedUpdate may have disabled or
        // destroyed this component.
        if (c.walked_) SafeCall(c, "FixedUpdate", [&c] { c.FixedUpdate(); });
    });
    if (impl_->physics) {
        impl_->physics->Step(t.fixedDeltaTime);
        impl_->physics->DispatchCallbacks();
    }
    t.fixedStepCount++;
    // Routines waiting for a fixed step see the physics of this step already done, and still run
    // with inFixedStep set.
    impl_->ResumeRoutines(RoutineWait::Kind::FixedStep);
    t.inFixedStep = false;
}

void Engine::StepStartAndUpdate() {
    auto& unstarted = impl_->unstarted;
    // Components of inactive objects wait here for as long as their objects stay inactive (a pool's
    // spares), so the list is sorted again only when something joined it.
    if (impl_->walking == 0 && impl_->unstartedAdded) {
        // Must precede the sort, whose comparison reads through each entry and cannot take a blank
        // one.
        unstarted.CloseGaps();
        // Woken out of order (an object activated late): Start still runs in the order of adding.
        std::stable_sort(unstarted.items.begin(), unstarted.items.end(),
                         [](const Component* a, const Component* b) { return a->InstanceId() < b->InstanceId(); });
        // The sort moved the entries directly, so the list's record of their places is rebuilt
        // before Remove is used on it below.
        unstarted.Reindex();
        impl_->unstartedAdded = false;
    }
    // Components woken during this step start next frame, as do components added during Update.
    WalkPhase(unstarted, [this, &unstarted](Component& c) {
        // An inactive component is passed over but stays in the list, so its Start comes in the
        // first frame that finds it active and enabled.
        if (c.started_ || c.destroyMarked_ || !c.IsActiveAndEnabled()) return;
        // Marked and taken off the list before the call, so a frame run from inside Start cannot
        // start it a second time.
        c.MarkStarted();
        unstarted.Remove(&c);
        impl_->justStarted.emplace_back(&c);
        SafeCall(c, "Start", [&c] { c.Start(); });
    });
    // Joining here gives a component its first Update and LateUpdate in the frame of its Start;
    // its FixedUpdate begins with the next frame, as this frame's fixed steps are over.
    JoinPhases();
    if (impl_->walking == 0) impl_->updates.CloseGapsIfMany();
    const std::size_t updateCount = impl_->updates.items.size();
    ++impl_->walking;
    // The marks say whom to call, each read as the walk reaches it: an Update that activates,
    // wakes or destroys a later entry changes its mark at once.
    auto& updates = impl_->updates;
    for (std::size_t i = 0; i < updateCount; ++i)
        if (updates.marks[i]) {
            // The entry is used without a null check, so a blanked entry must never keep its mark
            // set.
            Component* c = updates.items[i];
            SafeCall(*c, "Update", [c] { c->Update(); });
        }
    --impl_->walking;
}

// The components started this frame join the lists of their per-frame callbacks, each in its place
// by the order of attaching; inside a walk (a frame run from a callback) they join at the end, and
// take their places at the next join outside one.
void Engine::JoinPhases() {
    auto& started = impl_->justStarted;
    if (started.empty()) return;
    auto before = [](const Component* a, const Component* b) { return a->attachOrder_ < b->attachOrder_; };
    auto join = [&](auto& list, std::uint8_t phase) {
        std::vector<Component*> joining;
        // The Ref is empty if the component was destroyed outright since its Start.
        for (const Ref<Component>& c : started)
            if (c && (c->phases_ & phase)) joining.push_back(c.Get());
        if (impl_->walking == 0) list.AddInOrder(joining, before);
        else
            for (Component* c : joining) list.Add(c);
    };
    join(impl_->fixedUpdates, Component::PhaseFixedUpdate);
    join(impl_->updates, Component::PhaseUpdate);
    join(impl_->lateUpdates, Component::PhaseLateUpdate);
    // Cleared only after all three joins, as each of them reads the whole list.
    started.clear();
}

void Engine::StepLate() {
    WalkPhase(impl_->lateUpdates, [](Component& c) {
        if (c.walked_) SafeCall(c, "LateUpdate", [&c] { c.LateUpdate(); });
    });
}

void Engine::StepScenes() {
    auto& loads = impl_->loads;
    for (auto& l : loads) {
        if (l.unload || l.immediate || l.op->progress_ >= 0.9f) continue;
        l.framesDone++;
        // Progress climbs to 0.9 and waits there for activation: with framesToReady at 3 it reads
        // 0.3, 0.6, 0.9. A framesToReady of 0 takes the first branch and so never divides.
        l.op->progress_ = l.framesDone >= l.framesToReady
                              ? 0.9f
                              : static_cast<float>(0.9 * l.framesDone / l.framesToReady);
    }
    // Strictly first in, first out: a load still loading, or held back by allowActivation_, also
    // holds back the loads and unloads queued behind it.
    while (!loads.empty()) {
        PendingSceneLoad& front = loads.front();
        bool ready = front.unload || front.immediate || (front.op->progress_ >= 0.9f && front.op->allowActivation_);
        if (!ready) break;
        // Moved out and erased before it is acted on, because callbacks run by the scene change
        // may queue further loads, and growing the vector would leave the reference dangling.
        PendingSceneLoad load = std::move(front);
        loads.erase(loads.begin());
        if (load.unload) {
            // If no scene of that name is found there is nothing to unload, but the operation
            // still completes below.
            if (Scene* s = SceneManager::GetSceneByName(load.name)) UnloadScene(*s);
        } else {
            ActivateScene(load.name, load.mode);
        }
        load.op->progress_ = 1.0f;
        load.op->done_ = true;
        // Called last, so the handler sees an operation that is already done.
        if (load.op->completed) load.op->completed(*load.op);
    }

    // Walks a copy, so a pump may add or remove pumps. The lookup by id skips one removed earlier
    // in this round, and one added now first runs next frame.
    for (auto& [id, pump] : std::map<int, std::function<void()>>(impl_->pumps)) {
        if (!impl_->pumps.count(id)) continue;
        try {
            pump();
        } catch (const std::exception& e) {
            Log::Exception(std::string("Delivery failed: ") + e.what());
        }
    }
    // Moved out first, so work posted by this work runs at the next frame's scene step instead of
    // lengthening this loop.
    auto posted = std::move(impl_->posted);
    impl_->posted.clear();
    for (auto& work : posted) {
        try {
            work();
        } catch (const std::exception& e) {
            Log::Exception(std::string("Posted work failed: ") + e.what());
        }
    }
}

void Engine::StepEndOfFrame() {
    impl_->ResumeRoutines(RoutineWait::Kind::EndOfFrame);
    // Comes after the end-of-frame routines, so they can still reach objects destroyed during the
    // frame. The frame count goes up last and so stays the same for all callbacks of one frame.
    FlushDestroyed();
    impl_->time.frameCount++;
    impl_->time.inFrame = false;
}

void Engine::NotifyApplicationPause(bool paused) {
    // The callbacks may add components and grow the list, hence the copy; each one's state is
    // tested just before its call. The focus and quit notices work the same way.
    for (auto& ref : Snapshot(impl_->components.items))
        if (Component* c = ref.Get(); c && c->awoken_ && c->IsActiveAndEnabled())
            SafeCall(*c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
}

void Engine::NotifyApplicationFocus(bool focused) {
    for (auto& ref : Snapshot(impl_->components.items))
        if (Component* c = ref.Get(); c && c->awoken_ && c->IsActiveAndEnabled())
            SafeCall(*c, "OnApplicationFocus", [c, focused] { c->OnApplicationFocus(focused); });
}

void Engine::NotifyApplicationQuit() {
    for (auto& ref : Snapshot(impl_->components.items))
        if (Component* c = ref.Get(); c && c->awoken_ && c->IsActiveAndEnabled())
            SafeCall(*c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
}

// ---- objects ----

SceneObject& Engine::CreateObject(const std::string& name, Scene* scene) {
    // Without a scene given, an object made while a scene is being built belongs to that scene,
    // not to the active one.
    if (!scene) scene = impl_->building ? impl_->building : impl_->active;
    auto owned = std::unique_ptr<SceneObject>(new SceneObject(name));
    // Stays valid after the move below: ownership changes hands, the object does not move.
    SceneObject& obj = *owned;
    obj.scene_ = scene;
    impl_->objects.Add(std::move(owned));
    obj.transform_ = &obj.AddComponent<Transform>();
    // The transform is its object's first component: attached before the object knew it.
    obj.transform_->transform_ = obj.transform_;
    return obj;
}

void Engine::ComponentAttached(Component& c) {
    impl_->components.Add(&c);
    c.attachOrder_ = ++impl_->attached;
    // A component on an inactive object is only registered here; ActivationChanged awakens it when
    // the object becomes active.
    if (!c.owner_->ActiveInHierarchy()) return;
    if (impl_->suspendAwake > 0) impl_->pendingAwake.emplace_back(&c);
    else RunAwake(c);
}

void Engine::RunAwake(Component& c) {
    // Set before the call, so that an Awake which switches its object off and on does not run
    // again.
    c.awoken_ = true;
    // Even a type without a Start of its own waits here if it has some per-frame callback, since
    // components reach the phase lists only by way of being started. A type with none skips the
    // list and is never marked started.
    if (c.phases_ != 0) {
        impl_->unstarted.Add(&c);
        impl_->unstartedAdded = true;
    }
    SafeCall(c, "Awake", [&c] { c.Awake(); });
    // Tested after Awake, which may have disabled or destroyed the component, deactivated its
    // object, or already led to an OnEnable.
    if (c.enabled_ && !c.enabledCalled_ && !c.destroyMarked_ && c.owner_->ActiveInHierarchy()) RunOnEnable(c);
}

void Engine::RunOnEnable(Component& c) {
    // Set before the call, so that a component disabled inside its own OnEnable is still given the
    // matching OnDisable.
    c.enabledCalled_ = true;
    SafeCall(c, "OnEnable", [&c] { c.OnEnable(); });
}

void Engine::RunOnDisable(Component& c) {
    // Cleared before the call, so that a further deactivation from inside OnDisable does not run
    // it twice.
    c.enabledCalled_ = false;
    SafeCall(c, "OnDisable", [&c] { c.OnDisable(); });
}

void Engine::ActivationChanged(SceneObject& root, bool nowActive) {
    std::vector<Ref<Component>> comps;
    std::vector<SceneObject*> stack{&root};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components_) comps.emplace_back(c.get());
        auto& kids = o->GetTransform().Children();
        // Pushed in reverse because the stack gives back the last first: children A and B are
        // pushed as B, A and visited as A, B. A child switched off by itself is left out with
        // everything below it, since its state in the hierarchy does not change.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if ((*it)->GetGameObject().activeSelf_) stack.push_back(&(*it)->GetGameObject());
    }
    for (auto& ref : comps) {
        Component* c = ref.Get();
        if (!c || c->destroyMarked_) continue;
        if (nowActive) {
            // An earlier callback in this loop may have deactivated the object again.
            if (!c->owner_->ActiveInHierarchy()) continue;
            if (!c->awoken_) {
                if (impl_->suspendAwake > 0) impl_->pendingAwake.emplace_back(c);
                else RunAwake(*c);
            } else if (c->enabled_ && !c->enabledCalled_) {
                RunOnEnable(*c);
            }
        } else {
            // Routines stop even for a component that is disabled: they depend on the object being
            // active, not on the component being enabled.
            impl_->StopRoutinesOf(c);
            if (c->enabledCalled_) RunOnDisable(*c);
        }
    }
}

void Engine::Destroy(SceneObject& object, float delaySeconds) {
    if (delaySeconds > 0) {
        // The delay is counted in game time, so it stretches with a lower timeScale and stands
        // still at 0.
        impl_->delayed.push_back({Ref<SceneObject>(&object), {}, impl_->time.time + delaySeconds});
        return;
    }
    if (object.destroyMarked_) return;
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    for (auto* o : subtree) {
        // The whole subtree is marked at once, which hides it from Objects and the searches for
        // the rest of the frame. Only the top object is queued, because destroying it takes the
        // subtree along.
        o->destroyMarked_ = true;
        for (auto& c : o->components_) c->MarkDestroyed();
    }
    impl_->destroyObjects.emplace_back(&object);
}

void Engine::Destroy(Component& component, float delaySeconds) {
    if (dynamic_cast<Transform*>(&component)) {
        Log::Error("Destroying the transform component is not permitted. Destroy the object instead.");
        return;
    }
    if (delaySeconds > 0) {
        impl_->delayed.push_back({{}, Ref<Component>(&component), impl_->time.time + delaySeconds});
        return;
    }
    if (component.destroyMarked_) return;
    component.MarkDestroyed();
    impl_->destroyComponents.emplace_back(&component);
}

void Engine::DestroyImmediate(SceneObject& object) { DestroyNow(object); }

void Engine::DontDestroyOnLoad(SceneObject& object) {
    if (object.GetTransform().Parent()) {
        Log::Warning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    // Each object holds its own scene pointer, so moving the root alone would leave its children
    // in the old scene.
    for (auto* o : subtree) o->scene_ = impl_->persistent.get();
}

void Engine::FlushDestroyed() {
    auto& d = impl_->delayed;
    double now = impl_->time.time;
    std::vector<Impl::Delayed> due;
    for (auto it = d.begin(); it != d.end();) {
        if (it->at <= now) {
            // Due entries are gathered first and destroyed afterwards, since Destroy may add to
            // the delayed list. They pass through the ordinary Destroy and so are handled later in
            // this same flush.
            due.push_back(*it);
            it = d.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& item : due) {
        if (auto* o = item.object.Get()) Destroy(*o);
        if (auto* c = item.component.Get()) Destroy(*c);
    }
    // Moved out, so a component destroyed by a callback here waits for the next flush. The objects
    // are taken only after this loop, so an object such a callback destroys still goes in this
    // one.
    auto comps = std::move(impl_->destroyComponents);
    impl_->destroyComponents.clear();
    for (auto& ref : comps)
        if (Component* c = ref.Get()) DestroyComponentNow(*c);
    auto objs = std::move(impl_->destroyObjects);
    impl_->destroyObjects.clear();
    // The Ref is empty when the object has already gone, for example as part of a parent destroyed
    // earlier in this loop.
    for (auto& ref : objs)
        if (SceneObject* o = ref.Get()) DestroyNow(*o);
}

void Engine::DestroyComponentNow(Component& c) {
    c.MarkDestroyed();
    if (c.enabledCalled_) RunOnDisable(c);
    impl_->StopRoutinesOf(&c);
    // A component that never awoke gets no OnDestroy.
    if (c.awoken_) SafeCall(c, "OnDestroy", [&c] { c.OnDestroy(); });
    impl_->components.Remove(&c);
    impl_->components.CloseGapsIfMany();
    // The phase lists hold plain pointers, so they must let go of the component before it is
    // freed.
    ForgetPhases(c);
    c.owner_->ComponentDetaching(c);
    auto& list = c.owner_->components_;
    // Frees the component, so this has to stay the last use of c.
    list.erase(std::remove_if(list.begin(), list.end(), [&c](auto& p) { return p.get() == &c; }), list.end());
}

void Engine::ForgetPhases(Component& c) {
    if (c.phases_ == 0) return;
    if (c.phases_ & Component::PhaseFixedUpdate) impl_->fixedUpdates.Remove(&c);
    if (c.phases_ & Component::PhaseUpdate) impl_->updates.Remove(&c);
    if (c.phases_ & Component::PhaseLateUpdate) impl_->lateUpdates.Remove(&c);
    // Awoken but not started is just the span in which a component with phases sits in the
    // unstarted list.
    if (c.awoken_ && !c.started_) impl_->unstarted.Remove(&c);
}

void Engine::DestroyNow(SceneObject& object) {
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    // Marks, OnDisable and OnDestroy each go over the whole subtree before the next begins, so
    // each OnDisable of the tree comes before the first OnDestroy.
    for (auto* o : subtree) {
        o->destroyMarked_ = true;
        for (auto& c : o->components_) c->MarkDestroyed();
    }
    for (auto* o : subtree)
        for (auto& c : o->components_)
            if (c->enabledCalled_) RunOnDisable(*c);
    for (auto* o : subtree)
        for (auto& c : o->components_) {
            impl_->StopRoutinesOf(c.get());
            if (c->awoken_) SafeCall(*c, "OnDestroy", [&c] { c->OnDestroy(); });
        }
    // OnDestroy may have reparented or destroyed parts of the tree; collect again.
    subtree.clear();
    CollectSubtree(object, subtree);
    // Unlinks the top object from a parent that lives on, whose child list would otherwise keep a
    // pointer to freed memory.
    if (Transform* parent = object.GetTransform().Parent()) {
        auto& kids = parent->children_;
        kids.erase(std::remove(kids.begin(), kids.end(), &object.GetTransform()), kids.end());
        object.GetTransform().SetParentPointer(nullptr);
        object.GetTransform().MarkChanged();
    }
    for (auto* o : subtree)
        for (auto& c : o->components_) {
            // The engine's lists are cleared of the whole subtree before the first object is
            // freed.
            ForgetPhases(*c);
            impl_->components.Remove(c.get());
        }
    // Freed in the order they were made, as a walk of every object would free them.
    std::sort(subtree.begin(), subtree.end(), [this](const SceneObject* a, const SceneObject* b) {
        return impl_->objects.SlotOf(a) < impl_->objects.SlotOf(b);
    });
    std::vector<std::unique_ptr<SceneObject>> freed;
    freed.reserve(subtree.size());
    // Ownership is gathered first and released together, so all of the subtree has left the object
    // list before the first destructor runs.
    for (auto* o : subtree) freed.push_back(impl_->objects.Take(o));
    freed.clear();
    impl_->components.CloseGapsIfMany();
    impl_->objects.CloseGapsIfMany();
}

std::vector<SceneObject*> Engine::Objects(bool includeInactive) const {
    std::vector<SceneObject*> out;
    for (auto& o : impl_->objects.items) {
        // An object marked for destruction is left out even though it exists until the end of the
        // frame.
        if (!o || o->scene_ == impl_->templateStore.get() || o->destroyMarked_) continue;
        if (!includeInactive && !o->ActiveInHierarchy()) continue;
        out.push_back(o.get());
    }
    return out;
}

// Unlike Objects, this filters nothing but gaps: components of templates, of inactive objects and
// those marked for destruction are included.
std::vector<Component*> Engine::AllComponents() const {
    std::vector<Component*> out;
    for (Component* c : impl_->components.items)
        if (c) out.push_back(c);
    return out;
}

// ---- free functions ----

void Destroy(SceneObject* object, float delaySeconds) {
    if (object) Engine::Current().Destroy(*object, delaySeconds);
}
void Destroy(Component* component, float delaySeconds) {
    if (component) Engine::Current().Destroy(*component, delaySeconds);
}
void DontDestroyOnLoad(SceneObject* object) {
    if (object) Engine::Current().DontDestroyOnLoad(*object);
}

SceneObject* FindObject(const std::string& nameOrPath) {
    auto slash = nameOrPath.find('/');
    std::string head = nameOrPath.substr(0, slash);
    // A leading slash limits the first name to root objects: "/a/b" looks for a root "a" and then
    // for "b" from it, while "a/b" accepts an "a" at any depth.
    bool rootOnly = !nameOrPath.empty() && nameOrPath[0] == '/';
    if (rootOnly) {
        std::string rest = nameOrPath.substr(1);
        slash = rest.find('/');
        head = rest.substr(0, slash);
    }
    for (auto* o : Engine::Current().Objects(false)) {
        if (o->Name() != head) continue;
        if (rootOnly && o->GetTransform().Parent()) continue;
        if (slash == std::string::npos) return o;
        std::string rest = rootOnly ? nameOrPath.substr(1) : nameOrPath;
        // When the rest of the path is not found, or leads to an inactive object, the search goes
        // on with the next object of the same first name.
        Transform* t = o->GetTransform().Find(rest.substr(slash + 1));
        if (t && t->GetGameObject().ActiveInHierarchy()) return &t->GetGameObject();
    }
    return nullptr;
}

SceneObject* FindWithTag(const std::string& tag) {
    // Considers active objects only; if several carry the tag, the first in the engine's object
    // list wins.
    for (auto* o : Engine::Current().Objects(false))
        if (o->Tag() == tag) return o;
    return nullptr;
}

std::vector<SceneObject*> FindGameObjectsWithTag(const std::string& tag) {
    std::vector<SceneObject*> out;
    for (auto* o : Engine::Current().Objects(false))
        if (o->Tag() == tag) out.push_back(o);
    return out;
}

} // namespace zv::engine
