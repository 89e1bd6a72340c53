/*
 * Runs the main menu's bottom bar: it fills in the selected vehicle's figures and turns a press of
 * play into a lobby load. Update routes the gun controller's button into OnClickPlayButton, which
 * sends the upgrades, then checks the account and the backup state before GoPlay clears the
 * team-play values and changes the scene. While the backup is not yet in, a waiting window is
 * shown instead. Refreshing is separate from this path and skips an upgrade button that the scene
 * does not supply.
 */
#include "menu/BottomPanelController.h"

#include "backend/BackEndManager.h"
#include "core/AppConstant.h"
#include "core/HVDebug.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "garage/PlatinumIndicator.h"
#include "garage/TankUpgrades.h"
#include "garage/UpgradeButtonsuUI.h"
#include "menu/BlasterSetControls.h"
#include "menu/MainRobotInfo.h"
#include "menu/PlayerNameController.h"
#include "menu/SideBars.h"
#include "menu/WindowManager.h"
#include "netmatch/TeamPlay.h"
#include "menu/WindowsSystemMessagesuUI.h"
#include "platform/ArkadeBlasterStandIn.h"
#include "platform/Preferences.h"
#include "profile/PropertiesManager.h"
#include "profile/UserAccount.h"
#include "profile/UserSettings.h"

namespace zv {

namespace {
struct State {
    engine::Ref<BottomPanelController> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

BottomPanelController* BottomPanelController::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ObjectName);
    BottomPanelController* found = object ? object->GetComponent<BottomPanelController>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void BottomPanelController::Start() { RefreshMenu(); }

// The gun controller's play button is read every frame; play runs once per press, not on every
// frame it is held.
void BottomPanelController::Update() {
    BlasterSetControls* mapping = BlasterSetControls::Instance();
    // While the mapping screen is open the button counts as not held, so a press meant for a
    // binding does not start play.
    const bool held = platform::ArkadeBlasterStandIn::IsConnected() &&
                      UserSettings::GetBlasterKey(UserSettings::PlayButton()) && !(mapping && mapping->ShowNow);
    const bool pressed = held && !blasterPlayHeld_;
    // Stored every frame, after the comparison: held running false, true, true over three frames
    // gives pressed just on the second.
    blasterPlayHeld_ = held;
    if (pressed) OnClickPlayButton();
}

void BottomPanelController::ShowPanel() {
    // A refused call leaves ShowNow false, so a later PlayAnimation tries to show the bar again.
    if (ShowNow || side_bars::SelectorShown()) return;
    side_bars::SetState(topAnimator, side_bars::PLAY);
    ShowNow = true;
}

void BottomPanelController::HidePanel() {
    if (!ShowNow) return;
    side_bars::SetState(topAnimator, side_bars::STOP);
    ShowNow = false;
}

void BottomPanelController::PlayAnimation() {
    if (ShowNow)
        HidePanel();
    else
        ShowPanel();
}

void BottomPanelController::ShowBlockCollider() {
    if (engine::SceneObject* block = BlockCollider.Get()) block->SetActive(true);
}

void BottomPanelController::HideBlockCollider() {
    if (engine::SceneObject* block = BlockCollider.Get()) block->SetActive(false);
}

void BottomPanelController::RefreshMenu() { RefreshMenu(PropertiesManager::SelectedTankId()); }

void BottomPanelController::RefreshMenu(int tankId) {
    if (MainRobotInfo* info = RobotInfo.Get()) info->Setup();
    TankUpgrades upgrades(tankId);
    // The order must follow the numeric values of TankUpgradeEnum, because the loop uses kind both
    // as the index here and as the enum value for the button and the maximum.
    const int levels[] = {upgrades.FirePowerLevel(), upgrades.ProtectionLevel(), upgrades.MobilityLevel(),
                          upgrades.ViewRangeLevel(), upgrades.CrewLevel()};
    for (int kind = 0; kind < TankUpgrades::NumberUpgrades; ++kind) {
        UpgradeButtonsuUI* button = ButtonOf(kind);
        if (!button) continue;
        // Level 3 with a maximum of 5 shows as 0.6; the casts to float below keep the fraction,
        // where integer division would give 0.
        const int max = upgrades.upgManager.GetMaxLevel(static_cast<TankUpgradeEnum>(kind));
        // A vehicle the catalogue does not know has no levels: its buttons show nothing done.
        button->SetProgres(max > 0 ? static_cast<float>(levels[kind]) / static_cast<float>(max) : 0.0f);
    }
    RefreshPlatinumAccount();
    RefreshPlatinumBattles();
    if (PlayerNameController* name = PlayerNameController::Instance())
        name->SetPlayerName(platform::Preferences::GetString("pnkn"));
}

// A value outside the enum falls through the switch to nullptr, the same result as an unset
// reference; both callers check for it and leave that button alone.
UpgradeButtonsuUI* BottomPanelController::ButtonOf(int kind) const {
    switch (static_cast<TankUpgradeEnum>(kind)) {
    case TankUpgradeEnum::FirePower: return firePower.Get();
    case TankUpgradeEnum::Protection: return protection.Get();
    case TankUpgradeEnum::Mobility: return mobility.Get();
    case TankUpgradeEnum::ViewRange: return viewRange.Get();
    case TankUpgradeEnum::Crew: return crew.Get();
    }
    return nullptr;
}

void BottomPanelController::PlayParticleBurst(int kind) {
    UpgradeButtonsuUI* button = ButtonOf(kind);
    engine::ParticleSystem* burst = button ? button->particleBurst.Get() : nullptr;
    if (burst) burst->Play();
}

void BottomPanelController::RefreshPlatinumAccount() { side_bars::RefreshPlatinumAccount(platinumIndicator.Get()); }

void BottomPanelController::RefreshPlatinumBattles() { side_bars::RefreshPlatinumBattles(platinumIndicator.Get()); }

void BottomPanelController::OnClickPlayButton() {
    // Counts each request, including those that end in a window and not in the lobby.
    ++PlayRequests;
    BackEndManager* backend = BackEndManager::Instance();
    // Runs ahead of the checks below, so the upgrades are sent even when play is then refused.
    if (backend) backend->UploadTankUpgrades(UserSettings::SelectedTankId());
    if (UserAccount::Instance().loginState == LoginState::CheaterEnd) {
        if (WindowsSystemMessagesuUI* window = WindowManager::ShowWindowSystemMessage()) window->SetLabelIsBanned();
        return;
    }
    // A missing backend client goes the same way as an unfinished backup: to the connecting
    // window.
    if (backend && backend->IsBestBackupUploaded) {
        GoPlay();
        return;
    }
    if (WindowsSystemMessagesuUI* window = WindowManager::ShowWindowSystemMessage()) {
        window->SetLabelConnectingToServer();
        window->IsWaitForLogin = true;
    }
}

void BottomPanelController::GoPlay() {
    // One lobby load per press of play: a second tap, or a held gun-controller button, while the
    // scene changes asks for nothing more.
    if (lobbyRequested_) return;
    // Nothing in this class sets it back, so it holds for the life of this component; one created
    // later starts with false.
    lobbyRequested_ = true;
    HVDebug::Log("GoPlay");
    // Cleared before the scene is loaded, so that the lobby does not find the values of an earlier
    // team match.
    TeamPlay::TeamPlayId(0);
    TeamPlay::IsBrigadeWar(false);
    TeamPlay::BrigadeNetRoomName("");
    TeamPlay::MapID(0);
    TeamPlay::ClanTag("");
    // The lobby takes the connection over from the chat, its room and any join still on the way.
    engine::SceneManager::LoadScene(AppConstant::SceneLobby());
}

} // namespace zv
