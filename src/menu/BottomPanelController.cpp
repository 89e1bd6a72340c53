#include "menu/BottomPanelController.h"

#include "backend/BackEndManager.h"
#include "core/AppConstant.h"
#include "core/HVDebug.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/presentation/Animator.h"
#include "garage/TankSelectorController.h"
#include "menu/WindowManager.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/TeamPlay.h"
#include "menu/WindowsSystemMessagesuUI.h"
#include "profile/UserAccount.h"
#include "profile/UserSettings.h"

namespace zv {

namespace {
struct State {
    engine::Ref<BottomPanelController> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

void SetAnimatorState(engine::Component& bar, int value) {
    if (auto* animator = bar.GetComponent<engine::Animator>()) animator->SetInteger("State", value);
}
} // namespace

BottomPanelController* BottomPanelController::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ObjectName);
    BottomPanelController* found = object ? object->GetComponent<BottomPanelController>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void BottomPanelController::ShowPanel() {
    if (ShowNow) return;
    if (TankSelectorController* selector = TankSelectorController::Instance(); selector && selector->ShowNow) return;
    ShowNow = true;
    SetAnimatorState(*this, 1);

}

void BottomPanelController::HidePanel() {
    if (!ShowNow) return;
    ShowNow = false;
    SetAnimatorState(*this, 0);

}

void BottomPanelController::ShowBlockCollider() {
    if (engine::SceneObject* block = BlockCollider.Get()) block->SetActive(true);
}

void BottomPanelController::HideBlockCollider() {
    if (engine::SceneObject* block = BlockCollider.Get()) block->SetActive(false);
}

void BottomPanelController::OnClickPlayButton() {
    ++PlayRequests;
    BackEndManager* backend = BackEndManager::Instance();
    if (backend) backend->UploadTankUpgrades(UserSettings::SelectedTankId());
    if (UserAccount::Instance().loginState == LoginState::CheaterEnd) {
        if (WindowsSystemMessagesuUI* window = WindowManager::ShowWindowSystemMessage()) window->SetLabelIsBanned();
        return;
    }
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
    lobbyRequested_ = true;
    HVDebug::Log("GoPlay");
    TeamPlay::TeamPlayId(0);
    TeamPlay::IsBrigadeWar(false);
    TeamPlay::BrigadeNetRoomName("");
    TeamPlay::MapID(0);
    TeamPlay::ClanTag("");
    platform::RealtimeClient* client = GameNetwork::ClientIfMade();
    if (client && client->IsConnected() && client->InRoom()) client->Disconnect();
    engine::SceneManager::LoadScene(AppConstant::SceneLobby());
}

} // namespace zv
