#include "menu/WindowManager.h"

#include "core/HVDebug.h"
#include "core/ObjectFactory.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "menu/MenuManager.h"
#include "menu/PanelNewsDynauUI.h"
#include "menu/WindowsSystemMessagesuUI.h"

namespace zv {

namespace {
// The windows die with the menu scene; the dead references then read as empty and the next menu
// entry makes them again.
struct State {
    engine::Ref<engine::SceneObject> newsWindow;
    engine::Ref<WindowsSystemMessagesuUI> systemMessage;
    std::optional<BackendMessageDto> backendMessage;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

WindowsSystemMessagesuUI* WindowManager::ShowWindowSystemMessage() {
    if (!state.systemMessage) {
        engine::SceneObject* canvas = engine::FindObject(SystemMessageCanvas);
        if (!canvas) {
            HVDebug::LogError("Window system message: no canvas ", SystemMessageCanvas);
            return nullptr;
        }
        engine::SceneObject* window =
            ObjectFactory::Instance().CreateGameObjectUnderParentByPath(canvas->GetTransform(), WindowSystemMessagePath);
        WindowsSystemMessagesuUI* panel = window ? window->GetComponent<WindowsSystemMessagesuUI>() : nullptr;
        if (!panel) {
            HVDebug::LogError("Window system message is null");
            return nullptr;
        }
        window->GetTransform().SetLocalPosition(engine::Vector3(0, 70, 0));
        state.systemMessage = panel;
    }
    state.systemMessage->Show();
    if (MenuManager* menu = MenuManager::Instance()) menu->WindowSystemMEssageShown = true;
    return state.systemMessage.Get();
}

WindowsSystemMessagesuUI* WindowManager::GetWindowSystemMessage() { return state.systemMessage.Get(); }

void WindowManager::ShowWindowBackendMessage(const BackendMessageDto& message) {
    HVDebug::Log("ShowWindowBackendMessage");
    state.backendMessage = message;
}

std::optional<BackendMessageDto> WindowManager::ShownBackendMessage() { return state.backendMessage; }

PanelNewsDynauUI* WindowManager::ShowWindowNewsBonus(engine::Transform& parent) {
    if (!state.newsWindow)
        state.newsWindow = ObjectFactory::Instance().CreateGameObjectUnderParentByPath(parent, WindowNewsPath);
    engine::SceneObject* window = state.newsWindow.Get();
    if (!window) {
        HVDebug::LogError("Windows News is null");
        return nullptr;
    }
    window->SetActive(true);
    auto* panel = window->GetComponent<PanelNewsDynauUI>();
    if (!panel) HVDebug::LogError("not find script PanelNewsDynauUI");
    return panel;
}

} // namespace zv
