#include "vehicles/TankController.h"

#include "core/GameObjectUtils.h"
#include "core/HVDebug.h"
#include "core/ObjectFactory.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "match/GameManager.h"
#include "weapons/ExplosionManager.h"
#include "weapons/PrefabUtils.h"

namespace zv {

namespace {
// The named descendant without the lookup warning: a wreck model may lack a joint, and the turret
// set-up reports that itself.
engine::Transform* FindQuietly(engine::Transform& root, const std::string& name) {
    for (engine::Transform* t : GameObjectUtils::GetAllChildrenIncludeInactive(root))
        if (t->GetGameObject().Name() == name) return t;
    return nullptr;
}
} // namespace

void TankController::Awake() {
    VehicleController::Awake();
    engine::Transform* live = lod0_tank ? &lod0_tank->GetTransform() : nullptr;
    jointGunBarrel = GameObjectUtils::GetChildTransformByName(live, JointGunBarrelName());
    if (!jointGunBarrel) HVDebug::LogError("Failed to find jointGunBarrel");
    jointGunMantlet = GameObjectUtils::GetChildTransformByName(live, JointGunMantletName());
    if (!jointGunMantlet) HVDebug::LogError("Failed to find jointGunMantlet");
    exhaust_emitors = GameObjectUtils::GetChildByName(Lod0(), ExhaustEmitorsGameObjectName());
    if (!exhaust_emitors) HVDebug::LogError("Failed to find exhaust emitors");
}

void TankController::ApplyGraphicsQuality(bool lowQuality) {
    isGfxLowQuality = lowQuality;
    if (isInWater && lowQuality) TankExitedWater();
    if (exhaust_emitors) exhaust_emitors->SetActive(!lowQuality);
}

void TankController::DestroyTank(engine::Transform* enemyTankTransform, VehicleController* enemyTankController,
                                 engine::Transform* shooterTank) {
    // A vehicle can be reported destroyed twice (a hit and the room's record): the kill bookkeeping
    // runs each time, the wreck and its effects only once.
    const bool alreadyWreck = typeDestroyed() == DestroyType::wreck;
    VehicleController::DestroyTank(enemyTankTransform, enemyTankController, shooterTank);
    if (alreadyWreck) return;
    Destroy();
    ShowWreck();
    CreateWreckEffects();
}

void TankController::ShowWreck() {
    if (!lod0_wreck) {
        // Without a wreck model the live model stays, rather than leaving nothing to see.
        HVDebug::LogError("Failed to find lod0_wreck");
        return;
    }
    engine::Transform& wreck = lod0_wreck->GetTransform();
    lod0_wreck->SetActive(true);
    // Read the live turret before the set-up below points jointTurret at the wreck's.
    if (engine::Transform* wreckTurret = FindQuietly(wreck, JointTurretName()))
        if (jointTurret) wreckTurret->SetLocalRotation(jointTurret->LocalRotation());
    SetupJointTurretWithCollidersByParent(&wreck);
    if (engine::Transform* wreckGun = FindQuietly(wreck, JointGunMantletName()))
        if (jointGunMantlet) wreckGun->SetLocalRotation(jointGunMantlet->LocalRotation());
    if (lod0_tank) lod0_tank->SetActive(false);
}

void TankController::CreateWreckEffects() {
    engine::Transform& self = GetTransform();
    ObjectFactory& factory = ObjectFactory::Instance();

    if (engine::Ref<engine::SceneObject> debris = engine::Resources::Load(prefabWreckExploParts)) {
        GameManager* gm = GameManager::Instance();
        const float lifetime = gm ? gm->defaultTimeToDestroyTempObject : 10.0f;
        factory.CreateTempGameObject(lifetime, *debris, self.Position(), self.Rotation());
    } else {
        engine::Log::Error("Wreck debris template not found: " + prefabWreckExploParts);
    }

    if (engine::Ref<engine::SceneObject> smoke = engine::Resources::Load(prefabWreckSmokeEffect)) {
        // Under the wreck, so the smoke moves with it; without a wreck model, under the vehicle.
        engine::Transform& parent = lod0_wreck ? lod0_wreck->GetTransform() : self;
        engine::Transform* at = jointWreckSmokeEffect ? jointWreckSmokeEffect.Get() : &parent;
        factory.CreateTempGameObjectUnderParent(parent, PrefabUtils::GetParticleDuration(smoke.Get()) + 10.0f, *smoke,
                                                at->Position(), at->Rotation());
    } else {
        engine::Log::Error("Wreck smoke template not found: " + prefabWreckSmokeEffect);
    }

    if (ExplosionManager* explosions = ExplosionManager::Instance()) explosions->CreateTankDeathExplosion(this);
}

} // namespace zv
