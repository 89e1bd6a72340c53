#include "vehicles/DriveGotchaParameters.h"

#include "core/GameLayerUtils.h"

namespace zv {

namespace {
// A corner further above its ground than this is over an edge.
constexpr float MaxCornerDistance = 2.5f;
} // namespace

engine::Vector3 DriveGotchaParameters::UpdateWheelsPositionRotation(float /*steer*/, float /*accel*/) {
    engine::Vector3 n =
        CornerNormal(engine::Vector3::up(), MaxCornerDistance, GameLayerUtils::GetTankRaycastLayerMask());
    // Kept pointing down, as the normal is smoothed and stored.
    if (n.y > 0) n = -n;
    n = LimitNormalChange(n.Normalized());
    lastAverageNormal = n;
    return -n;
}

} // namespace zv
