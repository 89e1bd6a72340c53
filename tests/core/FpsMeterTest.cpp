/*
 * Checks a frame rate meter that averages per-frame rates over windows of one second and then
 * averages the closed windows over its life. The fixture creates one meter, and RunWindow feeds it
 * frames of chosen length until a window closes.
 */
#include "core/FpsMeter.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "support/EngineTest.h"

namespace zv {
namespace {

class FpsMeterTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        meter = &engine::SceneObject::Create("FpsMeter").AddComponent<FpsMeter>();
    }
    // Frames of `seconds` each until the meter closes one more window.
    void RunWindow(std::vector<float> frameSeconds) {
        // The count of closed windows tells when one more is done. The limit of 1000 frames ends
        // the loop if none closes, and the assertion then fails.
        const float windowsBefore = meter->totalFpsFrames;
        for (int i = 0; i < 1000 && meter->totalFpsFrames == windowsBefore; ++i)
            RunFrames(1, frameSeconds[static_cast<std::size_t>(i) % frameSeconds.size()]);
        ASSERT_EQ(meter->totalFpsFrames, windowsBefore + 1);
    }
    FpsMeter* meter = nullptr;
};

TEST_F(FpsMeterTest, AverageOverLifeIsTheMeanOfTheWindows) {
    EXPECT_EQ(meter->Fps(), 15);
    EXPECT_EQ(FpsMeter::AvgFps(), 0);
    // Ten frames make a third of a second. They have the same rate as the first window below,
    // which they become part of, so its average stays at 30.
    RunFrames(10, 1.0f / 30);  // a window still open counts nothing yet
    EXPECT_EQ(meter->Fps(), 15);
    EXPECT_EQ(FpsMeter::AvgFps(), 0);

    const float rates[] = {30, 40, 50};
    for (float rate : rates) {
        RunWindow({1.0f / rate});
        EXPECT_NEAR(meter->fps, rate, 1e-2);
    }
    EXPECT_NEAR(FpsMeter::AvgFps(), 40, 1e-2);
    EXPECT_NEAR(meter->avgFps(), 40, 1e-2);
}

TEST_F(FpsMeterTest, WindowAveragesPerFrameRatesNotFramesOverTime) {
    RunWindow({0.02f, 0.04f});
    // The rates are 50 and 25, with a mean of 37.5; frames over time would give 2 / 0.06, about
    // 33.3. Fps() cuts the fraction off.
    EXPECT_NEAR(meter->fps, 37.5f, 1e-2);
    EXPECT_EQ(meter->Fps(), 37);
    EXPECT_EQ(meter->fpsFrames, 0);
    EXPECT_EQ(meter->fpsTimeleft, 1);  // the overshoot is dropped
}

TEST_F(FpsMeterTest, RealTimeCountsNotScaledTime) {
    engine::Time::TimeScale(0);
    RunWindow({1.0f / 20});
    EXPECT_NEAR(meter->fps, 20, 1e-2);
}

TEST_F(FpsMeterTest, AFrameWithoutElapsedTimeLeavesTheAverageFinite) {
    // A rate computed as one over this frame's length would be infinite and would spoil the
    // average for good.
    RunFrames(1, 0);
    RunWindow({1.0f / 25});
    EXPECT_NEAR(meter->fps, 25, 1e-2);
    EXPECT_NEAR(FpsMeter::AvgFps(), 25, 1e-2);
}

TEST_F(FpsMeterTest, WithoutAMeterTheAverageIsZeroAfterAnError) {
    engine::Engine::Current().DestroyImmediate(meter->GetGameObject());
    EXPECT_EQ(FpsMeter::AvgFps(), 0);
    EXPECT_EQ(FpsMeter::Instance(), nullptr);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "FpsMeter.instance is null! Add FpsMeter to the scene."));
}

} // namespace
} // namespace zv
