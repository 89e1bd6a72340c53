/*
 * Creates and destroys the model of one garage place, with the tank reference as the guard:
 * CreateTank does nothing while it points to an object, and DestroyTank empties it so that the
 * next call can build again.
 */
#include "garage/TankId.h"

#include <string>

#include "core/ObjectFactory.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "vehicles/TankManager.h"

namespace zv {

void TankId::CreateTank() {
    engine::Log::Info("create tank");
    if (engine::SceneObject* existing = tank.Get()) {
        engine::Log::Info("tank is create:" + existing->Name());
        return;
    }
    const std::string path = TankManager::Instance().ResolveTankIconResourcePathById(tankId);
    engine::Log::Info("create tank" + std::to_string(tankId) + " " + path);
    if (path.empty()) return;
    engine::SceneObject* model = ObjectFactory::Instance().CreateGameObjectByPath(path);
    // The reference stays empty after a failure, so a later CreateTank tries again.
    if (!model) return;
    model->GetTransform().SetPositionAndRotation(GetTransform().Position(), GetTransform().Rotation());
    tank = model;
}

void TankId::DestroyTank() {
    if (engine::SceneObject* model = tank.Get()) engine::Destroy(model);
    tank = {};
}

} // namespace zv
