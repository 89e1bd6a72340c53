/*
 * Builds the menu's tap hints: the hand template, the chains of places it points at, and the
 * separate "TapHere" object. Position puts an indicator on an existing control, BackControl makes
 * a new closing control inside a panel, and Chain gathers such indicators in order into a
 * TapPointer and adds it to the controller. Controls are found by name, so the menu has to be
 * built first, and the hand template must be registered before BuildTapPointers loads it.
 */
#include "content/TapPointerContent.h"

#include <memory>
#include <string>
#include <vector>

#include "content/MenuWidgetBuilding.h"
#include "content/SceneBuilding.h"
#include "core/GameObjectUtils.h"
#include "core/HVDebug.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Canvas.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/presentation/Selectable.h"
#include "menu/MenuManager.h"
#include "menu/TapHereIndicator.h"
#include "menu/TapPointer.h"
#include "menu/TapPointerCashIndicator.h"
#include "menu/TapPointerController.h"
#include "menu/TapPointerIndicator.h"

namespace zv::content {

using namespace zv::engine;

namespace {
constexpr const char* kHandPath = "UI/TapPointerHand";

void BuildHand(SceneObject& root) {
    auto& cash = root.AddComponent<TapPointerCashIndicator>();
    cash.HideDelay = 1;
    // Effect turns playOnAwake off, so the glow, like the ring's sparks below, has to turn it on
    // again.
    Effect(root, "Glow", Vector3::zero()).main.playOnAwake = true;
    SceneObject& ring = Child(root, "Ring");
    Effect(ring, "RingSparks", Vector3::zero()).main.playOnAwake = true;
    // The ring object itself is listed, not the sparks under it, so the two can be handled as one.
    cash.OtherEmitters.emplace_back(&ring);
    ParticleSystem& coins = Effect(root, "CashEmitter", Vector3::zero());
    coins.main.loop = false;
    // The coins start hidden and, of the three effects here, they alone keep playOnAwake off.
    coins.GetGameObject().SetActive(false);
    cash.CashEmitter = &coins.GetGameObject();
}

// Hidden controls carry hints too (the premium button, the booster slots before a vehicle is shown).
SceneObject* FindIncludingInactive(const std::string& name) {
    // The direct lookup goes first; the walk over the active scene runs when that finds nothing.
    // In the walk the first match wins, roots in their order and a root before its children, so
    // control names should be unique.
    if (SceneObject* active = engine::FindObject(name)) return active;
    Scene* scene = SceneManager::GetActiveScene();
    if (!scene) return nullptr;
    for (SceneObject* root : scene->GetRootGameObjects()) {
        if (root->Name() == name) return root;
        if (SceneObject* child = GameObjectUtils::GetChildByName(&root->GetTransform(), name)) return child;
    }
    return nullptr;
}

// A hint position on a control: the control's taps reach the hint before anything else runs.
TapPointerIndicator* Position(const std::string& controlName) {
    SceneObject* control = FindIncludingInactive(controlName);
    // A missing control is logged and gives null, and the building of the other hints goes on.
    if (!control) {
        HVDebug::LogError("Tap pointer control not found: " + controlName);
        return nullptr;
    }
    auto* indicator = control->GetComponent<TapPointerIndicator>();
    // An indicator already on the control is kept, so a control never gets a second one from here.
    if (!indicator) indicator = &control->AddComponent<TapPointerIndicator>();
    if (auto* button = control->GetComponent<Button>()) Bind(button->onClick, *indicator, &TapPointerIndicator::OnClick);
    return indicator;
}

// The back control of a slide-in panel: it closes the panel it sits in.
TapPointerIndicator* BackControl(const std::string& panelName) {
    SceneObject* panel = FindIncludingInactive(panelName);
    if (!panel) {
        HVDebug::LogError("Tap pointer panel not found: " + panelName);
        return nullptr;
    }
    // Unlike Position, this makes a new object on each call, so call it once per panel.
    SceneObject& back = Child(*panel, TapPointer::BackControlName);
    back.AddComponent<Image>().raycastTarget = true;
    // Anchored to the panel's top right corner and moved 80 in from both edges.
    PlaceRect(back, {1, 1}, {-80, -80}, {100, 100});
    auto& button = back.AddComponent<Button>();
    auto& indicator = back.AddComponent<TapPointerIndicator>();
    Bind(button.onClick, indicator, &TapPointerIndicator::OnClick);
    // Added after the hint's own binding, so the hint hears of the tap before the panel closes.
    // The name is captured by value because the listener outlives this call, and the menu is
    // looked up at the tap, when it may be gone.
    button.onClick.AddListener([panelName] {
        if (MenuManager* menu = MenuManager::Instance()) menu->PlayAnimation(panelName);
    });
    return &indicator;
}

// The order of the positions is the order of the steps. A null position is stored too, so the
// later steps keep their index.
void Chain(SceneObject& parent, TapPointerController& controller, const std::string& name,
           const std::vector<TapPointerIndicator*>& positions) {
    auto& chain = Child(parent, name).AddComponent<TapPointer>();
    for (TapPointerIndicator* position : positions) chain.EmitterPositions.emplace_back(position);
    controller.Pointers.emplace_back(&chain);
}

void TapHere() {
    SceneObject& object = SceneObject::Create(TapHereIndicator::PANEL_NAME);
    object.AddComponent<Canvas>();
    auto& indicator = object.AddComponent<TapHereIndicator>();
    SceneObject& hand = Child(object, "TapHereAnimation");
    auto states = std::make_shared<AnimatorController>();
    states->AddParameter(TapHereIndicator::StateName, AnimatorControllerParameterType::Int);
    states->AddLayer("Base Layer");
    states->AddState(0, "Idle");
    auto& animator = hand.AddComponent<Animator>();
    animator.Controller(states);
    // The hand is off at first; the indicator holds its animator and can reach it while it is
    // hidden.
    hand.SetActive(false);
    indicator.anim = &animator;
}
} // namespace

void RegisterTapPointerTemplates() { Resources::Register(kHandPath, &BuildHand); }

void BuildTapPointers(TapPointerController& controller) {
    controller.SceneLevel = 1;
    controller.TapPointerPrefab = Resources::Load(kHandPath);
    SceneObject& cashParent = SceneObject::Create("CashPointerParent");
    cashParent.AddComponent<Canvas>().SortingOrder(400);
    controller.CashPointerParent = &cashParent;

    // Seventeen hints: each upgrade and the first booster slot open a panel and close it again,
    // then the side bars' own buttons.
    SceneObject& chains = Child(controller.GetGameObject(), "TapPointers");
    // The order must match the button numbers: i = 0 pairs "btnUpgrade1" with
    // "UpgradePanel_FirePower", i = 4 pairs "btnUpgrade5" with "UpgradePanel_ViewRange".
    const char* upgradePanels[] = {"UpgradePanel_FirePower", "UpgradePanel_Protection", "UpgradePanel_Crew",
                                   "UpgradePanel_Mobility", "UpgradePanel_ViewRange"};
    for (int i = 0; i < 5; ++i)
        Chain(chains, controller, "Upgrade" + std::to_string(i + 1),
              {Position("btnUpgrade" + std::to_string(i + 1)), BackControl(upgradePanels[i])});
    // With this chain there are six of two hints, and the five below have one each: 6 * 2 + 5 =
    // 17.
    Chain(chains, controller, "Booster", {Position("BoosterSlot1"), BackControl("BoosterPanel1")});
    for (const char* control : {"btnCommCenter", "btnLogin", "btnMenu", "btnPlay", "PlatinumButton"})
        Chain(chains, controller, control, {Position(control)});
    TapHere();
}

} // namespace zv::content
