/*
 * Checks clip playback over simulated frames and the bounds of the quality level. A helper builds
 * a clip of 0.4 seconds that moves the object back along z, and the tests compare clip time and
 * pose after a known number of frames.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Animation.h"
#include "engine/presentation/QualitySettings.h"

using namespace zv::engine;

namespace {
class AnimationTest : public zv::test::EngineTest {
protected:
    Animation& MakeRecoil(WrapMode mode) {
        auto clip = std::make_shared<AnimationClip>("Recoil", 0.4f);
        clip->keys = {{0, {0, 0, 0}, {}, {1, 1, 1}}, {0.4f, {0, 0, -0.4f}, {}, {1, 1, 1}}};
        auto& anim = SceneObject::Create("Barrel").AddComponent<Animation>();
        // Leaves the start to the test, so that clip time counts from its own Play call.
        anim.playAutomatically = false;
        anim.AddClip(clip);
        anim.clip = clip;
        anim["Recoil"]->wrapMode = mode;
        return anim;
    }
};
} // namespace

TEST_F(AnimationTest, OnceClipSamplesThePoseAndStopsAtItsEnd) {
    Animation& anim = MakeRecoil(WrapMode::Once);
    EXPECT_FLOAT_EQ(anim.GetClip("Recoil")->length, 0.4f);
    ASSERT_TRUE(anim.Play());
    RunFrames(2, 0.1f);
    EXPECT_TRUE(anim.IsPlaying("Recoil"));
    // At 0.2 of 0.4 seconds the pose is halfway to the last key.
    EXPECT_NEAR(anim.GetTransform().LocalPosition().z, -0.2f, 1e-5f);
    RunFrames(3, 0.1f);
    EXPECT_FALSE(anim.IsPlaying());
    // 0.5 seconds have run, more than the clip lasts, and the pose rests on the last key.
    EXPECT_NEAR(anim.GetTransform().LocalPosition().z, -0.4f, 1e-5f);
}

TEST_F(AnimationTest, LoopSpeedAndRewind) {
    Animation& anim = MakeRecoil(WrapMode::Loop);
    anim.Play("Recoil");
    anim["Recoil"]->speed = 0.5f;
    RunFrames(10, 0.1f);  // 0.5 s of clip time: wrapped once
    EXPECT_TRUE(anim.IsPlaying());
    // Ten frames of 0.1 at half speed give 0.5, less one length of 0.4.
    EXPECT_NEAR(anim["Recoil"]->time, 0.1f, 1e-4f);
    anim.Stop();
    anim.Rewind();
    EXPECT_FALSE(anim.IsPlaying());
    EXPECT_FLOAT_EQ(anim["Recoil"]->time, 0.0f);
    EXPECT_FALSE(anim.Play("Missing"));
}

using QualitySettingsTest = zv::test::EngineTest;

TEST_F(QualitySettingsTest, LevelsAreNamedAndOutOfRangeIsRefused) {
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
    QualitySettings::SetQualityLevel(0);
    EXPECT_EQ(QualitySettings::Names()[static_cast<size_t>(QualitySettings::GetQualityLevel())], "Fastest");
    QualitySettings::SetQualityLevel(6);
    // The refused level leaves the earlier one in place.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_TRUE(log->Contains(LogType::Warning, "QualitySettings.SetQualityLevel: level 6 does not exist"));
}
