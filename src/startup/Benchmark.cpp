/*
 * Steers an object round a list of points by writing its rotation, and turns the player camera
 * with it. Start flattens the path to x and z; each enabled Update then looks at the point under
 * index, either in a turning phase or in a following phase that snaps the heading and tests the
 * distance. Reaching a point advances index and goes back to the turning phase, and passing the
 * last one closes a lap and decides whether the run goes on.
 */
#include "startup/Benchmark.h"

#include "core/GameObjectUtils.h"
#include "core/HVDebug.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/presentation/Camera.h"
#include "match_hud/PlayerCamera.h"

namespace zv {

namespace {
// Within this horizontal distance a point counts as reached.
constexpr float ReachDistance = 5;
} // namespace

void Benchmark::Start() {
    rotateToNextPosition = true;
    steer = 0;
    accel = 1;
    pointsVector2.clear();
    for (const auto& p : points) pointsVector2.emplace_back(p.x, p.z);
}

void Benchmark::RotateToNextPosition() {
    rotateToNextPosition = true;
    accel = 0;
}

// Maps an angle of 0 to 360 onto the range up to 180, so 350 becomes -10 while 180 stays 180.
float Benchmark::AngleTo360(float a) { return a > 180 ? a - 360 : a; }

void Benchmark::Update() {
    if (fire && engine::Time::TimeSinceStart() - fireTime > fireDelay) fireTime = engine::Time::TimeSinceStart();
    if (!enable) return;
    // The path is scene data; without points, or with points changed after the first frame, there
    // is nothing safe to head for.
    if (points.empty() || index < 0 || static_cast<std::size_t>(index) >= points.size() ||
        pointsVector2.size() != points.size())
        return;

    engine::Transform& t = GetTransform();
    const engine::Vector3 target = points[static_cast<std::size_t>(index)];
    const engine::Vector3 look = target - t.Position();
    const float wantedYaw = engine::Quaternion::LookRotation(look).EulerAngles().y;
    const engine::Quaternion wanted = engine::Quaternion::Euler(0, wantedYaw, 0);

    if (rotateToNextPosition) {
        steer = AngleTo360(wantedYaw) - AngleTo360(t.EulerAngles().y);
        if (steer < 0.01f) {
            rotateToNextPosition = false;
            accel = 1;
        }
    } else {
        t.SetRotation(wanted);
        steer = 0;
        const engine::Vector2 here(t.Position().x, t.Position().z);
        // Height is left out of the distance, so a point above or below the vehicle can still be
        // reached.
        if (engine::Vector2::Distance(here, pointsVector2[static_cast<std::size_t>(index)]) < ReachDistance) {
            accel = 0;
            index += 1;
            if (static_cast<std::size_t>(index) >= points.size()) {
                index = 0;
                actualLoop += 1;
                HVDebug::Log("actual loop " + std::to_string(actualLoop));
                // The lap counter starts at 1 and was raised just above. With loop set and
                // numberLoops 3 it reads 2, 3 and 4 here, so the run ends after three laps;
                // without loop it ends after one.
                if (!(loop && actualLoop <= numberLoops)) {
                    enable = false;
                    steer = 0;
                    actualLoop = 1;
                }
            }
            RotateToNextPosition();
        }
    }

    if (engine::Camera* camera = GameObjectUtils::GetMainCamera())
        if (auto* playerCamera = camera->GetGameObject().GetComponent<PlayerCamera>())
            playerCamera->SetRotationByTank(t);
}

} // namespace zv
