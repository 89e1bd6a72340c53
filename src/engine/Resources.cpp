/*
 * Keeps builders and assets by path and makes scene objects from the builders. Load builds one
 * cached template object per path, while Instantiate runs the same builder again for a fresh copy.
 * Each copy is made in two halves: Build suspends waking and creates the object, then Finish lifts
 * the suspension once the transform and parent are set. The tables and the suspend counter belong
 * to the current Engine.
 */
#include "engine/Resources.h"

#include "engine/Engine.h"
#include "engine/EngineInternal.h"
#include "engine/Log.h"

namespace zv::engine {

namespace {
Engine::Impl& I() { return Engine::Current().Internal(); }

// "ui/Shop" gives "Shop"; a path without a slash is returned whole.
std::string LastSegment(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A builder that throws a std::exception is logged and not passed on, so root stays in use with
// whatever was built up to then.
void RunBuilder(const std::shared_ptr<Resources::Builder>& builder, SceneObject& root) {
    try {
        (*builder)(root);
    } catch (const std::exception& e) {
        Log::Exception("Building '" + root.Name() + "' failed: " + e.what());
    }
}
} // namespace

void Resources::Register(const std::string& path, Builder builder) {
    I().templates[path] = std::make_shared<Builder>(std::move(builder));
    // Drops the cached template so that the next Load uses the new builder. Objects made earlier
    // keep the old one through their shared pointer.
    I().templateObjects.erase(path);
}

bool Resources::Has(const std::string& path) { return I().templates.count(path) > 0; }

Ref<SceneObject> Resources::Load(const std::string& path) {
    auto& impl = I();
    // A cached template that has been destroyed reads as empty and is built anew.
    if (auto it = impl.templateObjects.find(path); it != impl.templateObjects.end() && it->second) return it->second;
    auto it = impl.templates.find(path);
    if (it == impl.templates.end()) return {};
    Engine& engine = Engine::Current();
    SceneObject& root = engine.CreateObject(LastSegment(path), impl.templateStore.get());
    // Under the inactive holder nothing of a template wakes up.
    root.GetTransform().SetParent(&impl.templateHolder->GetTransform(), false);
    // Instantiate finds the builder through the object itself, so it has to be stored there.
    root.SetBuilder(it->second);
    RunBuilder(it->second, root);
    impl.templateObjects[path] = Ref<SceneObject>(&root);
    return Ref<SceneObject>(&root);
}

void Resources::RegisterAsset(const std::string& path, std::shared_ptr<Asset> asset) {
    // Only an unnamed asset is named after its path; a name already set is kept.
    if (asset && asset->name.empty()) asset->name = LastSegment(path);
    I().assets[path] = std::move(asset);
}

std::shared_ptr<Asset> Resources::LoadAsset(const std::string& path) {
    auto it = I().assets.find(path);
    return it == I().assets.end() ? nullptr : it->second;
}

namespace {
// Later changes to the original's children or components are not carried over: the builder makes
// them afresh, and only name, active flag and, in the callers, transform values are taken from it.
// On success suspendAwake stays raised, so the caller must end with Finish; the null return comes
// before the increment and needs none.
SceneObject* Build(const SceneObject& original, Transform* parent) {
    // The cast from void is unchecked, so SetBuilder must be given nothing but a
    // Resources::Builder.
    auto builder = std::static_pointer_cast<Resources::Builder>(std::const_pointer_cast<void>(original.Builder()));
    if (!builder) {
        Log::Error("Instantiate: '" + original.Name() + "' was not made from a template and cannot be copied");
        return nullptr;
    }
    Engine& engine = Engine::Current();
    auto& impl = engine.Internal();
    Scene* scene = parent ? parent->GetGameObject().GetScene() : nullptr;
    // A parent inside the template store must not draw the copy's creation into that store.
    if (scene == impl.templateStore.get()) scene = nullptr;
    impl.suspendAwake++;
    SceneObject& copy = engine.CreateObject(original.Name() + "(Clone)", scene);
    // Lets the copy be instantiated in turn.
    copy.SetBuilder(builder);
    RunBuilder(builder, copy);
    // Set again because the builder may have renamed the root.
    copy.SetName(original.Name() + "(Clone)");
    copy.SetActive(original.ActiveSelf());
    return &copy;
}

SceneObject* Finish(SceneObject* copy) {
    auto& engine = Engine::Current();
    // A counter, not a flag, so an Instantiate called from within a builder does not end the outer
    // call's suspension.
    engine.Internal().suspendAwake--;
    engine.FlushPendingAwake();
    return copy;
}
} // namespace

SceneObject* Instantiate(const SceneObject& original) { return Instantiate(original, nullptr, false); }

SceneObject* Instantiate(const SceneObject& original, Transform* parent, bool worldPositionStays) {
    SceneObject* copy = Build(original, parent);
    if (!copy) return nullptr;
    Transform& t = copy->GetTransform();
    const Transform& o = original.GetTransform();
    t.SetLocalPosition(o.LocalPosition());
    t.SetLocalRotation(o.LocalRotation());
    t.SetLocalScale(o.LocalScale());
    if (parent) t.SetParent(parent, worldPositionStays);
    return Finish(copy);
}

SceneObject* Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
    SceneObject* copy = Build(original, parent);
    if (!copy) return nullptr;
    Transform& t = copy->GetTransform();
    t.SetLocalScale(original.GetTransform().LocalScale());
    // Position and rotation are set before parenting, and SetParent gets true, so that they hold
    // as world values under the parent.
    t.SetPosition(position);
    t.SetRotation(rotation);
    if (parent) t.SetParent(parent, true);
    return Finish(copy);
}

} // namespace zv::engine
