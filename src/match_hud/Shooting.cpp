#include "match_hud/Shooting.h"

#include "core/AppManager.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/presentation/Animator.h"
#include "match/GameManager.h"
#include "match_hud/JoyController.h"
#include "platform/ArkadeBlasterStandIn.h"
#include "vehicles/VehicleController.h"

namespace zv {

void Shooting::Start() { gameManager = GameManager::Instance(); }

void Shooting::Setup(VehicleController* vehicle) { tankController = vehicle; }

void Shooting::Update() {
    if (!tankController || !gameManager) return;
    const bool keyboard = AppManager::UseKeyboardAndMouse();
    bool tapped = false;
    if (!keyboard && !platform::ArkadeBlasterStandIn::IsConnected()) {
        if (joy && joy->IsTap()) {
            tapped = true;
            ShowMarker(joy->GetTapPosition());
        } else {
            if (anim) anim->SetInteger(anim_state, Fade);
            In_fade_process = true;
        }
    }
    using engine::Input;
    const bool released = keyboard && (Input::GetMouseButtonUp(0) || Input::GetKeyUp(engine::KeyCode::Space));
    if (tankController->IsLoadingProjectile()) {
        // A release during the reload still stops: the weapon would take a command left standing
        // as a held trigger and fire again by itself at every reload end.
        if (released) DoStopFire();
        return;
    }

    if (keyboard) {
        if (Input::GetMouseButtonDown(0) || Input::GetKeyDown(engine::KeyCode::Space)) DoFire();
        if (released) DoStopFire();
    } else if (!tapped) {
        DoStopFire();
    } else if (!fire_now) {
        fire_now = true;
        DoFire();
    }
    // The marker stays up while the shell reloads, and fades in the first frame after it.
    if (engine::Time::TimeSinceStart() >= guiTextureActivationTime + fade_delay && !tapped && In_fade_process && shootbtn)
        shootbtn->SetEnabled(false);
}

void Shooting::ShowMarker(engine::Vector2 at) {
    if (anim) anim->SetInteger(anim_state, State);
    In_fade_process = false;
    if (shootbtn) {
        engine::Transform& marker = shootbtn->GetTransform();
        marker.SetPosition({at.x, at.y, marker.Position().z});
        shootbtn->SetEnabled(true);
    }
    guiTextureActivationTime = engine::Time::TimeSinceStart();
}

void Shooting::DoFire() {
    if (gameManager && gameManager->IsEnabledMyTankControll()) tankController->Fire();
}

void Shooting::DoStopFire() {
    if (!gameManager || !gameManager->IsEnabledMyTankControll()) return;
    tankController->StopFire();
    fire_now = false;
}

} // namespace zv
