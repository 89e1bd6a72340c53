/*
 * Moves both texture layers by the same clock-driven offset, so they stay aligned.
 */
#include "match/WaterAnimator.h"

#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/presentation/Material.h"
#include "engine/presentation/Renderer.h"

namespace zv {

void WaterAnimator::Update() {
    auto* renderer = GetComponent<engine::Renderer>();
    if (!renderer) return;
    std::shared_ptr<engine::Material> material = renderer->Material();
    if (!material) return;
    const double time = engine::Time::TimeSinceStartDouble();
    // The remainder is taken in double before narrowing, which keeps the motion fine-grained after
    // a long run: at speed 0.1, 25 seconds give 2.5 and an offset of 0.5.
    const engine::Vector2 offset(static_cast<float>(std::fmod(time * scrollSpeedX, 1.0)),
                                 static_cast<float>(std::fmod(time * scrollSpeedY, 1.0)));
    material->SetTextureOffset(MainTexture, offset);
    material->SetTextureOffset(NormalMap, offset);
}

} // namespace zv
