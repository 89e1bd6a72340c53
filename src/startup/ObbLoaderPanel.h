#pragma once

#include <memory>
#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Graphic.h"
#include "menu/Panel.h"

namespace zv {

// The first scene's one component: loads the main menu with its activation held until 90 %, and
// asks for the storage permission when the menu's storage cannot be read.
class ObbLoaderPanel : public Panel {
public:
    ObbLoaderPanel();

    std::string nextScene;
    bool isErrorPermision = false;
    engine::Ref<engine::Text> labelInfo;
    engine::Ref<engine::SceneObject> downloadButton;
    engine::Ref<engine::SceneObject> PermissionWindow;

    void Awake() override;
    void Start() override;
    void Update() override;

    void StartMenu();
    engine::Routine LoadScene();
    void OnClickOk();
    void OnClickDownload();
    void QuitApp();
    void ShowMessage(const std::string& msg);
    void HandleExternalStorageError();

    static constexpr const char* StoragePermission = "android.permission.WRITE_EXTERNAL_STORAGE";

private:
    engine::Routine StartMenuAfterDelay();
    engine::Routine QuitAfterDelay();
    static void Log(const std::string& text);
    std::shared_ptr<engine::AsyncOperation> load_;
};

} // namespace zv
