#include "match_hud/PlayerCamera.h"

namespace zv {

void PlayerCamera::SetRotationByTank(const engine::Transform& vehicleTransform) {
    const engine::Vector3 euler = vehicleTransform.EulerAngles();
    x = euler.x;
    y = euler.y;
}

} // namespace zv
