/*
 * Builds the guided rocket template and fits two kinds of salvo weapon onto vehicles.
 * RegisterRocketTemplates registers the rocket under the pool's path, while ArmRocketHub mounts a
 * launcher hub with lock-on and ArmMultibarreledGun mounts a gun whose barrels fire one after
 * another. Both arming functions first run ArmWeapon on the new weapon and then add their salvo
 * settings, with numbers taken from the structs in the header.
 */
#include "content/SalvoWeaponContent.h"

#include <memory>
#include <string>

#include "content/SceneBuilding.h"
#include "content/WeaponContent.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/presentation/Renderer.h"
#include "weapons/MultibarreledWeapon.h"
#include "weapons/PoolManager.h"
#include "weapons/RocketLocking.h"
#include "weapons/RocketShell.h"
#include "weapons/RocketWeapon.h"

namespace zv::content {

using namespace zv::engine;

namespace {

void BuildRocket(SceneObject& root) {
    auto& sound = root.AddComponent<AudioSource>();
    sound.playOnAwake = false;
    sound.clip = std::make_shared<AudioClip>("Shot_RocketShell", 0.8f);
    auto& rocket = root.AddComponent<RocketShell>();
    rocket.shellType = ShellType::rocket;
    rocket.MeshLength = RocketFlight::meshLength;
    rocket.TimeToDestroyLostProjectile = RocketFlight::lifetime;
    rocket.angleOfRotation = RocketFlight::angleOfRotation;
    rocket.limitAngle = RocketFlight::limitAngle;
    rocket.timeToDestroySmoke = RocketFlight::smokeTime;
    // The routes are listed by their last number, 30, 60 and 100, and climb higher in that order,
    // with peaks at 20, 30 and 40.
    rocket.routes = {RocketRoute{{{0, 10, 10}, {0, 20, 40}}, 30},
                     RocketRoute{{{0, 15, 20}, {0, 30, 60}}, 60},
                     RocketRoute{{{0, 20, 30}, {0, 40, 100}}, 100}};
    SceneObject& body = Child(root, "rocketMesh");
    body.AddComponent<MeshRenderer>();
    rocket.rocketMesh = &body;
    // The smoke is an object apart from the mesh, so either can be hidden or removed while the
    // other stays.
    SceneObject& smoke = Child(root, "rocketSmoke", {0, 0, -0.5f});
    auto& trail = smoke.AddComponent<ParticleSystem>();
    trail.main.loop = true;
    trail.main.duration = RocketFlight::smokeTime;
    rocket.rocketSmoke = &smoke;
}

AudioSource& Sound(SceneObject& parent, const std::string& name, float length) {
    auto& source = Child(parent, name).AddComponent<AudioSource>();
    source.playOnAwake = false;
    source.clip = std::make_shared<AudioClip>(name, length);
    return source;
}

} // namespace

void RegisterRocketTemplates() { Resources::Register(PoolManager::rocketShellPrefabPath, &BuildRocket); }

Weapon& ArmRocketHub(SceneObject& vehicleRoot, SceneObject& turret) {
    SceneObject& hub = Child(turret, "joint_rocket", {0, 0.2f, 0.4f});
    auto& rockets = hub.AddComponent<RocketWeapon>();
    rockets.weaponType = WeaponType::rocket;
    ArmWeapon(rockets, hub);
    // Set after ArmWeapon so that these values hold whatever it filled in. Four rockets 0.5
    // seconds apart spread a salvo over 1.5 seconds.
    rockets.shellType = ShellType::rocket;
    rockets.shellSpeed = RocketFlight::speed;
    rockets.numberRocketShell = RocketSalvo::rockets;
    rockets.timeBetweenRocketShell = RocketSalvo::spacing;
    for (int i = 0; i < RocketSalvo::launchers; ++i) {
        // The launchers stand to one side of the hub, at x 0.7, 0.95 and 1.2.
        const float x = 0.7f + 0.25f * static_cast<float>(i);
        rockets.shellLaunchers.emplace_back(&Child(hub, "rocket_launcher_" + std::to_string(i), {x, 0, 0}).GetTransform());
    }
    // Lock-on belongs to the whole vehicle, so it sits on the root. Arming a second hub would add
    // another one with its own sounds.
    auto& locking = vehicleRoot.AddComponent<RocketLocking>();
    locking.lockingAudio = &Sound(vehicleRoot, "LockingBeep", 0.1f);
    locking.lockedAudio = &Sound(vehicleRoot, "LockedTone", 0.6f);
    return rockets;
}

MultibarreledWeapon& ArmMultibarreledGun(SceneObject& mantlet, const std::string& name, Vector3 at) {
    SceneObject& muzzle = Child(mantlet, name, at);
    auto& gun = muzzle.AddComponent<MultibarreledWeapon>();
    ArmWeapon(gun, muzzle, WeaponKind::SingleShot);
    for (int i = 0; i < BarrelSalvo::furtherBarrels; ++i) {
        // Further barrels are siblings of the first muzzle, so their places start from the same
        // point. The first barrel counts as number one: the others end in _2 and _3 and stand 0.25
        // and 0.5 beside it.
        SceneObject& further =
            Child(mantlet, name + "_" + std::to_string(i + 2), {at.x + 0.25f * static_cast<float>(i + 1), at.y, at.z});
        Barrel b;
        b.shellLauncher = &further.GetTransform();
        ParticleSystem& flash = Effect(further, "muzzle_flash", {0, 0, 0.2f});
        flash.main.loop = false;
        flash.main.duration = 0.2f;
        ParticleSystem& sniperFlash = Effect(further, "muzzle_flash_sniper", {0, 0, 0.2f});
        sniperFlash.main.loop = false;
        sniperFlash.main.duration = 0.2f;
        b.EffectProperties = {&flash};
        b.SniperEffectProperties = {&sniperFlash};
        // Counted from the first barrel's shot, not from the previous one: 0.1 and 0.2 seconds.
        b.timeDelay = BarrelSalvo::delay * static_cast<float>(i + 1);
        gun.nextBarrels.push_back(b);
    }
    return gun;
}

} // namespace zv::content
