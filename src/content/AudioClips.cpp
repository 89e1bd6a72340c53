/*
 * Registers the audio clips under the resource paths by which they are later loaded, plus a
 * template object for one-shot sounds. The announcer's lines come from combining two lists,
 * languages and occasions, through AnnouncerClipPath; code that builds its paths there too will
 * match the registered ones. RegisterAudioClips has to run before one of these paths is loaded.
 */
#include "content/AudioClips.h"

#include <memory>

#include "core/GameAudioManager.h"
#include "core/PlayAudioClip.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Audio.h"

namespace zv::content {

using namespace zv::engine;

namespace {
void Clip(const std::string& path, float lengthSeconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->length = lengthSeconds;
    Resources::RegisterAsset(path, clip);
}
} // namespace

const std::vector<std::string>& VoiceLanguages() {
    // Built on the first call and kept for the rest of the program, so callers may hold on to the
    // returned reference.
    static const std::vector<std::string> languages = {"female", "male", "EN", "RUS", "DE"};
    return languages;
}

const std::vector<std::string>& AnnouncerOccasions() {
    static const std::vector<std::string> occasions = {
        "Welcome", "AccountManagement", "Options", "SelectVehicle", "CompareVehicle", "ScreenshotTaken",
        "UpgradeComplete", "Statistics", "NewAchievement", "ThankYou", "CommCenter", "Congratulations",
        "SystemMessage", "Start", "LetsGo", "KilledEnemy", "EnemySightedLoaded", "VehicleScoreIs70Loaded",
        "WeAreHitLoaded", "hpLeft50", "hpLeft30", "EnemyFlagStolen", "FriendlyFlagStolen",
        "MoveFlagFromVehicleToVehicle", "FlagReturned", "EnemyFlagCaptured", "FriendFlagCaptured",
        "OurBaseStolenStart", "EnemyBaseStolenStart", "AsteroidsIncoming", "MeteorStormIncoming", "Victory",
        "VictoryVoiceWithFlag", "Defeat", "DefeatVoiceWithFlag"};
    return occasions;
}

// For example, "EN" and "Start" give "Audio/Voiceover_messages/EN/Start".
std::string AnnouncerClipPath(const std::string& language, const std::string& occasion) {
    return "Audio/Voiceover_messages/" + language + "/" + occasion;
}

void RegisterAudioClips() {
    Clip("Audio/Guns/GunLoaded_short", 0.6f);
    Clip("Audio/Music/MainMenu", 142.0f);
    Clip("Audio/Music/MainMenuAmbient", 64.0f);
    Clip("Audio/Jingles/BattleStart", 2.5f);
    Clip("Audio/Jingles/Achievement", 1.8f);
    Clip("Audio/Menu/CoinsAdded", 1.0f);
    Clip("Audio/Effects/TreeFall", 2.2f);
    Clip("Audio/Effects/FenceBreak", 1.1f);
    Clip("Audio/Effects/PillarBreak", 1.6f);
    Clip("Audio/Effects/BunkerGun", 0.9f);
    // 5 languages times 35 occasions make 175 clips, all with the same length of 1.5 seconds.
    for (const std::string& language : VoiceLanguages())
        for (const std::string& occasion : AnnouncerOccasions()) Clip(AnnouncerClipPath(language, occasion), 1.5f);
    // These lines lie outside the AnnouncerClipPath scheme, for example
    // "Audio/Voiceover_messages/EN/intank/Letsgo_EN", and "female" and "male" have none.
    for (const char* language : {"EN", "RUS", "DE"})
        Clip(std::string("Audio/Voiceover_messages/") + language + "/intank/Letsgo_" + language, 1.2f);

    Resources::Register(GameAudioManager::PlayAudioClipPrefabPath, [](SceneObject& root) {
        auto& source = root.AddComponent<AudioSource>();
        source.playOnAwake = false;
        // A blend of 1 makes the sound fully positional; at 0 the two distances below would have
        // no effect.
        source.spatialBlend = 1.0f;
        source.minDistance = 5.0f;
        source.maxDistance = 150.0f;
        root.AddComponent<PlayAudioClip>();
    });
}

} // namespace zv::content
