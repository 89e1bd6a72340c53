/*
 * Runs the lock-on as three states. StartLocking stores the target and the start time, Update
 * turns locking into locked once timeToLock has passed, and Unlock drops the target and returns to
 * the first state. Setup must come first with true: until then IsAiOrMain is false and the state
 * methods return at once. Lock, Unlock and Blinking also drive the HUD mark, where there is one,
 * and the sounds.
 */
#include "weapons/RocketLocking.h"

#include "core/GameObjectUtils.h"
#include "engine/Application.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Graphic.h"
#include "match_hud/GameGuiManager.h"
#include "match_hud/GameNguiController.h"
#include "vehicles/VehicleController.h"

namespace zv {

namespace {
float Now() { return engine::Time::TimeSinceStart(); }
} // namespace

// The cast holds because the writers here store a VehicleController or null.
VehicleController* RocketLocking::locketVehicle() const {
    return static_cast<VehicleController*>(_locketVehicle.Get());
}
void RocketLocking::locketVehicle(VehicleController* value) { _locketVehicle = value; }

void RocketLocking::Setup(bool isAiOrMain) {
    IsAiOrMain = isAiOrMain;
    _lockState = LockState::unlock;
    // The HUD's mark follows the player's lock only: on a bot's it would blink over the player's
    // own vehicle, which is what a bot aims at most of the time.
    VehicleController* vehicle = GetComponent<VehicleController>();
    GameGuiManager* gui = GameGuiManager::Instance();
    GameNguiController* panel = gui ? gui->gameNguiController.Get() : nullptr;
    lockImage = vehicle && vehicle->isMine && panel ? panel->lockImage.Get() : nullptr;
    // Read once per Setup; MovePositionLockImage judges what is on screen by these values.
    screenWidth = engine::Screen::Width();
    screenHeight = engine::Screen::Height();
    _locketVehicle = nullptr;
}

void RocketLocking::StartLocking(VehicleController* vhc) {
    if (!IsAiOrMain) return;
    if (_lockState == LockState::locked || _lockState == LockState::locking) {
        // Another vehicle only breaks the current lock; it takes a further call to start on the
        // new one. With A locked, a first call for B unlocks and the second starts B's full wait.
        // Repeated calls for A keep the original start time.
        if (vhc != locketVehicle()) Unlock();
        return;
    }
    _locketVehicle = vhc;
    startLockingTime = Now();
    _lockState = LockState::locking;
}

void RocketLocking::StopLocking(VehicleController* vhc) {
    // Ends an unfinished lock only: a completed one outlasts the target leaving the sight.
    if (IsAiOrMain && _lockState == LockState::locking && vhc == locketVehicle()) Unlock();
}

void RocketLocking::ShowMark(bool shown) {
    if (engine::Image* mark = lockImage.Get()) mark->GetGameObject().SetActive(shown);
}

void RocketLocking::Lock() {
    if (!IsAiOrMain) return;
    _lockState = LockState::locked;
    ShowMark(true);
    if (lockedAudio) lockedAudio->Play();
}

void RocketLocking::Unlock() {
    if (!IsAiOrMain) return;
    _lockState = LockState::unlock;
    _locketVehicle = nullptr;
    ShowMark(false);
}

void RocketLocking::Blinking() {
    if (!IsAiOrMain) return;
    const float now = Now();
    // With 0.5 seconds set, a toggle at 10.0 is followed by the next one on the first call after
    // 10.5.
    if (!(now > changeBlinkingStartTime + lockBlinkingTime)) return;
    changeBlinkingStartTime = now;
    if (engine::Image* mark = lockImage.Get()) mark->GetGameObject().SetActive(!mark->GetGameObject().ActiveSelf());
    if (lockingAudio) lockingAudio->Play();
}

void RocketLocking::MovePositionLockImage(engine::Vector3 newPosition) {
    if (!IsAiOrMain) return;
    engine::Camera* camera = GameObjectUtils::GetMainCamera();
    if (!camera) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(newPosition);
    // Behind the camera a point projects mirrored onto the screen: it is as far off as can be.
    if (screen.x < 0 || screen.y < 0 || screen.x > static_cast<float>(screenWidth) ||
        screen.y > static_cast<float>(screenHeight) || screen.z < 0)
        Unlock();
    if (engine::Image* mark = lockImage.Get()) mark->GetTransform().SetPosition({screen.x, screen.y, 0});
}

void RocketLocking::Update() {
    if (!IsAiOrMain) return;
    // Started at 12 with a wait of 3, the lock completes on the first Update at 15 or later.
    // Testing this first means that frame goes straight to the locked branch below, which drops
    // the lock at once if the target is already gone.
    if (Now() - startLockingTime >= timeToLock && _lockState == LockState::locking) Lock();
    if (_lockState == LockState::locking && locketVehicle()) {
        if (engine::Transform* point = locketVehicle()->TargetLockPoint.Get()) MovePositionLockImage(point->Position());
        Blinking();
    }
    if (_lockState == LockState::locked) {
        VehicleController* target = locketVehicle();
        if (!target || target->IsDestroyed() || target->IsCulled()) {
            Unlock();
        } else if (engine::Transform* point = target->TargetLockPoint.Get()) {
            MovePositionLockImage(point->Position());
        }
    }
}

} // namespace zv
