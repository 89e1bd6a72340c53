/*
 * Fires the gun once on Start and then from Update whenever the delay has passed. Each shot takes
 * a shell from the shared pool, places it at the muzzle and adds a flash from the match's prefab.
 */
#include "match/BunkerController.h"

#include "core/GameAudioManager.h"
#include "core/ObjectFactory.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/presentation/Animation.h"
#include "match/GameManager.h"
#include "weapons/PoolManager.h"
#include "weapons/PrefabUtils.h"
#include "weapons/Shell.h"

namespace zv {

void BunkerController::Start() {
    if (gunRecoilAnim) gunRecoilAnim->wrapMode = engine::WrapMode::Once;
    Fire();
    timeToLastFire = engine::Time::TimeSinceStart();
}

void BunkerController::Update() {
    const float now = engine::Time::TimeSinceStart();
    // The timer restarts at the frame that fires, so with a delay of 30 the gaps are slightly over
    // 30 seconds.
    if (now - timeToLastFire <= fireDelay) return;
    Fire();
    timeToLastFire = now;
}

void BunkerController::Fire() {
    if (gunRecoilAnim) gunRecoilAnim->Play();
    engine::Transform* muzzle = jointGunBarrel ? jointGunBarrel.Get() : &GetTransform();
    if (gunShotAudioClip) GameAudioManager::Instance().PlayAudioClipAtPoint(gunShotAudioClip, muzzle->Position());
    Shell* shell = PoolManager::Instance().GetPooledShell(ShellType::RedProjectile);
    // Without a pooled shell the shot ends here, with no flash, though recoil and sound have
    // already started.
    if (!shell) {
        engine::Log::Error("BunkerController.Fire failed - instShell is null");
        return;
    }
    // The template is loaded just to read its z offset; the shell itself comes from the pool.
    float offset = 0;
    if (!shellTemplate.empty())
        if (engine::Ref<engine::SceneObject> shape = engine::Resources::Load(shellTemplate))
            offset = shape->GetTransform().LocalPosition().z;
    engine::Transform& shot = shell->GetTransform();
    shot.SetPosition(muzzle->Position());
    shot.SetRotation(muzzle->Rotation());
    // The shift must follow SetPosition, which would overwrite it.
    shot.Translate({0, 0, offset});
    shell->Setup(muzzle, shellSpeed);
    CreateGunShotFlash();
    if (gunRecoilAnim) gunRecoilAnim->Play();
}

void BunkerController::CreateGunShotFlash() {
    GameManager* gm = GameManager::Instance();
    const engine::SceneObject* flash = gm ? gm->GetGunShotEffectPrefab() : nullptr;
    if (!flash) return;
    engine::Transform* muzzle = jointGunBarrel ? jointGunBarrel.Get() : &GetTransform();
    engine::SceneObject* made = ObjectFactory::Instance().CreateTempGameObjectUnderParent(
        *muzzle, PrefabUtils::GetParticleDuration(flash), *flash, muzzle->Position(), muzzle->Rotation());
    if (!made) return;
    // The flash was created exactly at the muzzle; the prefab's own local position is added as its
    // offset.
    made->GetTransform().Translate(flash->GetTransform().LocalPosition());
    if (gunShotAudioClip) GameAudioManager::Instance().PlayAudioClipAtPoint(gunShotAudioClip, made->GetTransform().Position());
}

} // namespace zv
