/*
 * Checks how an AudioSource keeps time: the position of its main clip, the one-shots laid over it,
 * and the moment at which each of them ends. Sound advances as frames run, by the frame's real
 * length times the pitch, so the expected positions follow from frame count and pitch. Further
 * tests cover value ranges, a sound played at a point in the world, and loading clips by path.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/presentation/Audio.h"

using namespace zv::engine;

namespace {
class AudioSourceTest : public zv::test::EngineTest {
protected:
    AudioSource& MakeSource(float clipLength) {
        auto& s = SceneObject::Create("Engine sound").AddComponent<AudioSource>();
        s.clip = std::make_shared<AudioClip>("engine_idle", clipLength);
        return s;
    }
};
} // namespace

TEST_F(AudioSourceTest, PlayPositionAdvancesWithPitchAndStopsAtClipEnd) {
    AudioSource& s = MakeSource(1.0f);
    s.Pitch(1.5f);
    s.Play();
    RunFrames(4, 0.1f);
    // Four frames of 0.1 s at pitch 1.5 play 0.6 s of the clip.
    EXPECT_NEAR(s.Time(), 0.6f, 1e-4f);
    EXPECT_TRUE(s.IsPlaying());
    RunFrames(3, 0.1f);  // 1.05 s of clip: past the end
    EXPECT_FALSE(s.IsPlaying());
    // Running off the end rewinds the position instead of leaving it at the clip's length.
    EXPECT_FLOAT_EQ(s.Time(), 0.0f);
}

TEST_F(AudioSourceTest, LoopWrapsAndTimeScaleDoesNotSlowSound) {
    AudioSource& s = MakeSource(0.5f);
    s.loop = true;
    s.Play();
    Time::TimeScale(0);
    RunFrames(7, 0.1f);
    EXPECT_TRUE(s.IsPlaying());
    // 0.7 s of real time in a 0.5 s loop leaves 0.2 s, although scaled time stands still.
    EXPECT_NEAR(s.Time(), 0.2f, 1e-4f);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEndOnTheirOwn) {
    AudioSource& s = MakeSource(2.0f);
    s.Play();
    auto shot = std::make_shared<AudioClip>("gun_shot", 0.3f);
    s.PlayOneShot(shot, 0.5f);
    s.PlayOneShot(shot);
    EXPECT_EQ(s.OneShots().size(), 2u);
    // Stop ends the main clip alone. IsPlaying counts one-shots too, so it turns false when the
    // last of them has run its 0.3 s.
    s.Stop();
    EXPECT_TRUE(s.IsPlaying());  // the one-shots still sound
    RunFrames(4, 0.1f);
    EXPECT_TRUE(s.OneShots().empty());
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioSourceTest, VolumeAndPitchStayInRangeAndMuteKeepsPlaying) {
    AudioSource& s = MakeSource(1.0f);
    s.Volume(1.7f);
    s.Pitch(9);
    EXPECT_FLOAT_EQ(s.Volume(), 1.0f);
    EXPECT_FLOAT_EQ(s.Pitch(), 3.0f);
    // NaN fails every ordered comparison, so a clamp cannot be relied on to catch it; the volume
    // must still read 1.
    s.Volume(std::nanf(""));
    EXPECT_FLOAT_EQ(s.Volume(), 1.0f);
    s.mute = true;
    s.Play();
    RunFrames(1, 0.1f);
    EXPECT_TRUE(s.IsPlaying());
}

TEST_F(AudioSourceTest, ClipAtPointPlaysFromATemporaryObject) {
    auto clip = std::make_shared<AudioClip>("explosion", 0.5f);
    AudioSource* s = AudioSource::PlayClipAtPoint(clip, {1, 2, 3}, 0.4f);
    ASSERT_NE(s, nullptr);
    // The Ref turns false once the object is destroyed. After the frames below, the raw pointer s
    // may no longer be used.
    Ref<SceneObject> obj(&s->GetGameObject());
    EXPECT_EQ(obj->Name(), "One shot audio");
    EXPECT_EQ(obj->GetTransform().Position(), Vector3(1, 2, 3));
    EXPECT_TRUE(s->IsPlaying());
    RunFor(0.6, 0.05f);
    EXPECT_FALSE(obj);
}

TEST_F(AudioSourceTest, ClipsLoadByResourcePath) {
    Resources::RegisterAsset("Audio/click", std::make_shared<AudioClip>("", 0.1f));
    auto c = AudioClip::Load("Audio/click");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name, "click");
    EXPECT_EQ(AudioClip::Load("Audio/none"), nullptr);
    EXPECT_TRUE(log->Contains(LogType::Warning, "Audio clip not found: Audio/none"));
}

TEST_F(AudioSourceTest, AOneShotFromASilentSourceAndAPausedClipResumedMoveOn) {
    AudioSource& silent = MakeSource(1.0f);
    RunFrames(2, 0.1f);
    // The source has never played its main clip, yet its one-shot must still advance and end.
    silent.PlayOneShot(std::make_shared<AudioClip>("gun_shot", 0.3f));
    RunFrames(4, 0.1f);
    EXPECT_TRUE(silent.OneShots().empty());

    AudioSource& paused = MakeSource(1.0f);
    paused.Play();
    RunFrames(2, 0.1f);
    paused.Pause();
    RunFrames(3, 0.1f);
    EXPECT_NEAR(paused.Time(), 0.2f, 1e-4f);
    paused.UnPause();
    RunFrames(3, 0.1f);
    EXPECT_NEAR(paused.Time(), 0.5f, 1e-4f);
}
