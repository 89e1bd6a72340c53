/*
 * Creates the menu's sliding panels and full-screen views, gives them animators whose controllers
 * are put together in code, and registers two short sounds. Some panels switch between a named
 * closed and open state, while other views follow an integer parameter. Objects are tied together
 * by name in several places, so a name changed here must also change where it is looked up.
 * BuildMainMenuPanels expects the menu scene's canvases to exist, because it searches for one of
 * them and adds animators to panels already standing.
 */
#include "content/MainMenuPanels.h"

#include <memory>
#include <string>

#include "community/BrigadeStatistics.h"
#include "content/BrigadeStatisticsContent.h"
#include "content/GarageSelectorContent.h"
#include "content/SceneBuilding.h"
#include "content/StatisticsMedalsContent.h"
#include "content/UpgradeBoosterContent.h"
#include "content/VehicleInfoContent.h"
#include "core/FpsMeter.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Canvas.h"
#include "engine/presentation/Graphic.h"
#include "menu/MenuManager.h"
#include "menu/MenuPanelController.h"
#include "menu/StatisticsController.h"
#include "menu/WindowManager.h"

namespace zv::content {

using namespace zv::engine;

namespace {
// A panel's animator: it rests in its close state until opened.
Animator& OpenCloseAnimator(SceneObject& object, const std::string& openState) {
    // The closed state's name is the open one's with a space and 0 added: BoosterAnim gives
    // "BoosterAnim 0" and "BoosterAnim". Keep the closed state first, as it is the one to rest in.
    auto controller = std::make_shared<AnimatorController>();
    controller->AddLayer("Base Layer");
    controller->AddState(0, openState + " 0");
    controller->AddState(0, openState);
    auto& animator = object.AddComponent<Animator>();
    animator.Controller(controller);
    return animator;
}

// The views that slide by an integer "State": 1 shown, 0 hidden.
Animator& StateAnimator(SceneObject& object) {
    // The parameter is declared before the animator takes the controller, so the view's code finds
    // "State" there to set.
    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter(PanelState::STATE_NAME, AnimatorControllerParameterType::Int);
    controller->AddLayer("Base Layer");
    controller->AddState(0, "Hidden");
    auto& animator = object.AddComponent<Animator>();
    animator.Controller(controller);
    return animator;
}

// Keeps to one object per name: a panel built earlier is returned with its content, and only a
// missing one is made, as a bare object.
SceneObject& FindOrCreate(const std::string& name) {
    if (SceneObject* existing = FindObject(name)) return *existing;
    return SceneObject::Create(name);
}

void BuildTablePanels() {
    // Panel and button share their number, counted from 1: BoosterPanel3 goes with btnBooster3.
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        OpenCloseAnimator(SceneObject::Create("BoosterPanel" + n), "BoosterAnim");
        // Highlighted while its booster panel is open.
        SceneObject& button = SceneObject::Create("btnBooster" + n);
        button.SetTag("BoosterButton");
        auto controller = std::make_shared<AnimatorController>();
        controller->AddParameter(PanelState::STATE_NAME, AnimatorControllerParameterType::Int);
        controller->AddLayer("Base Layer");
        controller->AddState(0, "Normal");
        controller->AddState(0, "Highlighted");
        button.AddComponent<Animator>().Controller(controller);
    }
    const char* upgradePanels[] = {"UpgradePanel_FirePower", "UpgradePanel_Protection", "UpgradePanel_Crew",
                                   "UpgradePanel_Mobility", "UpgradePanel_ViewRange"};
    // Panels and button animations merely share this loop; nothing here ties the third panel to
    // btnUpgrade3Animation. The limit is written out, so a further panel means changing both the
    // array and the 5.
    for (int i = 0; i < 5; ++i) {
        OpenCloseAnimator(SceneObject::Create(upgradePanels[i]), "UpgradeLoad1Anim");
        // Stands in the scene at rest, so the panel's first opening finds it by name.
        StateAnimator(SceneObject::Create("btnUpgrade" + std::to_string(i + 1) + "Animation"));
    }
    // Plain creation could put the animator on an empty second object with the same name as the
    // finished panel.
    OpenCloseAnimator(FindOrCreate(MenuManager::accountPanelName), "AccountAnim");
    OpenCloseAnimator(FindOrCreate(MenuManager::optionsPanelName), "OptionsPanelAnim");
    BuildSelectorInfoPanel();
}

void BuildFullScreenViews(MenuManager& menu) {
    SceneObject& menuPanel = SceneObject::Create(MenuPanelController::PANEL_NAME);
    // The animator first: the controller takes it when it is created.
    OpenCloseAnimator(menuPanel, MenuPanelController::ShowState);
    menuPanel.AddComponent<MenuPanelController>();

    BuildTankSelectorPanel();
    BuildShowroomPanel();
    BuildVehicleInfoPanel(menu);
    SceneObject& statistics = SceneObject::Create(StatisticsController::ThisObjectName);
    // The order is animator, controller, then content on the same object; the brigade view below
    // keeps to it too.
    StateAnimator(statistics);
    statistics.AddComponent<StatisticsController>();
    BuildStatisticsMedals(statistics);
    BuildStatisticsLeaderboard(statistics);
    SceneObject& brigade = SceneObject::Create(BrigadeStatistics::ObjectName);
    StateAnimator(brigade);
    brigade.AddComponent<BrigadeStatistics>();
    BuildBrigadeStatisticsViews(brigade);
}
} // namespace

void BuildMainMenuPanels(MenuManager& menu) {
    BuildTablePanels();
    BuildUpgradePanels();
    BuildBoosterSlots();
    BuildFullScreenViews(menu);

    // The canvas is made by BuildCanvases in MainMenuScene.cpp. If none has that name,
    // CanvasSystemMessage keeps the value it had.
    if (SceneObject* canvas = FindObject(WindowManager::SystemMessageCanvas)) menu.CanvasSystemMessage = &canvas->GetTransform();

    SceneObject& fps = SceneObject::Create("FPS_Canvas");
    fps.AddComponent<Canvas>();
    // The meter sits on the canvas object and not on the label, so hiding the label doesn't
    // deactivate it.
    fps.AddComponent<FpsMeter>();
    SceneObject& label = Child(fps, "FPSLabel");
    label.AddComponent<Text>();
    // Shown by a double tap on the frame-rate area.
    label.SetActive(false);
    menu.fpsText = &label;
}

void RegisterMainMenuPanelAssets() {
    // Fills in only the clip's length, in seconds, and registers it under the path.
    auto clip = [](const char* path, float lengthSeconds) {
        auto asset = std::make_shared<AudioClip>();
        asset->length = lengthSeconds;
        Resources::RegisterAsset(path, asset);
    };
    clip(MenuManager::NegativeClipPath, 0.4f);
    clip(MenuManager::CashRegenClipPath, 1.1f);
    RegisterGarageSelectorAssets();
    RegisterUpgradeBoosterAssets();
}

} // namespace zv::content
