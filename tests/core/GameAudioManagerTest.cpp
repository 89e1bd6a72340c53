/*
 * Checks the layer between the game and its sounds: announcements pass a gate before they reach
 * the announcer, sounds at a world point take a player from the pool, and camera sounds share the
 * source on the camera's object. The gate depends on the voice-message property and on whether the
 * match has started. Clip names, play counts, pitch and volume are read back from the audio
 * sources, and the log shows how missing objects and clips are handled.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "EngineTest.h"
#include "core/AudioController.h"
#include "core/GameAudioManager.h"
#include "core/PlayAudioClip.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "match/GameManager.h"
#include "match_hud/PlayerCamera.h"
#include "profile/PropertiesManager.h"
#include "weapons/PoolManager.h"

namespace zv {
namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::SceneObject;
using engine::Vector3;

class GameAudioManagerTest : public test::EngineTest {
protected:
    static std::shared_ptr<AudioClip> Clip(const std::string& path) {
        return engine::Resources::LoadAsset<AudioClip>(path);
    }
    // Sums over all voices, so a line spoken in the wrong language is counted too.
    static int AnnouncerShots() {
        int total = 0;
        for (auto& list : AudioController::Instance()->AudioLists) total += list->MainSource->PlayCount();
        return total;
    }
};

TEST_F(GameAudioManagerTest, AnnouncementsPlayOnlyThroughAnOpenGate) {
    // The menu scene brings an announcer whose battle-start group also has a jingle.
    engine::SceneManager::LoadScene("Scene000_DynaUI");
    RunFrames(1);
    auto& match = SceneObject::Create("GameManager").AddComponent<GameManager>();
    GameAudioManager& audio = GameAudioManager::Instance();
    // Lambdas rather than an array of member pointers, which the bounds sanitizer of g++ 12 misreads.
    const std::vector<std::function<void()>> fullGate = {
        [&audio] { audio.PlayAudioKilledEnemyVoiceRandom(); },
        [&audio] { audio.PlayAudioEnemySighted(); },
        [&audio] { audio.PlayAudioTankScoreIs70(); },
        [&audio] { audio.PlayAudioOurFlagStolenVoiceRandom(); },
        [&audio] { audio.PlayAudioTankStolenEnemyflag(); },
        [&audio] { audio.PlayAudioVictoryRandom(); },
        [&audio] { audio.PlayAudioDefeatRandom(); },
        [&audio] { audio.PlayAudioLetsGo(); },
        [&audio] { audio.PlayAudioVictoryCaptureFlag(); },
        [&audio] { audio.PlayAudioWereHit(); },
        [&audio] { audio.PlayAudioHpLeft60(); },
        [&audio] { audio.PlayAudioHpLeft30(); }};

    // Voice messages off: nothing at all, not even the jingle the announcer plays regardless.
    match.isGameStarted = true;
    PropertiesManager::IsVoiceMesagesEnabled(false);
    // Kept apart from fullGate because its gate is looser: it needs voice messages on, but not a
    // started match.
    audio.PlayAudioBattleStartVoiceRandom();
    for (auto& op : fullGate) op();
    EXPECT_EQ(AnnouncerShots(), 0);
    // Called on the announcer directly, this goes round the gate, and the jingle alone plays. It
    // proves that the silence before came from the gate, and it raises the total to 1.
    AudioController::Instance()->PlayStart();
    EXPECT_EQ(AnnouncerShots(), 1);

    // Before the battle has started only the start banner's line gets through.
    PropertiesManager::IsVoiceMesagesEnabled(true);
    match.isGameStarted = false;
    for (auto& op : fullGate) op();
    EXPECT_EQ(AnnouncerShots(), 1);
    audio.PlayAudioBattleStartVoiceRandom();
    EXPECT_EQ(AnnouncerShots(), 3);  // the line and its jingle

    match.isGameStarted = true;
    PropertiesManager::Language("DE");
    // Fetched after the language is set, because the current list depends on it.
    AudioSource& de = *AudioController::Instance()->GetCurrentAudioList()->MainSource;
    // Entry i is the clip expected from entry i of fullGate, so the two must keep the same order.
    // Method and clip names do not always agree: PlayAudioHpLeft60 plays "hpLeft50".
    const char* lines[] = {"KilledEnemy", "EnemySightedLoaded", "VehicleScoreIs70Loaded", "FriendlyFlagStolen",
                           "EnemyFlagStolen", "Victory", "Defeat", "LetsGo", "VictoryVoiceWithFlag",
                           "WeAreHitLoaded", "hpLeft50", "hpLeft30"};
    for (size_t i = 0; i < fullGate.size(); ++i) {
        fullGate[i]();
        EXPECT_EQ(de.OneShots().back().clip->name, lines[i]);
    }
    // Twelve operations with one clip each; the earlier plays went to another voice's source.
    EXPECT_EQ(de.PlayCount(), 12);
}

TEST_F(GameAudioManagerTest, AnnouncementsWithoutAnnouncerOrMatchDoNothing) {
    PropertiesManager::IsVoiceMesagesEnabled(true);
    GameAudioManager::Instance().PlayAudioBattleStartVoiceRandom();
    GameAudioManager::Instance().PlayAudioVictoryRandom();
    // The absent match is noted in the log, but it must not count as an error.
    EXPECT_TRUE(log->Contains("Not find GameManager object"));
    EXPECT_TRUE(log->Texts(engine::LogType::Error).empty());
}

TEST_F(GameAudioManagerTest, SoundsAtAWorldPointUsePooledPlayersWithThePitchSpread) {
    auto clip = Clip("Audio/Effects/TreeFall");
    ASSERT_NE(clip, nullptr);
    GameAudioManager& audio = GameAudioManager::Instance();
    const Vector3 point(4, 1, -7);
    audio.PlayAudioClipAtPoint(clip, point);
    // The first player is still busy, so the second sound needs another one and the two can
    // overlap.
    audio.PlayAudioClipAtPoint(clip, point);
    auto players = engine::FindObjectsOfType<PlayAudioClip>();
    ASSERT_EQ(players.size(), 2u);
    EXPECT_NE(players[0], players[1]);
    for (PlayAudioClip* p : players) {
        EXPECT_TRUE(p->GetGameObject().ActiveSelf());
        EXPECT_EQ(p->GetTransform().Position(), point);
        EXPECT_EQ(p->GetComponent<AudioSource>()->OneShots().size(), 1u);
    }

    // Both start outside the expected range of 0.8 to 1.2, so the first pitch read replaces them.
    float lowest = 2, highest = 0;
    for (int i = 0; i < 300; ++i) {
        audio.PlayAudioClipAtPoint(clip, point);
        for (PlayAudioClip* p : engine::FindObjectsOfType<PlayAudioClip>()) {
            float pitch = p->GetComponent<AudioSource>()->Pitch();
            lowest = std::min(lowest, pitch);
            highest = std::max(highest, pitch);
        }
        RunFor(0.1);
    }
    EXPECT_GE(lowest, 0.8f);
    EXPECT_LE(highest, 1.2f);
    // With an even spread, one draw falls into the lowest 0.02 of a range 0.4 wide with a chance
    // of 5 %. That 300 draws all miss it has a chance of about 0.95^300, or two in ten million;
    // the same holds for the upper end.
    EXPECT_LT(lowest, 0.82f);
    EXPECT_GT(highest, 1.18f);
}

TEST_F(GameAudioManagerTest, PlayerIsFreedAfterTheClipsNominalLengthWhateverThePitch) {
    auto clip = std::make_shared<AudioClip>("Long", 1.0f);
    // The pitch is the last argument here, whereas PlayAudioClipAtCamera takes it before the
    // volume.
    GameAudioManager::Instance().PlayAudioClipAtPoint(clip, Vector3(0, 0, 0), 1.0f, 0.8f);
    PlayAudioClip* player = engine::FindObjectOfType<PlayAudioClip>();
    ASSERT_NE(player, nullptr);
    EXPECT_FLOAT_EQ(player->GetComponent<AudioSource>()->Pitch(), 0.8f);
    // The two runs end at 0.95 s and 1.05 s, on either side of the nominal length.
    RunFor(0.95);
    EXPECT_TRUE(player->GetGameObject().ActiveSelf());
    RunFor(0.1);
    // The slowed clip would last 1.25 s; the player is cut off at 1 s and free again.
    EXPECT_FALSE(player->GetGameObject().ActiveSelf());
    PlayAudioClip* next = PoolManager::Instance().GetPooledAudioClip();
    // Setup makes the first player busy, so the second request has to return a different one. The
    // test leaves open which of the two is the freed player.
    next->Setup(Vector3(0, 0, 0), clip);
    PlayAudioClip* after = PoolManager::Instance().GetPooledAudioClip();
    EXPECT_TRUE(next == player || after == player);
}

TEST_F(GameAudioManagerTest, CameraSoundsOverlapOnTheCameraSource) {
    SceneObject& cameraObj = SceneObject::Create("MainCamera");
    auto& source = cameraObj.AddComponent<AudioSource>();
    auto& camera = cameraObj.AddComponent<PlayerCamera>();
    GameAudioManager& audio = GameAudioManager::Instance();
    audio.Setup(&camera);
    ASSERT_NE(audio.audioGunLoaded, nullptr);
    // Of the two numbers the first is the pitch and the second the volume. In the shorter form
    // used further down, the single number is the volume.
    audio.PlayAudioClipAtCamera(Clip("Audio/Effects/FenceBreak"), 1.0f, 0.5f);
    EXPECT_FLOAT_EQ(source.Pitch(), 1.0f);
    EXPECT_FLOAT_EQ(source.Volume(), 0.5f);
    audio.PlayAudioGunLoaded();
    ASSERT_EQ(source.OneShots().size(), 2u);
    EXPECT_EQ(source.OneShots()[1].clip->name, "GunLoaded_short");
    // The drawn pitch spreads by 0.1 around 1, half as much as at a world point. Pitch and volume
    // belong to the shared source, so each call replaces those of the call before.
    EXPECT_GE(source.Pitch(), 0.9f);
    EXPECT_LE(source.Pitch(), 1.1f);
    EXPECT_FLOAT_EQ(source.Volume(), 1.0f);
    // The form with a volume keeps that volume and draws the pitch.
    audio.PlayAudioClipAtCamera(Clip("Audio/Effects/FenceBreak"), 0.3f);
    ASSERT_EQ(source.OneShots().size(), 3u);
    EXPECT_EQ(source.OneShots()[2].clip->name, "FenceBreak");
    EXPECT_FLOAT_EQ(source.Volume(), 0.3f);
    EXPECT_GE(source.Pitch(), 0.9f);
    EXPECT_LE(source.Pitch(), 1.1f);
}

TEST_F(GameAudioManagerTest, ClipsAreLookedUpUnderTheAudioRootAndMissingOnesReported) {
    GameAudioManager& audio = GameAudioManager::Instance();
    auto found = audio.LoadClip("Guns/GunLoaded_short");
    ASSERT_NE(found, nullptr);
    // Both ways of loading give the same clip object, not two equal copies.
    EXPECT_EQ(found, Clip("Audio/Guns/GunLoaded_short"));
    EXPECT_EQ(audio.LoadClip("Audio/Guns/GunLoaded_short"), nullptr);  // the root is never doubled
    EXPECT_EQ(audio.LoadClip("Guns/Nope"), nullptr);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Failed to load AudioClip: Audio/Guns/Nope"));
    audio.PlayAudioClipAtPoint(nullptr, Vector3(1, 2, 3));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "PlayAudioClipAtPoint failed: clip is not defined."));
    // The missing clip is refused before a player is made, so none is left behind in the scene.
    EXPECT_TRUE(engine::FindObjectsOfType<PlayAudioClip>().empty());
}

} // namespace
} // namespace zv
