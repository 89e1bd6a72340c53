#include "menu/PanelCoinsPurchasedDynauUI.h"

#include "core/StringUtils.h"
#include "engine/Engine.h"
#include "engine/presentation/Animator.h"
#include "garage/PlatinumButtonController.h"
#include "menu/MenuManager.h"

namespace zv {

namespace {
struct State {
    engine::Ref<PanelCoinsPurchasedDynauUI> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}
} // namespace

PanelCoinsPurchasedDynauUI* PanelCoinsPurchasedDynauUI::Instance() { return state.instance.Get(); }

void PanelCoinsPurchasedDynauUI::Awake() { state.instance = this; }

void PanelCoinsPurchasedDynauUI::OnDestroy() {
    if (state.instance.Get() == this) state.instance = engine::Ref<PanelCoinsPurchasedDynauUI>();
}

void PanelCoinsPurchasedDynauUI::SetAchievement(int Coins) {
    SetLabel(HeadlineLabel, "CONGRATULATIONS");
    SetLabel(LineLabel, "ACHIEVEMENT COMPLETE");
    SetLabel(BalanceLineLabel, "COINS ADDED TO YOUR BALANCE");
    SetLabel(CoinsLabel, StringUtils::ToMoney(Coins));
}

void PanelCoinsPurchasedDynauUI::Show() {
    if (MenuManager* menu = MenuManager::Instance())
        if (engine::SceneObject* button = menu->PlatinumButton.Get())
            if (auto* platinum = button->GetComponent<PlatinumButtonController>()) platinum->HideButton();
    GetGameObject().SetActive(true);
    if (auto* animator = GetComponent<engine::Animator>()) animator->Play("PanelItemsPurchasedAnim");
    StartRoutine(CloseAfter(animationDelay * 2 + 2));
}

engine::Routine PanelCoinsPurchasedDynauUI::CloseAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    GetGameObject().SetActive(false);
}

} // namespace zv
