#include "match_hud/GunSightuUI.h"

#include "core/GameObjectUtils.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "vehicles/VehicleController.h"

namespace zv {

void GunSightuUI::Setup(VehicleController* vehicle) { myTankCtrl = vehicle; }

void GunSightuUI::Reset() { needsRefresh = true; }

bool GunSightuUI::IsActive() const { return GetGameObject().ActiveSelf(); }

void GunSightuUI::Activate() { GameObjectUtils::Activate(GetGameObject()); }

void GunSightuUI::DeActivate() { GameObjectUtils::DeActivate(GetGameObject()); }

engine::Vector3 GunSightuUI::ResolveGunSightScreenPointForRaycast() const {
    const engine::Transform* centre = gunSightCenter ? gunSightCenter.Get() : &GetTransform();
    engine::Vector3 p = centre->Position();
    p.z = 0;
    return p;
}

} // namespace zv
