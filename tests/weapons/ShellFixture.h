#pragma once

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "vehicles/MatchVehicleFixture.h"
#include "weapons/Explosion.h"
#include "weapons/PoolManager.h"
#include "weapons/Shell.h"

namespace zv::test {

using engine::Quaternion;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

// Vehicles of both sides on the test map and shells started the way a weapon starts them: taken
// from the pool, placed at the muzzle turned toward the aim point, then set up.
class ShellFixture : public MatchVehicleFixture {
protected:
    static Shell& TakeShell(ShellType type = ShellType::RedProjectile) {
        Shell* shell = PoolManager::Instance().GetPooledShell(type);
        EXPECT_NE(shell, nullptr);
        return *shell;
    }
    static Shell& Fire(VehicleController& shooter, Vector3 target, float speed = 1000) {
        return Fire(TakeShell(), shooter, target, speed);
    }
    static Shell& Fire(Shell& shell, VehicleController& shooter, Vector3 target, float speed = 1000) {
        Transform* muzzle = shooter.GetJointGunBarrel();
        shell.GetTransform().SetPositionAndRotation(muzzle->Position(),
                                                    Quaternion::LookRotation(target - muzzle->Position()));
        shell.Setup(&shooter, muzzle, speed, target);
        return shell;
    }
    // The bunker gun's form: no shooter, from where the node stands, along the given direction.
    static Shell& FireFrom(Vector3 from, Vector3 direction, float speed = 1000) {
        return FireFrom(TakeShell(), from, direction, speed);
    }
    static Shell& FireFrom(Shell& shell, Vector3 from, Vector3 direction, float speed = 1000) {
        SceneObject& node = SceneObject::Create("BunkerMuzzle");
        node.GetTransform().SetPosition(from);
        shell.GetTransform().SetPositionAndRotation(from, Quaternion::LookRotation(direction));
        shell.Setup(&node.GetTransform(), speed);
        return shell;
    }
    // The active copies of a pooled hit effect.
    static std::vector<Explosion*> Effects(const std::string& templateName) {
        std::vector<Explosion*> out;
        for (Explosion* e : engine::FindObjectsOfType<Explosion>())
            if (e->GetGameObject().Name() == templateName + "(Clone)") out.push_back(e);
        return out;
    }
    static SceneObject& Wall(const std::string& name, Vector3 at, Vector3 size = {6, 6, 0.5f}) {
        SceneObject& wall = SceneObject::Create(name);
        wall.GetTransform().SetPosition(at);
        Box(wall, size);
        return wall;
    }
    static engine::BoxCollider& Box(SceneObject& obj, Vector3 size) {
        auto& box = obj.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        return box;
    }
    static Vector3 HullOf(const VehicleController& v) { return v.GetTransform().Position() + Vector3(0, 0.9f, 0); }
};

} // namespace zv::test
