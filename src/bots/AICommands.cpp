/*
 * Runs the tasks a bot carries out over several frames: moving, turning, aiming, firing, locking
 * on, following and changing goal. Activate makes a command active and calls OnActivate; Update
 * then counts time or watches a target until the command finishes. Commands act on the bot through
 * its controller, by setting steering flags, situations and vehicle switches. Those flags are
 * shared between commands, so the ones that hold a flag write it again at each update and release
 * it when they end.
 */
#include "bots/AICommands.h"

#include <cmath>

#include "bots/AIController.h"
#include "bots/AIGoal.h"
#include "bots/AIManager.h"
#include "bots/AITracksController.h"
#include "bots/MenuAiManager.h"
#include "core/HVDebug.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "vehicles/VehicleController.h"
#include "weapons/RocketLocking.h"
#include "weapons/WeaponPoint.h"

namespace zv {

namespace {
// Both lookups go through _controller and give null while it is unset, so callers check the result
// before use.
AITracksController* Steering(const AICommand& c) { return c._controller ? c._controller->trackController() : nullptr; }
VehicleController* Vehicle(const AICommand& c) { return c._controller ? c._controller->tankController.Get() : nullptr; }
float FrameTime() { return engine::Time::DeltaTime(); }
float Now() { return engine::Time::TimeSinceStart(); }

// With a vehicle, target is refreshed at each call, preferring its lock point over its own
// transform. Without one, the transform already held in target is used, and the zero vector when
// there is none.
engine::Vector3 AimPoint(VehicleController* targetTank, engine::Ref<engine::Transform>& target) {
    if (targetTank) target = targetTank->TargetLockPoint ? targetTank->TargetLockPoint.Get() : &targetTank->GetTransform();
    return target ? target->Position() : engine::Vector3::zero();
}
} // namespace

void AICommand::Activate() {
    if (_status == Status::Finished) {
        engine::Log::Error(std::string("Cannot activate already finished action (") + ClassName() + ")");
        return;
    }
    // The status is set before OnActivate because a command may finish inside it, as
    // AICommand_ChangeGoal does; set afterwards, it would turn that finished command active again.
    _status = Status::Active;
    OnActivate();
}

void AICommand::Finish() {
    if (engine::Application::IsEditor())
        engine::Log::Info(std::string("AICommand Finish ") + ClassName() + "  Vehicle: " +
                          (_controller ? _controller->GetGameObject().Name() : std::string()));
    _status = Status::Finished;
}

AICommand_Hit::AICommand_Hit(VehicleController* instigator, VehicleController* target, engine::Vector3 hitPoint)
    : _instigator(instigator), _target(target), _hitPoint(hitPoint) {}

AICommand_Move::AICommand_Move(engine::Vector3 targetPos) : _targetPos(targetPos) {
    HVDebug::Log("AICommand_Move to", targetPos);
}

AICommand_Move::AICommand_Move(engine::Vector3 targetPos, float duration) : _targetPos(targetPos), _duration(duration) {
    HVDebug::Log("AICommand_Move 2 to", targetPos);
}

void AICommand_Move::Update() {
    // A duration of zero or less from the start means no time limit. Once a timed move has run
    // down, this line also keeps Finish from being called again.
    if (_duration <= 0) return;
    _duration -= FrameTime();
    if (_duration <= 0) Finish();
}

void AICommand_MoveBack::OnActivate() {
    engine::Log::Error("Move back activate");
    if (AITracksController* s = Steering(*this)) s->MoveBack = true;
}

void AICommand_MoveBack::Update() {
    // Without this check a finished command would go on clearing steering flags that another
    // command may have set since.
    if (IsFinished()) return;
    AITracksController* s = Steering(*this);
    _duration -= FrameTime();
    if (_duration > 0) {
        if (s) s->MoveBack = true;
        return;
    }
    if (s) s->RotateRight = s->RotateLeft = false;
    if (_controller) _controller->SetCommand(AIAction::StopMoveBack);
    Finish();
    // Cleared last, so reversing is off at the end even if the StopMoveBack command or Finish
    // touched the flag.
    if (s) s->MoveBack = false;
}

AICommand_FireAt::AICommand_FireAt(AIController* controller, VehicleController* tank) : targetTank(tank) {
    // Must be set before Vehicle is called, which finds the bot's vehicle through it.
    _controller = controller;
    if (VehicleController* own = Vehicle(*this)) gunTransform = own->GetJointGunBarrel();
}

// Aims at a bare transform: targetTank stays empty, so the check for a destroyed target in
// TryToFire does not end this command. Auto-aim is held off until the first shot turns it on.
AICommand_FireAt::AICommand_FireAt(AIController* controller, engine::Transform* targetTransform) : target(targetTransform) {
    _controller = controller;
    HVDebug::Log("New AICommand_FireAt target: ", targetTransform ? targetTransform->GetGameObject().Name() : std::string());
    dispersion = {0.25f * engine::Random::Range(-1.0f, 1.0f), 0.25f * engine::Random::Range(-0.2f, 0.2f),
                  0.25f * engine::Random::Range(-1.0f, 1.0f)};
    if (VehicleController* own = Vehicle(*this)) {
        gunTransform = own->GetJointGunBarrel();
        own->IsAIAutoAim(false);
    }
}

void AICommand_FireAt::Update() {
    // Aiming comes first because it writes targetPosition, which both the body turn and the
    // alignment test read.
    AimToTarget();
    TurnBodyTowardTarget();
    TryToFire();
}

void AICommand_FireAt::TurnBodyTowardTarget() {
    VehicleController* own = Vehicle(*this);
    AITracksController* s = Steering(*this);
    if (!own || !s) return;
    const float mn = own->WeaponRotationAngleMin;
    const float mx = own->WeaponRotationAngleMax;
    // Two zero limits stand for a gun without a limited traverse, which needs no help from the
    // body.
    if (mn == 0 && mx == 0) return;
    const engine::Transform& body = own->GetTransform();
    const engine::Vector3 d = targetPosition - body.Position();
    const float ahead = engine::Vector3::Dot(d, body.Forward());
    const float aside = engine::Vector3::Dot(d, body.Right());
    // A target straight above or below the body has no bearing, so the flags stay as they are.
    if (ahead == 0 && aside == 0) return;
    // Degrees off the body's heading, to the right positive, as the turret measures its own.
    const float bearing = std::atan2(aside, ahead) * engine::Mathf::Rad2Deg;
    // With limits of -30 and 30, a target 10 ahead and 10 to the right has a bearing of 45, so the
    // body turns right until the bearing is 30 or less.
    const bool right = bearing > mx;
    const bool left = bearing < mn;
    // isTurningBody still holds the last update's result, so the first update within the limits
    // writes both flags false once. After that the flags are left alone for other commands.
    if (right || left || isTurningBody) {
        s->RotateRight = right;
        s->RotateLeft = left;
    }
    isTurningBody = right || left;
}

void AICommand_FireAt::AimToTarget() {
    targetPosition = AimPoint(targetTank.Get(), target);
    if (_controller) _controller->lookAtPosition(targetPosition);
    if (VehicleController* own = Vehicle(*this)) own->EnableExternalTurretRotation(true);
}

// Compares the cosine of the angle between barrel and target, so a higher maxDeviation is
// stricter: 0.999 allows about 2.6 degrees. Without a barrel the answer is false and the bot holds
// fire.
bool AICommand_FireAt::IsAligned(float maxDeviation) const {
    const engine::Transform* gun = gunTransform.Get();
    if (!gun) return false;
    const engine::Vector3 d = (targetPosition - gun->Position()).Normalized();
    return engine::Vector3::Dot(d, gun->Forward()) > maxDeviation;
}

void AICommand_FireAt::TryToFire() {
    if (targetTank && targetTank->IsDestroyed()) {
        Finish();
        return;
    }
    if (!IsAligned(MaxFireDeviation)) return;
    // The barrel is on target, so any turn still under way would only carry it off again.
    if (AITracksController* s = Steering(*this)) s->RotateRight = s->RotateLeft = false;
    VehicleController* own = Vehicle(*this);
    if (!own) return;
    own->Fire(WeaponType::light);
    isFired = true;
    own->IsAIAutoAim(true);
}

// Gives the steering and the vehicle back before the status changes, so ending the command through
// Finish also stops the guns.
void AICommand_FireAt::Finish() {
    DoFinish();
    AICommand::Finish();
}

void AICommand_FireAt::DoFinish() {
    if (AITracksController* s = Steering(*this)) {
        // lastStopState is false unless StopTankBeforeFire saved the flag, so otherwise the end of
        // firing lets the bot drive on.
        s->Stop = lastStopState;
        // Turn flags are cleared only if this command was turning the body, since a rotate command
        // may be holding them.
        if (isTurningBody) s->RotateLeft = s->RotateRight = false;
    }
    isTurningBody = false;
    if (VehicleController* own = Vehicle(*this)) {
        own->StopFire();
        own->IsAIAutoAim(false);
    }
    if (_controller) _controller->SetSituation(AISituation::Fire, false);
}

void AICommand_FireAt::StopTankBeforeFire() {
    isStopped = true;
    stopDelay = engine::Random::Range(1.0f, 3.0f);
    if (AITracksController* s = Steering(*this)) lastStopState = s->Stop;
}

// Sometimes leads a moving vehicle by shifting the point along its heading, in proportion to speed
// and distance. At speed 36 and distance 500 the shift is 36 * 0.5 * 0.2777778, about 5 units. A
// vehicle at rest, or no vehicle, leaves the point unchanged.
engine::Vector3 AICommand_FireAt::GetContactPosition(float distanc, engine::Vector3 rayContactPoint,
                                                     VehicleController* vehicleCtr) const {
    if (vehicleCtr && vehicleCtr->CurrentSpeed() != 0 && engine::Random::Range(0, 2) == 0)
        return rayContactPoint + vehicleCtr->GetTransform().Forward() * (vehicleCtr->CurrentSpeed() * (distanc / 1000.0f) * 0.2777778f);
    return rayContactPoint;
}

// Inverts the menu's percentage: 100 gives 1, 50 gives 2 and 25 gives 4. Zero or less takes the
// fixed large value instead of a division by zero.
float AICommand_FireAt::GetAggressivity() const {
    const float a = static_cast<float>(MenuAiManager::SelectedAggressivity1()) / 100.0f;
    return a <= 0 ? 999.99994f : 1.0f / a;
}

void AICommand_FireRocketAt::Update() { TryToFire(); }

void AICommand_FireRocketAt::TryToFire() {
    if (targetTank && targetTank->IsDestroyed()) return;
    (void)GetAggressivity();
    // The class's own constant of 0.998 hides the base's 0.999 here, so rockets accept about 3.6
    // degrees off target.
    if (!IsAligned(MaxFireDeviation)) return;
    if (AITracksController* s = Steering(*this)) s->RotateRight = s->RotateLeft = false;
    VehicleController* own = Vehicle(*this);
    if (!own) return;
    own->Fire(WeaponType::rocket);
    isFired = true;
    own->IsAIAutoAim(true);
}

void AICommand_FireRocketAt::DoFinish() {
    if (AITracksController* s = Steering(*this)) s->Stop = lastStopState;
    if (VehicleController* own = Vehicle(*this)) {
        own->StopFire();
        own->IsAIAutoAim(false);
    }
    // Finish in this class goes straight to AICommand::Finish, so the release in
    // AICommand_FireAt::DoFinish is not run as well.
    Finish();
}

AICommand_RocketLocking::AICommand_RocketLocking(AIController* controller, VehicleController* tank) : targetTank(tank) {
    _controller = controller;
    const std::string name = controller ? controller->GetGameObject().Name() : std::string();
    VehicleController* own = Vehicle(*this);
    // Logs the first missing link in the chain from controller to vehicle to rocket lock.
    // Construction goes on regardless, with timeToLock left at 0.
    if (!controller) engine::Log::Error(name + " aiController is null");
    else if (!own) engine::Log::Error(name + " aiController.tankController is null");
    else if (!own->rocketLocking()) engine::Log::Error(name + " aiController.tankController.rocketLocking is null");
    if (own) gunTransform = own->GetJointGunBarrel();
    if (own && own->rocketLocking()) timeToLock = own->rocketLocking()->timeToLock;
}

void AICommand_RocketLocking::Update() {
    AimToTarget();
    TryToLock();
}

void AICommand_RocketLocking::AimToTarget() {
    targetPosition = AimPoint(targetTank.Get(), target);
    if (_controller) _controller->lookAtPosition(targetPosition);
    if (VehicleController* own = Vehicle(*this)) own->EnableExternalTurretRotation(true);
}

// While the controller sees an enemy the lock time runs, and once it has passed the lock is set
// and rockets are fired at each update. With timeToLock 3 and sight from second 10, firing starts
// after second 13. Losing sight drops the lock, and the full time is needed again.
void AICommand_RocketLocking::TryToLock() {
    if (targetTank && targetTank->IsDestroyed()) {
        // DoFinish rather than Finish, because only DoFinish releases the lock and resets the
        // situations.
        DoFinish();
        return;
    }
    VehicleController* own = Vehicle(*this);
    RocketLocking* locking = own ? own->rocketLocking() : nullptr;
    if (_controller && _controller->ISeeEnemyUnit) {
        // IsLocking marks that startLocking is valid; without it the start would move along with
        // each update and the lock time would never pass.
        if (!IsLocking) {
            IsLocking = true;
            startLocking = Now();
        }
        if (Now() > startLocking + timeToLock) {
            if (locking) {
                locking->lockState(LockState::locked);
                locking->locketVehicle(targetTank.Get());
            }
            _controller->SetSituation(AISituation::Locking, false);
            _controller->SetSituation(AISituation::Unlock, false);
            _controller->SetSituation(AISituation::Locked, true);
            if (own) own->Fire(WeaponType::rocket);
        }
    } else {
        if (_controller) {
            _controller->SetSituation(AISituation::Locking, true);
            _controller->SetSituation(AISituation::Locked, false);
            _controller->SetSituation(AISituation::Unlock, false);
        }
        IsLocking = false;
        if (locking) {
            locking->lockState(LockState::locking);
            locking->locketVehicle(nullptr);
        }
    }
    if (own) own->IsAIAutoAim(true);
}

// Undoes what TryToLock set on the rocket lock, the auto-aim and the controller's situations, and
// only then marks the command finished.
void AICommand_RocketLocking::DoFinish() {
    VehicleController* own = Vehicle(*this);
    if (RocketLocking* locking = own ? own->rocketLocking() : nullptr) {
        locking->lockState(LockState::unlock);
        locking->locketVehicle(nullptr);
    }
    if (own) own->IsAIAutoAim(false);
    if (_controller) {
        _controller->SetSituation(AISituation::Unlock, true);
        _controller->SetSituation(AISituation::Locking, false);
        _controller->SetSituation(AISituation::Locked, false);
    }
    Finish();
}

// Only watches for the target's end; it does no steering itself.
void AICommand_Follow::Update() {
    if (!_target || _target->IsDestroyed()) Finish();
}

engine::Vector3 AICommand_Follow::GetPosAround(float min, float max) const {
    return AIManager::GenerateRandomPositionAround(_target.Get(), min, max);
}

bool AICommand_Follow::TargetTooClose() const {
    // A missing target counts as too close, so a caller that closes in only when this is false has
    // nothing to chase. A distance of exactly 5 is not too close.
    if (!_target || !_controller) return true;
    return _controller->DistanceTo(_target.Get()) < _minDistance;
}

void AICommand_LookAround::Update() {
    // Time also runs while a tank is in view, so if the delay has passed by the time the tank is
    // lost, a new look point is picked in that same update.
    _delayTime += FrameTime();
    if (_controller && _controller->VisibleTank()) {
        _controller->LookAtVisibleTank();
        return;
    }
    if (_delayTime >= _delayDuration) NewLookPoint();
}

// Restarts the wait with a random length from 2 to 15 and looks either at a random point or ahead.
// Activation calls this too, so the delay given at construction holds only until then.
void AICommand_LookAround::NewLookPoint() {
    _delayTime = 0;
    _delayDuration = engine::Random::Range(2.0f, 15.0f);
    if (!_controller) return;
    if (engine::Random::Range(0, 2) == 0) _controller->GenerateRandomLookAtPosition();
    else _controller->LookAhead();
    if (VehicleController* own = Vehicle(*this)) own->EnableExternalTurretRotation(true);
}

void AICommand_TimedFlag::Update() {
    if (IsFinished()) return;
    _duration -= FrameTime();
    if (_duration > 0) {
        // Set again each time because other commands write the same flags: a fire command that
        // ends during a pause writes Stop, and the next update here restores it.
        SetFlag(true);
        return;
    }
    Finish();
    // Runs once, as the check at the top returns from then on. A duration of zero or less still
    // raises the flag at activation and drops it at the first update.
    SetFlag(false);
}

void AICommand_PauseMove::SetFlag(bool value) {
    if (AITracksController* s = Steering(*this)) s->Stop = value;
}
void AICommand_RotateLeft::SetFlag(bool value) {
    if (AITracksController* s = Steering(*this)) s->RotateLeft = value;
}
void AICommand_RotateRight::SetFlag(bool value) {
    if (AITracksController* s = Steering(*this)) s->RotateRight = value;
}

// Only counts time and touches no steering flag. The default duration of 0 ends it at the first
// update.
void AICommand_Stop::Update() {
    if (IsFinished()) return;
    _stopDuration -= FrameTime();
    if (_stopDuration <= 0) Finish();
}

// Does its work on activation and needs no update. With an empty factory, or one that returns
// null, the controller keeps its goal and the command still finishes.
void AICommand_ChangeGoal::OnActivate() {
    if (_type && _controller)
        if (std::shared_ptr<AIGoal> goal = _type()) _controller->SetGoal(std::move(goal));
    Finish();
}

} // namespace zv
