/*
 * Fires salvos of rockets, taking the launchers in turn. FireShell and AiFireShell check the fire
 * rate once, fire the first rocket and start a delayed routine for each of the rest. The overloads
 * without a launcher choose one and pass it to those that launch: they record the shot through
 * BeginLaunch, create the rocket, turn it and report it through DoCommonFireRocketStuff. Overloads
 * taking a barrel and a route index use the caller's choice and do not advance shellLaucherIndex.
 */
#include "weapons/RocketWeapon.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "match/GameManager.h"
#include "vehicles/VehicleController.h"
#include "weapons/RocketLocking.h"
#include "weapons/RocketShell.h"

namespace zv {

namespace {
// Gives null while the lock is still building, and also for a completed lock whose vehicle is
// gone; callers then fire at a point.
VehicleController* LockedVehicle(VehicleController* own) {
    RocketLocking* locking = own ? own->rocketLocking() : nullptr;
    return locking && locking->lockState() == LockState::locked ? locking->locketVehicle() : nullptr;
}
} // namespace

engine::Transform* RocketWeapon::NextLauncher() {
    if (shellLaunchers.empty()) {
        // Logged once per weapon, as a held trigger would otherwise repeat it with each attempt.
        if (!loggedNoLaunchers_) engine::Log::Error("RocketWeapon: no rocket launcher on " + GetGameObject().Name());
        loggedNoLaunchers_ = true;
        return nullptr;
    }
    // An index outside the list restarts at 0, which keeps the lookup below in range if the list
    // or the index was changed elsewhere.
    if (shellLaucherIndex < 0 || shellLaucherIndex >= static_cast<int>(shellLaunchers.size())) shellLaucherIndex = 0;
    return shellLaunchers[shellLaucherIndex].Get();
}

// Unlike NextLauncher, refuses a bad index instead of wrapping it, so a shot naming a launcher
// that does not exist is dropped.
engine::Transform* RocketWeapon::LauncherAt(int barrelInd) const {
    if (barrelInd < 0 || barrelInd >= static_cast<int>(shellLaunchers.size())) return nullptr;
    return shellLaunchers[barrelInd].Get();
}

// With three launchers the order is 0, 1, 2, 0.
void RocketWeapon::AdvanceLauncher() {
    ++shellLaucherIndex;
    if (shellLaucherIndex >= static_cast<int>(shellLaunchers.size())) shellLaucherIndex = 0;
}

void RocketWeapon::FireShell(bool with_new_action) {
    // Needed ahead of the base call: the loop below does not depend on whether that call fired, so
    // a refused shot would still start the rest of a salvo.
    if (!RateAllows()) return;
    Weapon::FireShell(with_new_action);
    if (MatchIsOver()) return;
    // Starts at 1 because the base call stands for the first rocket. With four rockets 0.25
    // seconds apart, the rest follow after 0.25, 0.5 and 0.75 seconds.
    for (int i = 1; i < numberRocketShell; ++i)
        StartRoutine(BarrelFireShell(static_cast<float>(i) * timeBetweenRocketShell, with_new_action));
}

// Does not test the fire rate again, since the whole salvo passed as one shot. Without a lock it
// aims at targetPoint as it stands after the wait, not as it was when the salvo began.
engine::Routine RocketWeapon::BarrelFireShell(float timeDelay, bool with_new_action) {
    co_await engine::WaitSeconds(timeDelay);
    // Read again for every rocket: a lock gained or lost mid-salvo retargets the rest.
    if (VehicleController* locked = LockedVehicle(tankController.Get()))
        FireRocketShell(locked, with_new_action);
    else
        FireRocketShell(targetPoint, with_new_action);
}

void RocketWeapon::AiFireShell(engine::Vector3 aiTarget, bool with_new_action) {
    if (!RateAllows()) return;
    FireRocketShell(aiTarget, with_new_action);
    for (int i = 1; i < numberRocketShell; ++i)
        StartRoutine(AiBarrelFireShell(aiTarget, static_cast<float>(i) * timeBetweenRocketShell, with_new_action));
}

// The point is a by-value parameter and so lives in the coroutine through the wait: the salvo
// keeps the aim it started with, unlike BarrelFireShell, which looks again.
engine::Routine RocketWeapon::AiBarrelFireShell(engine::Vector3 aiTargetPoint, float timeDelay, bool with_new_action) {
    co_await engine::WaitSeconds(timeDelay);
    FireRocketShell(aiTargetPoint, with_new_action);
}

void RocketWeapon::FireRocketShell(engine::Vector3 toTarget, bool with_new_action) {
    engine::Transform* from = NextLauncher();
    if (!from) return;
    targetPoint = toTarget;
    FireRocketShell(toTarget, from, with_new_action);
    // Must follow the launch, which reports shellLaucherIndex as the launcher used. A launch
    // refused for a point that is not finite still moves on to the next launcher.
    AdvanceLauncher();
}

void RocketWeapon::FireRocketShell(VehicleController* toTargetVehicle, bool with_new_action) {
    engine::Transform* from = NextLauncher();
    // Without a vehicle nothing fires and the turn does not pass on.
    if (!from || !toTargetVehicle) return;
    FireRocketShell(toTargetVehicle, from, with_new_action);
    AdvanceLauncher();
}

void RocketWeapon::FireRocketShell(int barrelInd, engine::Vector3 toTarget, int indexRoute, bool with_new_action) {
    if (engine::Transform* from = LauncherAt(barrelInd)) FireRocketShell(toTarget, from, indexRoute, with_new_action);
}

void RocketWeapon::FireRocketShell(int barrelInd, VehicleController* toTarget, int indexRoute, bool with_new_action) {
    engine::Transform* from = LauncherAt(barrelInd);
    if (from && toTarget) FireRocketShell(toTarget, from, indexRoute, with_new_action);
}

void RocketWeapon::BeginLaunch(bool with_new_action) {
    const float now = Now();
    // Zero stands for no shot yet, so only the first new action sets the time; calls with
    // with_new_action false leave it alone.
    if (with_new_action && FirstFireTime == 0) FirstFireTime = now;
    lastShotTime = now;
    BurstFiringNow = true;
    PlayRecoil();
}

// Gives 0 when no rocket was made or the object has no RocketShell, the same index SetActualRoute
// falls back to.
int RocketWeapon::RouteOf(engine::SceneObject* rocket) {
    RocketShell* guided = rocket ? rocket->GetComponent<RocketShell>() : nullptr;
    return guided ? guided->ActualRoute() : 0;
}

void RocketWeapon::FireRocketShell(engine::Vector3 toTarget, engine::Transform* from, bool with_new_action) {
    // A point from a peer can carry any numbers.
    if (!from || !IsFinite(toTarget)) {
        engine::Log::Error("RocketWeapon.FireRocketShell: no launcher or the target point is not finite");
        return;
    }
    BeginLaunch(with_new_action);
    engine::SceneObject* rocket = CreateShell(from, toTarget);
    // The launch is still reported when no rocket could be made; this flag tells the two cases
    // apart.
    lastShotMadeShell_ = rocket != nullptr;
    // Points the rocket along the launcher rather than at the target, so its climb starts from the
    // direction of the tube.
    if (rocket) rocket->GetTransform().SetRotation(engine::Quaternion::LookRotation(from->Forward()));
    DoCommonFireRocketStuff(toTarget, RouteOf(rocket), shellLaucherIndex, with_new_action);
}

void RocketWeapon::FireRocketShell(VehicleController* toTargetVehicle, engine::Transform* from, bool with_new_action) {
    if (!from || !toTargetVehicle) return;
    BeginLaunch(with_new_action);
    engine::SceneObject* rocket = CreateRocketShellToTank(from, toTargetVehicle);
    lastShotMadeShell_ = rocket != nullptr;
    if (rocket) rocket->GetTransform().SetRotation(engine::Quaternion::LookRotation(from->Forward()));
    DoCommonFireRocketStuff(RocketShell::LockPointOf(*toTargetVehicle), RouteOf(rocket), shellLaucherIndex, toTargetVehicle,
                            with_new_action);
}

void RocketWeapon::FireRocketShell(engine::Vector3 toTarget, engine::Transform* from, int indexRoute,
                                   bool with_new_action) {
    if (!from || !IsFinite(toTarget)) {
        engine::Log::Error("RocketWeapon.FireRocketShell: no launcher or the target point is not finite");
        return;
    }
    BeginLaunch(with_new_action);
    engine::SceneObject* rocket = CreateShell(from, toTarget, indexRoute);
    lastShotMadeShell_ = rocket != nullptr;
    if (rocket) {
        engine::Transform& t = rocket->GetTransform();
        // Here the rocket faces its target from the start. The comparison avoids a look rotation
        // from a zero vector, which has no direction.
        if (toTarget != t.Position()) t.SetRotation(engine::Quaternion::LookRotation(toTarget - t.Position()));
    }
    DoCommonFireRocketStuff(toTarget, indexRoute, shellLaucherIndex, with_new_action);
}

void RocketWeapon::FireRocketShell(VehicleController* toTarget, engine::Transform* from, int indexRoute,
                                   bool with_new_action) {
    if (!from || !toTarget) return;
    BeginLaunch(with_new_action);
    engine::SceneObject* rocket = CreateRocketShellToTank(from, toTarget, indexRoute);
    lastShotMadeShell_ = rocket != nullptr;
    // Read once, so the rocket's facing and the reported point agree.
    const engine::Vector3 lockPoint = RocketShell::LockPointOf(*toTarget);
    if (rocket) {
        engine::Transform& t = rocket->GetTransform();
        if (lockPoint != t.Position()) t.SetRotation(engine::Quaternion::LookRotation(lockPoint - t.Position()));
    }
    DoCommonFireRocketStuff(lockPoint, indexRoute, shellLaucherIndex, toTarget, with_new_action);
}

} // namespace zv
