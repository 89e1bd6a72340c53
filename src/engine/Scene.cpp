/*
 * Holds the scene side of the engine: builders by name, the list of live scenes, the active scene
 * and a queue of loads and unloads, kept in the current engine's Impl. The SceneManager calls for
 * loading and unloading only append to that queue and hand back an operation. ActivateScene and
 * UnloadScene change the scene list itself. An activation runs the builder with Awake held back,
 * then flushes the waiting Awakes, then calls the sceneLoaded callbacks.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/EngineInternal.h"
#include "engine/Log.h"
#include "engine/Settings.h"

namespace zv::engine {

namespace {
Engine::Impl& I() { return Engine::Current().Internal(); }
} // namespace

// Roots are not stored: each call walks the engine's whole object list, and the result follows
// that list's order. Empty slots and objects marked for destroying are passed over.
std::vector<SceneObject*> Scene::GetRootGameObjects() const {
    std::vector<SceneObject*> out;
    for (auto& o : I().objects.items)
        if (o && o->GetScene() == this && !o->GetTransform().Parent() && !o->IsDestroyMarked()) out.push_back(o.get());
    return out;
}

// Registering a name again replaces its builder.
void SceneRegistry::Register(const std::string& name, Builder builder) { I().sceneBuilders[name] = std::move(builder); }
bool SceneRegistry::Has(const std::string& name) { return I().sceneBuilders.count(name) > 0; }
std::vector<std::string> SceneRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [name, b] : I().sceneBuilders) out.push_back(name);
    return out;
}

static std::shared_ptr<AsyncOperation> Queue(const std::string& name, LoadSceneMode mode, bool immediate) {
    if (!SceneRegistry::Has(name)) {
        Log::Error("Scene '" + name +
                   "' couldn't be loaded because it has not been added to the build settings or the AssetBundle has not been loaded.");
        return nullptr;
    }
    PendingSceneLoad load;
    load.op = std::make_shared<AsyncOperation>();
    load.name = name;
    load.mode = mode;
    load.immediate = immediate;
    // A negative setting counts as 0 frames.
    load.framesToReady = std::max(0, Settings::GetInt("scene-load-frames"));
    // A held load of the same scene that is asked for again gives way to the new one, so a retry
    // never queues behind a load that nobody will release.
    std::erase_if(I().loads, [&](const PendingSceneLoad& l) {
        // Held means queued by LoadSceneAsync with activation switched off. Unloads, immediate
        // loads and loads free to activate stay, so one name can be queued more than once.
        return !l.unload && !l.immediate && l.name == name && !l.op->AllowSceneActivation();
    });
    I().loads.push_back(load);
    return load.op;
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) { Queue(name, mode, true); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = Queue(name, mode, false);
    // Storage that answers at once: the load reports 90 % from the start.
    if (op && Settings::GetInt("scene-load-frames") <= 0) Engine::Current().MarkLoadInstant(*op);
    return op;
}

bool SceneManager::IsLoadingLevel() {
    for (const PendingSceneLoad& load : I().loads)
        if (!load.unload) return true;
    return false;
}

// The entry carries the name, not the pointer, and the scene stays listed for now.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    if (!GetSceneByName(name)) {
        Log::Error("Scene to unload is invalid");
        return nullptr;
    }
    PendingSceneLoad load;
    load.op = std::make_shared<AsyncOperation>();
    load.name = name;
    load.unload = true;
    I().loads.push_back(load);
    return load.op;
}

Scene* SceneManager::GetActiveScene() { return I().active; }

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->IsLoaded()) return false;
    I().active = scene;
    return true;
}

// Names need not be unique, since an additive activation can add a second scene under the same
// name; the earliest in the list wins.
Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (auto& s : I().scenes)
        if (s->Name() == name) return s.get();
    return nullptr;
}

int SceneManager::SceneCount() { return static_cast<int>(I().scenes.size()); }

Scene* SceneManager::GetSceneAt(int index) {
    auto& s = I().scenes;
    if (index < 0 || index >= static_cast<int>(s.size())) return nullptr;
    return s[static_cast<size_t>(index)].get();
}

// The id is the key for RemoveSceneLoaded. Ids rise, so callbacks run in the order they were
// added.
int SceneManager::AddSceneLoaded(std::function<void(Scene&, LoadSceneMode)> callback) {
    int id = I().nextSceneLoaded++;
    I().sceneLoaded[id] = std::move(callback);
    return id;
}

void SceneManager::RemoveSceneLoaded(int id) { I().sceneLoaded.erase(id); }

// ---- activation, in the engine ----

void Engine::MarkLoadInstant(AsyncOperation& op) { op.progress_ = 0.9f; }

void Engine::ActivateScene(const std::string& name, LoadSceneMode mode) {
    auto it = impl_->sceneBuilders.find(name);
    // Checked before the old scenes go, so an unknown name leaves them untouched.
    if (it == impl_->sceneBuilders.end()) return;
    if (mode == LoadSceneMode::Single) {
        // UnloadScene erases from the scene list, so the loop below runs over a copy of the
        // pointers.
        std::vector<Scene*> old;
        for (auto& s : impl_->scenes) old.push_back(s.get());
        for (Scene* s : old) UnloadScene(*s);
    }
    auto scene = std::make_unique<Scene>();
    scene->name_ = name;
    scene->handle_ = impl_->nextSceneHandle++;
    scene->loaded_ = true;
    Scene* raw = scene.get();
    impl_->scenes.push_back(std::move(scene));
    if (mode == LoadSceneMode::Single || !impl_->active) impl_->active = raw;

    // Saved and put back, so a builder that activates another scene gets its own scene back as the
    // one being built.
    Scene* previous = impl_->building;
    impl_->building = raw;
    // A counter, not a flag: a nested activation takes it from 1 to 2 and back to 1, and its flush
    // does nothing until the outer build has ended too.
    impl_->suspendAwake++;
    try {
        it->second(*raw);
    } catch (const std::exception& e) {
        // The scene stays in the list with whatever was built before the throw. Catching here also
        // lets the counter below come down, without which later flushes would return early.
        Log::Exception("Building scene '" + name + "' failed: " + e.what());
    }
    impl_->suspendAwake--;
    impl_->building = previous;
    FlushPendingAwake();
    // Runs over a copy of the map, so a callback may add or remove callbacks; one removed during
    // this round is still called in it.
    for (auto& [id, cb] : std::map<int, std::function<void(Scene&, LoadSceneMode)>>(impl_->sceneLoaded)) cb(*raw, mode);
}

void Engine::UnloadScene(Scene& scene) {
    for (SceneObject* root : scene.GetRootGameObjects()) DestroyNow(*root);
    // Objects that lost their roots (parented elsewhere meanwhile) stay with their new scene.
    auto& scenes = impl_->scenes;
    std::erase_if(scenes, [&scene](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
    // The scene is gone by now and only its address is compared. The first scene left becomes
    // active, or none.
    if (impl_->active == &scene) impl_->active = scenes.empty() ? nullptr : scenes.front().get();
}

void Engine::FlushPendingAwake() {
    if (impl_->suspendAwake > 0) return;
    // Indexed, with the size read each turn, because an Awake may append to the list while it is
    // walked.
    for (size_t i = 0; i < impl_->pendingAwake.size(); ++i) {
        Component* c = impl_->pendingAwake[i].Get();
        // An entry that fails this test is dropped by the clear below, not kept for another flush.
        if (c && !c->awoken_ && !c->destroyMarked_ && c->owner_->ActiveInHierarchy()) RunAwake(*c);
    }
    impl_->pendingAwake.clear();
}

} // namespace zv::engine
