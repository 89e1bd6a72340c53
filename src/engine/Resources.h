#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace zv::engine {

class SceneObject;
class Transform;

// A loadable asset other than an object template: audio clips, materials, text assets.
class Asset {
public:
    virtual ~Asset() = default;
    std::string name;
};

class TextAsset : public Asset {
public:
    std::string text;
};

// Object templates and assets by resource path. A template is a builder that makes the object's
// children and components; every copy is built afresh by it.
class Resources {
public:
    using Builder = std::function<void(SceneObject& root)>;
    static void Register(const std::string& path, Builder builder);
    static bool Has(const std::string& path);
    // The template object (inactive, outside every scene), or empty when nothing is registered there.
    static Ref<SceneObject> Load(const std::string& path);

    static void RegisterAsset(const std::string& path, std::shared_ptr<Asset> asset);
    static std::shared_ptr<Asset> LoadAsset(const std::string& path);
    template <class T>
    static std::shared_ptr<T> LoadAsset(const std::string& path) {
        return std::dynamic_pointer_cast<T>(LoadAsset(path));
    }
};

// Copies of templates. The copy's name gets the suffix "(Clone)". Awake and OnEnable of the whole
// copy run after it is built, inside the call.
SceneObject* Instantiate(const SceneObject& original);
SceneObject* Instantiate(const SceneObject& original, Transform* parent, bool worldPositionStays = false);
SceneObject* Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                         Transform* parent = nullptr);

} // namespace zv::engine
