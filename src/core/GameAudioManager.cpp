/*
 * Plays sounds along three paths: a pooled player at a point in the world, the audio source on the
 * camera, and voice lines passed on to the AudioController. Voice lines go through OpenGate, which
 * gives no controller while they are switched off or, for all but the battle start line, before
 * the match has started; the line is then dropped. The manager is one shared object, made on first
 * use and destroyed by the engine's reset hook, after which Setup has to run again before camera
 * sounds can play.
 */
#include "core/GameAudioManager.h"

#include "core/AudioController.h"
#include "core/GroundHooks.h"
#include "core/PlayAudioClip.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"

namespace zv {

namespace {
struct State {
    std::unique_ptr<GameAudioManager> instance;
};
State state;
// The bool exists only to register the hook during static initialization. A reset destroys the
// manager, so a reference from Instance() must not be kept across it.
const bool registered = (engine::Engine::AddResetHook([] { state.instance.reset(); }), true);

// Checked in this order, stopping at the first that fails.
AudioController* OpenGate(bool needsMatchStarted) {
    if (!GroundHooks::Get().voiceMessagesEnabled()) return nullptr;
    if (needsMatchStarted && !GroundHooks::Get().matchStarted()) return nullptr;
    return AudioController::Instance();
}
} // namespace

GameAudioManager& GameAudioManager::Instance() {
    if (!state.instance) state.instance = std::make_unique<GameAudioManager>();
    return *state.instance;
}

void GameAudioManager::Setup(engine::Component* camera) {
    playerCamera = camera;
    audioGunLoaded = LoadClip(GunLoadedClip);
}

// A failed load is logged and returned as null, which the play methods accept: at a point it logs
// again, at the camera it plays nothing.
std::shared_ptr<engine::AudioClip> GameAudioManager::LoadClip(const std::string& clipName) {
    const std::string path = std::string(AudioRoot) + clipName;
    auto clip = engine::Resources::LoadAsset<engine::AudioClip>(path);
    if (!clip) engine::Log::Error("Failed to load AudioClip: " + path);
    return clip;
}

void GameAudioManager::PlayAudioClipAtPoint(const std::shared_ptr<engine::AudioClip>& clip, engine::Vector3 point) {
    PlayAudioClipAtPoint(clip, point, 1.0f, engine::Random::Range(0.8f, 1.2f));
}

// Volume comes before pitch here, while the camera form takes pitch before volume; both are
// floats, so the compiler will not notice a swap.
void GameAudioManager::PlayAudioClipAtPoint(const std::shared_ptr<engine::AudioClip>& clip, engine::Vector3 point,
                                            float volume, float pitch) {
    if (!clip) {
        engine::Log::Error("PlayAudioClipAtPoint failed: clip is not defined.");
        return;
    }
    PlayAudioClip* player = GroundHooks::Get().pooledAudioClip();
    if (!player) {
        engine::Log::Error("PlayAudioClipAtPoint failed: pooled clip is null.");
        return;
    }
    // Place and clip are set before playing, and the player is told to deactivate only after the
    // sound has been started.
    player->Setup(point, clip);
    player->PlayOneShot(volume, pitch);
    player->DeactivateAfterPlay();
}

void GameAudioManager::PlayAudioClipAtCamera(const std::shared_ptr<engine::AudioClip>& clip, float pitch, float volume) {
    engine::Component* camera = playerCamera.Get();
    engine::AudioSource* source = camera ? camera->GetComponent<engine::AudioSource>() : nullptr;
    if (!source) return;
    // Pitch and volume are set on the source itself, even when clip is null, so they do not belong
    // to this one sound alone.
    source->Pitch(pitch);
    source->Volume(volume);
    if (clip) source->PlayOneShot(clip);
}

void GameAudioManager::PlayAudioClipAtCamera(const std::shared_ptr<engine::AudioClip>& clip) {
    PlayAudioClipAtCamera(clip, engine::Random::Range(0.9f, 1.1f), 1.0f);
}

// The single float is the volume; the pitch is random.
void GameAudioManager::PlayAudioClipAtCamera(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    PlayAudioClipAtCamera(clip, engine::Random::Range(0.9f, 1.1f), volume);
}

void GameAudioManager::PlayAudioGunLoaded() { PlayAudioClipAtCamera(audioGunLoaded, engine::Random::Range(0.9f, 1.1f), 1.0f); }

// The only voice line that passes false, so it can play before the match has started.
void GameAudioManager::PlayAudioBattleStartVoiceRandom() {
    if (AudioController* a = OpenGate(false)) a->PlayStart();
}
void GameAudioManager::PlayAudioKilledEnemyVoiceRandom() {
    if (AudioController* a = OpenGate(true)) a->PlayKilledEnemy();
}
void GameAudioManager::PlayAudioEnemySighted() {
    if (AudioController* a = OpenGate(true)) a->PlayEnemySightedLoaded();
}
void GameAudioManager::PlayAudioTankScoreIs70() {
    if (AudioController* a = OpenGate(true)) a->PlayVehicleScoreIs70Loades();
}
void GameAudioManager::PlayAudioOurFlagStolenVoiceRandom() {
    if (AudioController* a = OpenGate(true)) a->PlayFriendlyFlagStolen();
}
void GameAudioManager::PlayAudioTankStolenEnemyflag() {
    if (AudioController* a = OpenGate(true)) a->PlayEnemyFlagStolen();
}
void GameAudioManager::PlayAudioVictoryRandom() {
    if (AudioController* a = OpenGate(true)) a->PlayVictory();
}
void GameAudioManager::PlayAudioDefeatRandom() {
    if (AudioController* a = OpenGate(true)) a->PlayDefeat();
}
void GameAudioManager::PlayAudioLetsGo() {
    if (AudioController* a = OpenGate(true)) a->PlayLetsGo();
}
void GameAudioManager::PlayAudioVictoryCaptureFlag() {
    if (AudioController* a = OpenGate(true)) a->PlayVictoryWithFlag();
}
void GameAudioManager::PlayAudioWereHit() {
    if (AudioController* a = OpenGate(true)) a->PlayWeAreHitLoaded();
}
void GameAudioManager::PlayAudioHpLeft60() {
    if (AudioController* a = OpenGate(true)) a->PlayhpLeft50();
}
void GameAudioManager::PlayAudioHpLeft30() {
    if (AudioController* a = OpenGate(true)) a->PlayhpLeft30();
}

} // namespace zv
