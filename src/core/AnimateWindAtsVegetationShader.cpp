/*
 * Feeds wind, translucency and shadow values to global shader properties: Start writes the full
 * set once and sets the camera distances, and Update afterwards rewrites just the wind. Both read
 * the same frequencies, where zero or less means no swaying.
 */
#include "core/AnimateWindAtsVegetationShader.h"

#include <cmath>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Material.h"

namespace zv {

using engine::Shader;

engine::Color AnimateWindAtsVegetationShader::WindColor(float s) const {
    // The fourth component is not scaled.
    return {Wind.x * s, Wind.y * s, Wind.z * s, Wind.w};
}

void AnimateWindAtsVegetationShader::Start() {
    engine::Application::TargetFrameRate(100);
    const engine::Color none(0, 0, 0, 0);
    // At zero frequency Update leaves the property alone, so the zeros written here stay in force.
    Shader::SetGlobalColor("_Wind", WindFrequency > 0 ? WindColor(1) : none);
    Shader::SetGlobalColor("_GrassWind", GrassWindFrequency > 0 ? WindColor(1) : none);
    if (engine::Camera* camera = engine::Camera::Main()) {
        camera->layerCullDistances.fill(0);
        camera->layerCullDistances[8] = TreeDistance;
        camera->layerCullDistances[9] = MediumDetailsDistance;
    } else {
        engine::Log::Warning("AnimateWindAtsVegetationShader: no main camera for the draw distances");
    }
    Shader::SetGlobalColor("_TranslucencyColor", VertexLitTranslucencyColor);
    Shader::SetGlobalFloat("_TranslucencyViewDependency", 0.65f);
    Shader::SetGlobalFloat("_ShadowStrength", ShadowStrength);
    Shader::SetGlobalFloat("_ShadowOffsetScale", 1.0f);
}

void AnimateWindAtsVegetationShader::Update() {
    // Real time keeps running while the game is paused, so the wind keeps moving.
    const float t = engine::Time::RealtimeSinceStartup();
    // The sine runs from -1 to 1, so the direction reverses within a swing; at the default 0.2 one
    // full swing takes about 31 seconds (2 pi / 0.2).
    if (WindFrequency > 0) Shader::SetGlobalColor("_Wind", WindColor(std::sin(t * WindFrequency)));
    if (GrassWindFrequency > 0) Shader::SetGlobalColor("_GrassWind", WindColor(std::sin(t * GrassWindFrequency)));
}

} // namespace zv
