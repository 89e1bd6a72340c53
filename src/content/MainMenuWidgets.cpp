#include "content/MainMenuWidgets.h"

#include "content/SceneBuilding.h"
#include "engine/presentation/Canvas.h"
#include "engine/presentation/RectTransform.h"
#include "menu/GameWindowParentController.h"
#include "menu/MenuManager.h"

namespace zv::content {

using namespace zv::engine;

void AddGameWindowParent(SceneObject& gameGui) {
    SceneObject& parent = Child(gameGui, "WindowParent");
    // Spans the screen, so a window laid out for the screen keeps its place under it.
    auto& rect = parent.AddComponent<RectTransform>();
    rect.AnchorMin({0, 0});
    rect.AnchorMax({1, 1});
    rect.SizeDelta({0, 0});
    gameGui.AddComponent<GameWindowParentController>().WindowParentObject = &parent.GetTransform();
}

void BuildMainMenuWidgets(MenuManager&) {
    SceneObject& gameGui = SceneObject::Create(GameWindowParentController::ObjectName);
    gameGui.AddComponent<Canvas>();
    AddGameWindowParent(gameGui);
}

} // namespace zv::content
