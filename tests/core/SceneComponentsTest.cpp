/*
 * Runs three small scene components in a simulated scene: wind values for the vegetation shaders,
 * a rotator and a raycast hit event. The wind tests read the results from global shader values,
 * the main camera and the frame rate cap, not from the component itself. Components do their work
 * when frames run, so public fields are set between AddComponent and the first frame.
 */
#include "core/AnimateWindAtsVegetationShader.h"
#include "core/MyRaycastHitEvent.h"
#include "core/RotateThis.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Application.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Material.h"
#include "support/EngineTest.h"

namespace zv {
namespace {

using engine::Color;
using engine::Shader;

class SceneComponentsTest : public test::EngineTest {
protected:
    // Call this before the first frame: with no main camera the wind component logs a warning
    // instead of setting the draw distances.
    engine::Camera& MainCamera() {
        auto& cam = engine::SceneObject::Create("Main Camera");
        cam.SetTag("MainCamera");
        return cam.AddComponent<engine::Camera>();
    }
};

TEST_F(SceneComponentsTest, WindFeedsTheShadersAndRaisesTheFrameCap) {
    auto& camera = MainCamera();
    // A nonzero start value, so that the later 0 proves the component overwrites layers it has no
    // distance for.
    camera.layerCullDistances[3] = 50;
    auto& wind = engine::SceneObject::Create("Wind").AddComponent<AnimateWindAtsVegetationShader>();
    RunFrames(1);
    EXPECT_EQ(engine::Application::TargetFrameRate(), 100);
    EXPECT_EQ(camera.layerCullDistances[8], 700);
    EXPECT_EQ(camera.layerCullDistances[9], 5);
    EXPECT_EQ(camera.layerCullDistances[3], 0);
    EXPECT_EQ(Shader::GetGlobalColor("_TranslucencyColor"), Color(0.73f, 0.85f, 0.4f, 1));
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_TranslucencyViewDependency"), 0.65f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_ShadowStrength"), 0);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_ShadowOffsetScale"), 1);
    EXPECT_EQ(Shader::GetGlobalColor("_GrassWind"), Color(0, 0, 0, 0));

    RunFor(2.0);
    // Read after the last frame, without advancing time again, so the sine uses the same moment as
    // the component's last update.
    const float s = std::sin(engine::Time::RealtimeSinceStartup() * wind.WindFrequency);
    Color w = Shader::GetGlobalColor("_Wind");
    EXPECT_NEAR(w.r, 0.9f * s, 1e-4);
    EXPECT_NEAR(w.g, 0.075f * s, 1e-4);
    EXPECT_NEAR(w.a, 0.2f, 1e-6);  // the fourth component is not scaled
    // The grass wind stays at zero here even after two seconds; the next test sets
    // GrassWindFrequency and sees it move.
    EXPECT_EQ(Shader::GetGlobalColor("_GrassWind"), Color(0, 0, 0, 0));
    EXPECT_EQ(engine::Application::TargetFrameRate(), 100);
}

TEST_F(SceneComponentsTest, WindFrequencyZeroKeepsTheWindStill) {
    MainCamera();
    auto& wind = engine::SceneObject::Create("Wind").AddComponent<AnimateWindAtsVegetationShader>();
    wind.WindFrequency = 0;
    wind.GrassWindFrequency = 0.5f;
    RunFrames(1);
    EXPECT_EQ(Shader::GetGlobalColor("_Wind"), Color(0, 0, 0, 0));
    RunFor(1.0);
    // Checked again after a second, because a sine also gives 0 at time zero.
    EXPECT_EQ(Shader::GetGlobalColor("_Wind"), Color(0, 0, 0, 0));
    EXPECT_NE(Shader::GetGlobalColor("_GrassWind"), Color(0, 0, 0, 0));
}

TEST_F(SceneComponentsTest, WindWithoutMainCameraStillStarts) {
    engine::SceneObject::Create("Wind").AddComponent<AnimateWindAtsVegetationShader>();
    RunFrames(1);
    EXPECT_EQ(engine::Application::TargetFrameRate(), 100);
    EXPECT_TRUE(log->Contains(engine::LogType::Warning,
                              "AnimateWindAtsVegetationShader: no main camera for the draw distances"));
}

TEST_F(SceneComponentsTest, RotatorTurnsPerFrameNotPerSecond) {
    auto& o = engine::SceneObject::Create("Spinner");
    o.AddComponent<RotateThis>();  // (0, 0, -1) * 5 degrees a frame
    RunFrames(3, 0.5f);
    // Three frames of 5 degrees about negative z give -15, read back as 345. The next three frames
    // are fifty times shorter and still turn 15 degrees, to 330.
    EXPECT_NEAR(o.GetTransform().LocalEulerAngles().z, 345, 1e-3);
    RunFrames(3, 0.01f);
    EXPECT_NEAR(o.GetTransform().LocalEulerAngles().z, 330, 1e-3);
}

TEST_F(SceneComponentsTest, HitEventCallsItsListeners) {
    MyRaycastHitEvent e;
    int calls = 0;
    float distance = 0;
    e.AddListener([&](const engine::RaycastHit& hit) {
        ++calls;
        distance = hit.distance;
    });
    engine::RaycastHit hit;
    hit.distance = 12.5f;
    e.Invoke(hit);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(distance, 12.5f);
    e.RemoveAllListeners();
    // With the listeners removed, a second call must leave the count at 1.
    e.Invoke(hit);
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace zv
