#include "menu/UITutorialManager.h"

#include "core/AppConstant.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace zv {

namespace {
struct State {
    engine::Ref<UITutorialManager> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

UITutorialManager* UITutorialManager::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ObjectName);
    UITutorialManager* found = object ? object->GetComponent<UITutorialManager>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void UITutorialManager::ActivateExitButton() {
    if (exitTutorialButton) exitTutorialButton->SetActive(true);
}

void UITutorialManager::DeActivateExitButton() {
    if (exitTutorialButton) exitTutorialButton->SetActive(false);
}

// The system's main menu is the menu scene itself; the mission may have been left paused, and the
// menu runs at normal speed.
void UITutorialManager::OnClickExitTutorialButton() {
    engine::Time::TimeScale(1.0f);
    engine::SceneManager::LoadScene(AppConstant::SceneMainMenu());
}

} // namespace zv
