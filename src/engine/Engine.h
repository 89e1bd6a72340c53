#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

namespace zv::engine {

struct PhaseList;

// The physics world the fixed step drives; the physics layer plugs in here.
class PhysicsWorldInterface {
public:
    virtual ~PhysicsWorldInterface() = default;
    virtual void Step(float fixedDeltaTime) = 0;
    virtual void DispatchCallbacks() = 0;
};

// The running process's engine: scenes, clock, input, physics, routines, resources and log sinks.
//
// Frame order (RunFrame(dt)):
//  1. clock: deltaTime = min(dt, maximumDeltaTime) * timeScale; unscaled time always advances
//  2. fixed steps while the scaled accumulator holds one: FixedUpdate of every active started
//     component, the physics step, trigger and collision callbacks, then routines waiting for a fixed step
//  3. input injected for this frame becomes visible
//  4. Start of components not yet started, then Update of every active component
//  5. routines whose wait is over (next frame, scaled or real seconds, condition, operation, routine)
//  6. scene loads progress and activate; posted work, HTTP and room-service results are delivered
//  7. LateUpdate of every active component
//  8. end-of-frame routines; objects destroyed during the frame are removed; frameCount increments
//
// Structural changes while a step walks the components are safe: new components start on the next
// frame, destroyed ones get no further callbacks. A new Engine resets every static game state
// through the reset hooks, so each Engine starts like a fresh process.
class Engine {
public:
    // Without a clock the engine uses a manual one (time moves only with the frames).
    explicit Engine(std::unique_ptr<Clock> clock = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();
    // Registered once per process (from static registrars); all run when an Engine is made.
    static void AddResetHook(std::function<void()> hook);

    void RunFrame(float dt);
    void RunFrames(int count, float dt = 1.0f / 60.0f);
    void RunFor(double seconds, float dt = 1.0f / 60.0f);
    // Runs frames until the predicate holds or the wall-clock bound passes; true when it held.
    bool RunUntil(const std::function<bool()>& predicate, double wallTimeoutSeconds, float dt = 1.0f / 60.0f);

    Clock& GetClock();
    ManualClock* GetManualClock();
    TimeState& TimeData();

    PhysicsWorldInterface* Physics();
    void SetPhysics(std::unique_ptr<PhysicsWorldInterface> physics);

    // Work the platform delivers on the main thread at step 6, every frame.
    int AddPump(std::function<void()> pump);
    void RemovePump(int id);
    // Runs once at step 6 of a later frame.
    void PostToNextFrame(std::function<void()> work);

    void NotifyApplicationPause(bool paused);
    void NotifyApplicationFocus(bool focused);
    void NotifyApplicationQuit();

    // Objects.
    SceneObject& CreateObject(const std::string& name, Scene* scene = nullptr);
    void Destroy(SceneObject& object, float delaySeconds = 0);
    void Destroy(Component& component, float delaySeconds = 0);
    void DestroyImmediate(SceneObject& object);
    void DontDestroyOnLoad(SceneObject& object);
    std::vector<SceneObject*> Objects(bool includeInactive) const;
    std::vector<Component*> AllComponents() const;

    // Engine-internal: used by the engine's own files.
    struct Impl;
    Impl& Internal() { return *impl_; }
    void MarkLoadInstant(AsyncOperation& op);
    void FlushPendingAwake();

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;
    void ActivationChanged(SceneObject& root, bool nowActive);
    void ComponentAttached(Component& c);
    void RunAwake(Component& c);
    void RunOnEnable(Component& c);
    void RunOnDisable(Component& c);
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& c);
    void FlushDestroyed();
    void ForgetPhases(Component& c);
    template <class F> void WalkPhase(PhaseList& list, F&& call);
    void StepFixed();
    void StepStartAndUpdate();
    void StepLate();
    void JoinPhases();
    void StepScenes();
    void StepEndOfFrame();
    void ActivateScene(const std::string& name, LoadSceneMode mode);
    void UnloadScene(Scene& scene);
    friend SceneObject* Instantiate(const SceneObject&, Transform*, bool);
    friend SceneObject* Instantiate(const SceneObject&, Vector3, Quaternion, Transform*);
    friend SceneObject* Instantiate(const SceneObject&);
    friend class Resources;
    friend class SceneManager;
    friend class Scene;
    std::unique_ptr<Impl> impl_;
};

// The engine's object operations as the game calls them.
void Destroy(SceneObject* object, float delaySeconds = 0);
void Destroy(Component* component, float delaySeconds = 0);
void DontDestroyOnLoad(SceneObject* object);
// Active objects only, like the engine's Find; a "a/b" path walks children by name.
SceneObject* FindObject(const std::string& nameOrPath);
SceneObject* FindWithTag(const std::string& tag);
std::vector<SceneObject*> FindGameObjectsWithTag(const std::string& tag);

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (auto* o : Engine::Current().Objects(includeInactive))
        if (auto* c = o->GetComponent<T>(); c && (includeInactive || c->Enabled())) return c;
    return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (auto* o : Engine::Current().Objects(includeInactive))
        for (auto* c : o->GetComponents<T>())
            if (includeInactive || c->Enabled()) out.push_back(c);
    return out;
}

} // namespace zv::engine
