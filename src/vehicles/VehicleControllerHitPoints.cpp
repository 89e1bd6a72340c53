// Hit points, their cues and smoke, damage zones, the force field, destruction and paralysis.
#include "vehicles/VehicleController.h"

#include "bots/MenuAiManager.h"
#include "core/AudioController.h"
#include "core/ColorUtils.h"
#include "core/StringUtils.h"
#include "core/GameObjectUtils.h"
#include "core/HVDebug.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/presentation/ParticleSystem.h"
#include "match/CtfManager.h"
#include "match/DamagedVehicle.h"
#include "match/GameConfig.h"
#include "match/GameManager.h"
#include "match/GameStats.h"
#include "match_hud/ChatBoardManager.h"
#include "match_hud/GameGuiManager.h"
#include "netmatch/GameNetManager.h"
#include "vehicles/TankManager.h"
#include "vehicles/TrackController.h"
#include "weapons/RocketLocking.h"

namespace zv {

float VehicleController::HpRatio() const {
    // A maximum of 0 leaves no hit points to compare with: count it as none left.
    if (_maxHP <= 0) return 0.0f;
    // Both sides are converted first; integer division would give 0 for anything below full hit
    // points.
    return static_cast<float>(_currentHP) / static_cast<float>(_maxHP);
}

// Plays at most one cue per call and returns true if a threshold was newly crossed, which keeps
// SetCurretHP from adding its general hit cue. The lower threshold is tested first, so a drop
// straight to 0.25 announces the critical state. The flags are set even when there is no
// announcer.
bool VehicleController::PlayHpThresholdCue(float hpRatio) {
    AudioController* announcer = AudioController::Instance();
    if (hpRatio <= 0.3f && !IsHpCritical) {
        IsHpCritical = true;
        if (announcer) announcer->PlayhpLeft30();
        return true;
    }
    if (hpRatio <= 0.6f && !IsHpLow) {
        IsHpLow = true;
        if (announcer) announcer->PlayhpLeft50();
        return true;
    }
    return false;
}

void VehicleController::SetCurretHP(int hp) {
    // Keeps the value between 0 and the maximum, so 130 with a maximum of 100 is stored as 100. A
    // negative maximum counts as 0.
    _currentHP = engine::Mathf::Clamp(hp, 0, engine::Mathf::Max(_maxHP, 0));
    const float r = HpRatio();
    // PlayHpThresholdCue runs inside the condition, so its cue sounds here. The general cue
    // follows only if it returned false, the vehicle is damaged but alive and the pause since the
    // last one is over.
    if (isMine && isSetupReady && !PlayHpThresholdCue(r) && _currentHP > 0 && _currentHP < _maxHP &&
        isPlayWereHitReady) {
        if (AudioController* announcer = AudioController::Instance()) announcer->PlayWeAreHitLoaded();
        isPlayWereHitReady = false;
        StartRoutine(SetReadyPlayWereHit());
    }
    // The smoke is for living vehicles: at 0 hit points it is switched off.
    if (criticalHP_Emmiter) criticalHP_Emmiter->GetGameObject().SetActive(_currentHP != 0 && r <= 0.3f);
}

// Here hp is the damage to take off, not the new total: 60 taken from 40 leaves 0. The general hit
// cue is left out, and only the threshold cues can sound.
void VehicleController::SetCurretHPFromDamageCollider(int hp) {
    _currentHP = engine::Mathf::Clamp(_currentHP - hp, 0, engine::Mathf::Max(_maxHP, 0));
    const float r = HpRatio();
    if (isMine && isSetupReady) PlayHpThresholdCue(r);
    if (criticalHP_Emmiter) criticalHP_Emmiter->GetGameObject().SetActive(_currentHP != 0 && r <= 0.6f);
}

// Ends the pause that SetCurretHP begins by clearing the flag, so general hit cues are at least
// two seconds apart.
engine::Routine VehicleController::SetReadyPlayWereHit() {
    co_await engine::WaitSeconds(2.0f);
    isPlayWereHitReady = true;
}

void VehicleController::DoActionInDamagedCollider() {
    if (_currentHP > 0 && IsMyVehicle() && MyVehiclesDataInDamagedCollider) MyVehiclesDataInDamagedCollider->GenerateDamage();
}

void VehicleController::ActivateForceField() {
    if (!GetGameObject().ActiveInHierarchy() || !forceField) return;
    // The limit itself does not count: 40 of 100 hit points give no force field, 41 do.
    if (HpRatio() > 0.4f) {
        GameObjectUtils::Activate(forceField.Get());
        StartRoutine(DisableForceFieldFomSec(ForceFieldOnscreenTime));
    }
}

engine::Routine VehicleController::DisableForceFieldFomSec(float sec) {
    co_await engine::WaitSeconds(sec);
    // Tested again because the object may have gone during the wait.
    if (forceField) GameObjectUtils::DeActivate(forceField.Get());
}

// Leaves _typeDestroyed alone, so a later DestroyTank still does its scoring and messages.
void VehicleController::Destroy() {
    SetCurretHP(0);
    StartRoutine(ParalizeTankInFewSecs());
}

// The vehicle stays under physics during the wait, and only then is it marked as paralysed and
// made kinematic.
engine::Routine VehicleController::ParalizeTankInFewSecs() {
    co_await engine::WaitSeconds(MaxTimeToParalizeTank());
    _isTankParalized = true;
    MakeKinematic(true);
}

// Passes this vehicle as the destroyed one and no shooter, so nobody is credited with a kill.
void VehicleController::DestroyTank() { DestroyTank(&GetTransform(), this, nullptr); }

// Despite its name, enemyTankController is the vehicle being destroyed, as the overload above
// shows; shooterTank is the one that gets the kill. Either may be null, and the steps that need it
// are then skipped.
void VehicleController::DestroyTank(engine::Transform* enemyTankTransform, VehicleController* enemyTankController,
                                    engine::Transform* shooterTank) {
    (void)enemyTankTransform;
    // A vehicle ends once: a repeated report (room property after the hit, say) must not count a
    // second kill or post a second line.
    if (_typeDestroyed != DestroyType::none) return;
    if (RocketLocking* locking = rocketLocking(); locking && locking->Enabled()) locking->Unlock();
    SetCurretHP(0);
    // Set before the calls below, so one that leads back here is stopped by the test at the top.
    _typeDestroyed = DestroyType::wreck;

    GameManager* gm = GameManager::Instance();
    if (CtfManager* ctf = CtfManager::Instance()) ctf->TankIsDestroyed(enemyTankController);

    // For the player's own loss, the sniper view, the tank display and the controls are switched
    // off before the spectating choice is shown.
    if (enemyTankController && enemyTankController->isMine) {
        if (gm) {
            if (gm->IsActiveSniper()) gm->DeactivateSniper();
            gm->DeactivateTankGui(enemyTankController);
            gm->DeactivateMyTankControll();
        }
        if (enemyTankController->ParametersController) enemyTankController->ParametersController->StopStrafing();
        GameStats::Instance().PlayerIsKilled(enemyTankController->PlayerId(), gm ? gm->GetGameTimeElapsed() : 0.0f);
        if (GameGuiManager* gui = GameGuiManager::Instance()) {
            gui->DeActivateChat();
            gui->ShowOnKillSPectate();
        }
    }

    // Comes after the hit points and _typeDestroyed are set, so the checks already find this
    // vehicle destroyed.
    if (MenuAiManager::IsActiveAI()) {
        if (gm && gm->AreAIsDestroyed()) {
            HVDebug::Log("AI - all bots destroyed, quiting the game.");
            gm->UserQuitTheGameDelayed();
        }
        if (!GameNetManager::IsAnyHumanPlayerInGame()) {
            HVDebug::Log("AI - No more human players, quiting the game.");
            if (gm) gm->UserQuitTheGameDelayed();
        }
    }

    if (enemyTankController) {
        if (ChatBoardManager* board = ChatBoardManager::Instance()) {
            // The nickname is neutralised before the bold code is added. The other way round, the
            // added code would be neutralised too, and markup within a name must not style the
            // chat line.
            const std::string text = NguiUtils::AddRichCodeToText(StringUtils::NeutralizeMarkup(enemyTankController->NickName()), "b") + "  " +
                                     TankManager::Instance().ResolveNameById(enemyTankController->TankId()) + " destroyed";
            board->AddLocalInfoMessage(text,
                                       enemyTankController->IsEnemy() ? GameConfig::enemyColorString
                                                                      : GameConfig::myteamColorString,
                                       true);
        }
    }
    if (gm) gm->UpdateScoreAndResolveGameResult();

    if (enemyTankController && enemyTankController->ParametersController)
        enemyTankController->ParametersController->StopAsap();

    // The kill is counted only if the shooter's transform leads to a vehicle controller.
    if (gm && shooterTank)
        if (VehicleController* shooter = gm->GetTankControllerkByTransform(shooterTank))
            GameStats::Instance().PlayerKilledEnemy(shooter->PlayerId());
}

void VehicleController::SetActiveCtfTank(bool isActive) {
    engine::Transform* ctf = GameObjectUtils::GetChildTransformByName(GetTransform(), CtfManager::CtfColliderName);
    if (!ctf) return;
    // Every vehicle's flag collider stays for the portals to count; only the own vehicle picks up.
    if (CtfTank* pickUp = ctf->GetGameObject().GetComponent<CtfTank>()) {
        // Switches the component and not its object, which leaves the collider in place. Setup
        // runs only when switching on, to tie the pick-up to this vehicle.
        pickUp->SetEnabled(isActive);
        if (isActive) pickUp->Setup(this);
    }
}

} // namespace zv
