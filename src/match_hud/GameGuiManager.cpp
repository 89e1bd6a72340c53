#include "match_hud/GameGuiManager.h"

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "match/GameManager.h"
#include "match_hud/GunSightIndicator.h"
#include "vehicles/TrackController.h"
#include "vehicles/VehicleController.h"
#include "weapons/AssistedAimingActiveIndicator.h"
#include "weapons/AssistedAimingStaticIndicator.h"

namespace zv {

namespace {
struct State {
    engine::Ref<GameGuiManager> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

TrackController* MyTrackController() {
    GameManager* gm = GameManager::Instance();
    VehicleController* mine = gm ? gm->GetMyTankController() : nullptr;
    return mine ? mine->GetTrackController() : nullptr;
}
} // namespace

GameGuiManager* GameGuiManager::Instance() { return state.instance.Get(); }

void GameGuiManager::Awake() { state.instance = this; }

void GameGuiManager::OnDestroy() {
    if (state.instance.Get() == this) state.instance = {};
}

void GameGuiManager::TurnLeft() {
    if (TrackController* model = MyTrackController()) model->SetLeftStrafing();
}

void GameGuiManager::TurnRight() {
    if (TrackController* model = MyTrackController()) model->SetRightStrafing();
}

void GameGuiManager::StopStrafing() {
    // The base slot, also for models that add a second stop of their own.
    if (TrackController* model = MyTrackController()) model->TrackController::StopStrafing();
}

void GameGuiManager::SetGunSighIndicatorToPosition(engine::Vector3 position) {
    gunSightIndicatorPosition = position;
    if (GunSightIndicator* indicator = gameNguiController.gunSightIndicator.Get())
        indicator->GetTransform().SetPosition(position);
}

} // namespace zv
