/*
 * Fills the pop-up's texts, plays its open and close animations and keeps the premium button
 * hidden meanwhile. The amount must be set before Show, because the self-close reads liveTime as
 * it starts. Pending self-closes share one flag: the first to fire sets it and hides the pop-up,
 * and later ones then stop.
 */
#include "menu/PanelCoinsPurchasedDynauUI.h"

#include "core/HVDebug.h"
#include "core/StringUtils.h"
#include "engine/Engine.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Graphic.h"
#include "garage/PlatinumButtonController.h"
#include "menu/MenuManager.h"

namespace zv {

namespace {
struct State {
    engine::Ref<PanelCoinsPurchasedDynauUI> instance;
};
State state;
// The comma expression yields a bool, which lets the hook be added during static initialisation; a
// reset then drops the cached reference.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}

PlatinumButtonController* PremiumButton() {
    MenuManager* menu = MenuManager::Instance();
    engine::SceneObject* button = menu ? menu->PlatinumButton.Get() : nullptr;
    return button ? button->GetComponent<PlatinumButtonController>() : nullptr;
}
} // namespace

PanelCoinsPurchasedDynauUI* PanelCoinsPurchasedDynauUI::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ObjectName);
    PanelCoinsPurchasedDynauUI* found = object ? object->GetComponent<PanelCoinsPurchasedDynauUI>() : nullptr;
    // A failed search is not cached, so a pop-up created later can still be found.
    if (found) state.instance = found;
    return found;
}

void PanelCoinsPurchasedDynauUI::Awake() { anim_ = GetComponent<engine::Animator>(); }

void PanelCoinsPurchasedDynauUI::OnDestroy() {
    // Destroying another copy must not clear the cached one.
    if (state.instance.Get() == this) state.instance = {};
}

void PanelCoinsPurchasedDynauUI::SetCoins(int amount) {
    SetLabel(labelCoinsValue, StringUtils::ToMoney(amount));
    if (engine::SceneObject* coins = coinsLabel.Get()) coins->SetActive(true);
    SetLabel(TextHeadline, "THANK YOU!");
    SetLabel(TextTransaction, "TRANSACTION COMPLETE");
    SetLabel(TextItemAdded, "ITEMS ADDED TO YOUR BALANCE");
    // Both animations plus two seconds: 0.667 * 2 + 2 = 3.334.
    liveTime = AnimationDelay * 2 + 2;
}

void PanelCoinsPurchasedDynauUI::SetAchievement(int amount) {
    // Has to come first, since it writes the purchase texts that the next lines replace.
    SetCoins(amount);
    SetLabel(TextHeadline, "CONGRATULATIONS");
    SetLabel(TextTransaction, "ACHIEVEMENT COMPLETE");
    SetLabel(TextItemAdded, "COINS ADDED TO YOUR BALANCE");
    // Without this, a flag left set by an earlier close would stop the next self-close.
    isStartDeactivate_ = false;
    liveTime = AnimationDelay * 2 + 2;
}

void PanelCoinsPurchasedDynauUI::Show() {
    if (engine::Animator* animator = anim_.Get()) {
        HVDebug::Log("Show panel purchased");
        if (PlatinumButtonController* premium = PremiumButton()) premium->HideButton();
        animator->Play(OpenState);
    }
    StartRoutine(SelfClose());
}

void PanelCoinsPurchasedDynauUI::Hide() {
    if (engine::Animator* animator = anim_.Get()) animator->Play(CloseState);
    if (PlatinumButtonController* premium = PremiumButton()) premium->ShowButton();
}

// Each show starts its own step; an older one still waiting acts by the flag when it fires.
engine::Routine PanelCoinsPurchasedDynauUI::SelfClose() {
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
    // Fixed for this wait; a later change of liveTime affects only the next show.
    const float wait = liveTime;
    co_await engine::WaitSeconds(wait);
    if (isStartDeactivate_) co_return;
    isStartDeactivate_ = true;
    Hide();
}

} // namespace zv
