#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"

namespace zv::engine {

class SceneObject;

enum class LoadSceneMode { Single = 0, Additive = 1 };

class Scene {
public:
    int Handle() const { return handle_; }
    const std::string& Name() const { return name_; }
    bool IsLoaded() const { return loaded_; }
    std::vector<SceneObject*> GetRootGameObjects() const;

private:
    friend class Engine;
    int handle_ = 0;
    std::string name_;
    bool loaded_ = false;
};

// An asynchronous scene load or unload. A load reaches 0.9 over a few frames and holds there
// until its activation is allowed; the scene is built at activation.
class AsyncOperation : public Operation {
public:
    float Progress() const { return progress_; }
    bool IsDone() const override { return done_; }
    bool AllowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool value) { allowActivation_ = value; }
    std::function<void(AsyncOperation&)> completed;

private:
    friend class Engine;
    float progress_ = 0;
    bool done_ = false;
    bool allowActivation_ = true;
};

// Scene builders by name; the content layer registers them.
class SceneRegistry {
public:
    using Builder = std::function<void(Scene&)>;
    static void Register(const std::string& name, Builder builder);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();
};

class SceneManager {
public:
    // Replaces the loaded scenes at the scene-load step of this frame (or the next, when called later).
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Empty (and a log line) for a scene that is not registered.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    // Whether a scene load was queued and has not been activated yet.
    static bool IsLoadingLevel();
    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(const std::string& name);
    static int SceneCount();
    static Scene* GetSceneAt(int index);
    static int AddSceneLoaded(std::function<void(Scene&, LoadSceneMode)> callback);
    static void RemoveSceneLoaded(int id);
};

} // namespace zv::engine
