#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/presentation/Audio.h"

namespace zv {

// The sound service of a match, one for the process: sounds at world points through pooled
// one-shot players with a small pitch spread, sounds at the player camera, and the gate of the
// announcer lines that match code asks for.
class GameAudioManager {
public:
    static constexpr const char* PlayAudioClipPrefabPath = "Audio/PlayAudioClip";
    static constexpr const char* AudioRoot = "Audio/";
    static constexpr const char* GunLoadedClip = "Guns/GunLoaded_short";

    static GameAudioManager& Instance();

    // Called by the match manager when a match scene is set up, before any other operation, with
    // the player camera, whose object's audio source plays the sounds at the camera.
    void Setup(engine::Component* camera);
    // The clip at "Audio/" + clipName, or none with an error line.
    std::shared_ptr<engine::AudioClip> LoadClip(const std::string& clipName);

    void PlayAudioClipAtPoint(const std::shared_ptr<engine::AudioClip>& clip, engine::Vector3 point);
    void PlayAudioClipAtPoint(const std::shared_ptr<engine::AudioClip>& clip, engine::Vector3 point, float volume,
                              float pitch);
    void PlayAudioClipAtCamera(const std::shared_ptr<engine::AudioClip>& clip, float pitch, float volume);
    void PlayAudioClipAtCamera(const std::shared_ptr<engine::AudioClip>& clip);
    void PlayAudioClipAtCamera(const std::shared_ptr<engine::AudioClip>& clip, float volume);
    void PlayAudioGunLoaded();

    void PlayAudioBattleStartVoiceRandom();
    void PlayAudioKilledEnemyVoiceRandom();
    void PlayAudioEnemySighted();
    void PlayAudioTankScoreIs70();
    void PlayAudioOurFlagStolenVoiceRandom();
    void PlayAudioTankStolenEnemyflag();
    void PlayAudioVictoryRandom();
    void PlayAudioDefeatRandom();
    void PlayAudioLetsGo();
    void PlayAudioVictoryCaptureFlag();
    void PlayAudioWereHit();
    void PlayAudioHpLeft60();
    void PlayAudioHpLeft30();

    engine::Ref<engine::Component> playerCamera;
    std::shared_ptr<engine::AudioClip> audioGunLoaded;
};

} // namespace zv
