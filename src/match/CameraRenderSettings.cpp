/*
 * Copies its light and sky into the shared render settings and turns fog off; the last instance to
 * wake wins.
 */
#include "match/CameraRenderSettings.h"

#include "engine/SceneObject.h"
#include "engine/presentation/Material.h"
#include "engine/presentation/RenderSettings.h"

namespace zv {

void CameraRenderSettings::Awake() {
    engine::RenderSettings::AmbientLight(ambientLight);
    engine::RenderSettings::Skybox(skybox);
    engine::RenderSettings::Fog(false);
}

} // namespace zv
