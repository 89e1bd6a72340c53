/*
 * Sends a vehicle that enters the trigger to a random spot, using a short-lived probe object to
 * test each candidate. GenerateRandomPosition draws a point and places the probe there. Two frames
 * later the probe either asks for another point or has MoveTankToPosition bring the vehicle to
 * where the probe stands. The try count travels with the probe, so the loop between the two
 * classes ends at the limit read from the settings.
 */
#include "match/Teleport.h"

#include "core/ObjectFactory.h"
#include "core/StringUtils.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Terrain.h"
#include "match/GameManager.h"
#include "match/TestTeleportingPosition.h"
#include "vehicles/RobotParameters.h"
#include "vehicles/TrackController.h"
#include "vehicles/VehicleController.h"
#include "weapons/EffectManager.h"

namespace zv {

namespace {
constexpr float TempObjectSeconds = 10;
} // namespace

void Teleport::OnTriggerEnter(engine::Collider& other) {
    const std::string name = StringUtils::Trim(other.GetGameObject().Name());
    // Other colliders are ignored by name before any lookup is made, so only these two can start a
    // search.
    if (name != FlyColliderName && name != ColliderName) return;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    engine::Transform* root = gm->ResolveTankTransformByChild(&other.GetTransform());
    VehicleController* vehicle = root ? gm->GetTankControllerkByTransform(root) : nullptr;
    if (!vehicle || !(vehicle->isMine || vehicle->IsAI())) return;
    // The effect is optional: with an empty path or a failed load the teleport goes on without it.
    if (!teleporter_transfer.empty())
        if (engine::Ref<engine::SceneObject> effect = engine::Resources::Load(teleporter_transfer))
            ObjectFactory::Instance().CreateTempGameObject(TempObjectSeconds, *effect, GetTransform().Position(),
                                                           GetTransform().Rotation());
    GenerateRandomPosition(vehicle);
}

void Teleport::GenerateRandomPosition(VehicleController* vehicleCtr, int probe) {
    if (!vehicleCtr) return;
    const int limit = engine::Settings::GetInt(ProbeLimitSetting);
    // The limit itself is still tried: with a limit of 5, probes 1 to 5 are placed and the call
    // with 6 gives up. The vehicle has not been touched by then, so giving up needs nothing
    // undone.
    if (probe > limit) {
        engine::Log::Warning("Teleport: no free landing spot in " + std::to_string(limit) + " tries; " +
                             vehicleCtr->NickName() + " stays where it is.");
        return;
    }
    engine::Terrain* terrain = engine::Terrain::ActiveTerrain();
    if (!terrain || !terrain->GetTerrainData()) {
        engine::Log::Error("Terrain must have tag - Terrain !");
        return;
    }
    const engine::Vector3 size = terrain->GetTerrainData()->Size();
    // With a size.x of 1000, x is drawn between 150 and 850. Both sides must be longer than twice
    // edgeMap for the ranges to be in order.
    const float x = engine::Random::Range(edgeMap, size.x - edgeMap);
    const float z = engine::Random::Range(edgeMap, size.z - edgeMap);
    const float h = terrain->SampleHeight({x, 0, z});
    engine::SceneObject* probeObject = ObjectFactory::Instance().CreateGameObjectByPath(ProbePath);
    if (!probeObject) {
        engine::Log::Error(std::string("not find path: ") + ProbePath);
        return;
    }
    // The probe's position later becomes the vehicle's, so this lift of one unit above the sampled
    // ground applies to the landing too.
    probeObject->GetTransform().SetPosition({x, h + 1, z});
    if (testing) {
        probeObject->GetTransform().SetPosition(TestingPoint);
        // Cleared at once, so if the test point is rejected the next try uses its random point.
        testing = false;
    }
    auto* test = probeObject->GetComponent<TestTeleportingPosition>();
    if (!test) {
        engine::Log::Error("not find script TestTeleportingPosition");
        // The probe normally removes itself in its routine; without the component nothing else
        // would, so it is destroyed here.
        engine::Destroy(probeObject);
        return;
    }
    // The routine reads these three after its wait, to know whom to answer, which vehicle to move
    // and which try this was.
    test->teleport = this;
    test->vehicleController = vehicleCtr;
    test->probeNumber = probe;
    test->StartRoutine(test->WaitForUpdate());
}

void Teleport::MoveTankToPosition(engine::Vector3 position, VehicleController* otherTankCtrlr) {
    if (!otherTankCtrlr) return;
    if (GameManager* gm = GameManager::Instance()) gm->HideOTMInTeleport(otherTankCtrlr);
    engine::SceneObject* model = otherTankCtrlr->lod0_tank.Get();
    // The model stays hidden during the move and is shown again only at the new position.
    if (model) model->SetActive(false);
    TrackController* track = otherTankCtrlr->GetTrackController();
    if (track)
        track->MoveToPosition(position, GetTransform().Position());
    else
        otherTankCtrlr->GetTransform().SetPosition(position);
    if (model) model->SetActive(true);
    EffectManager::CreateTransportCompleteEffect(position);
    // The cast of a null track gives null, so a vehicle without a track controller passes through
    // here as well.
    if (auto* robot = dynamic_cast<RobotParameters*>(track)) robot->ResetActiveColliders();
}

// ---- the probe ----

void TestTeleportingPosition::OnTriggerEnter(engine::Collider& other) {
    // The flag is only raised here, so a single touch during the wait is enough to reject the
    // spot.
    if (other.GetGameObject().Tag() != "Terrain") IsCollision = true;
}

void TestTeleportingPosition::IsCorrectPosition(VehicleController* vehicleCtr, Teleport* telep) {
    vehicleController = vehicleCtr;
    teleport = telep;
    StartRoutine(WaitForUpdate());
}

engine::Routine TestTeleportingPosition::WaitForUpdate() {
    // Two frames, so the physics has reported any overlap of the new probe.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    // Requested before the result is looked at, so the probe goes away whether the spot is taken,
    // rejected or the teleporter no longer exists.
    engine::Destroy(&GetGameObject());
    Teleport* owner = teleport.Get();
    if (!owner) co_return;
    if (IsCollision)
        owner->GenerateRandomPosition(vehicleController.Get(), probeNumber + 1);
    else
        owner->MoveTankToPosition(GetTransform().Position(), vehicleController.Get());
}

} // namespace zv
