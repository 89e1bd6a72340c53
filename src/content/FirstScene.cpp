#include "content/Scenes.h"

#include "content/SceneBuilding.h"
#include "engine/Engine.h"
#include "engine/presentation/Graphic.h"
#include "startup/ObbLoaderPanel.h"

namespace zv::content {

using namespace zv::engine;

// The first scene: the loader panel with its info label, the download button and the permission window.
void BuildSceneObbLoader(Scene&) {
    SceneObject& canvas = SceneObject::Create("Canvas");
    SceneObject& panelObj = Child(canvas, "ObbLoaderPanel");
    SceneObject& label = Child(panelObj, "LabelInfo");
    Text& text = label.AddComponent<Text>();
    SceneObject& download = Child(panelObj, "DownloadButton");
    SceneObject& window = Child(panelObj, "PermissionWindow");
    Child(window, "OkButton");
    auto& panel = panelObj.AddComponent<ObbLoaderPanel>();
    panel.labelInfo = &text;
    panel.downloadButton = &download;
    panel.PermissionWindow = &window;
}

} // namespace zv::content
