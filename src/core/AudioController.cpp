/*
 * Turns announcer requests into sounds. Each Play method asks GetCurrentAudioList for the list of
 * the chosen voice and calls that list's method for the occasion, which passes its AudioGroup to
 * AudioList::PlayAudio, defined here beside the clip picker it uses. PlayAudio starts the clips on
 * the list's source, with the voice-messages switch deciding on the spoken ones. Voice and switch
 * are both read from GroundHooks at each request, so neither is cached.
 */
#include "core/AudioController.h"

#include "core/AudioList.h"
#include "core/GroundHooks.h"
#include "core/StringUtils.h"
#include "engine/Engine.h"
#include "engine/Random.h"

namespace zv {

namespace {
struct State {
    engine::Ref<AudioController> instance;
};
State state;
// Drops the cached announcer on an engine reset, so the next Instance call searches the scene
// again.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

// An empty list is silent and must return before the draw, which would have no valid index to
// give. The clip count is passed as the upper bound, which Range must leave out: three clips need
// 0, 1 or 2.
void PlayOneOf(engine::AudioSource& source, const AudioGroup::Clips& clips) {
    if (clips.empty()) return;
    source.PlayOneShot(clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))]);
}
} // namespace

AudioController* AudioController::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject("AudioManager");
    AudioController* found = object ? object->GetComponent<AudioController>() : nullptr;
    // Only a hit is cached. While there is no announcer each call searches the scene again, so one
    // that appears later is still found; callers must expect null until then.
    if (found) state.instance = found;
    return found;
}

AudioList* AudioController::GetCurrentAudioList() {
    const std::string language = GroundHooks::Get().voiceLanguage();
    for (auto& entry : AudioLists) {
        AudioList* list = entry.Get();
        // Only the list's indicator is trimmed, and the match is exact: " EN " serves the voice
        // "EN", but "en" does not. Empty references are skipped.
        if (list && StringUtils::Trim(list->LanguageIndicator) == language) return list;
    }
    // There is no fallback to another voice: without a match the request is dropped.
    return nullptr;
}

// Up to three clips can start together. With voice messages on, a group of one sample, three
// second samples and two other clips plays the sample, one of the three and one of the two; with
// them off, just one of the two.
void AudioList::PlayAudio(AudioGroup* group) {
    engine::AudioSource* source = MainSource.Get();
    if (!group || !source) return;
    if (GroundHooks::Get().voiceMessagesEnabled()) {
        // The size test comes first because it guards the access to element 0.
        if (group->Samples.size() == 1 && group->Samples[0]) source->PlayOneShot(group->Samples[0]);
        PlayOneOf(*source, group->SecondSamples);
    }
    PlayOneOf(*source, group->Without_VOICE_OPTIONS);
}

// The pattern for the requests below: the list is looked up anew, and a null result makes the call
// do nothing, so callers only have to check the controller itself.
void AudioController::PlayWelcome() {
    if (AudioList* list = GetCurrentAudioList()) list->PlayWelcome();
}
void AudioController::PlayAccountManagement() {
    if (AudioList* list = GetCurrentAudioList()) list->PlayAccountManagement();
}
void AudioController::PlayOptions() {
    if (AudioList* list = GetCurrentAudioList()) list->PlayOptions();
}
void AudioController::PlaySelectVehicle() {
    if (AudioList* list = GetCurrentAudioList()) list->PlaySelectVehicle();
}
void AudioController::PlayCompareVehicle() {
    if (AudioList* list = GetCurrentAudioList()) list->PlayCompareVehicle();
}
void AudioController::PlayScreenshotTaken() {
    if (AudioList* list = GetCurrentAudioList()) list->PlayScreenshotTaken();
}
void AudioController::PlayUpgradeComplete() {
    if (AudioList* list = GetCurrentAudioList()) list->PlayUpgradeComplete();
}
void AudioController::PlayStatistics() {
    if (AudioList* list = GetCurrentAudioList()) list->PlayStatistics();
}
void AudioController::PlayNewAchievement() {
    if (AudioList* list = GetCurrentAudioList()) list->PlayNewAchievement();
}
void AudioController::PlayThankYou() {
    if (AudioList* list = GetCurrentAudioList()) list->PlayThankYou();
}
void AudioController::PlayCommCenter() {
    if (AudioList* list = GetCurrentAudioList()) list->PlayCommCenter();
}
void AudioController::PlayCongratulations() {
    if (AudioList* list = GetCurrentAudioList()) list->PlayCongratulations();
}
void AudioController::PlaySystemMessage() {
    if (AudioList* list = GetCurrentAudioList()) list->PlaySystemMessage();
}
void AudioController::PlayStart() {
    if (AudioList* list = GetCurrentAudioList()) list->PlayStart();
}
void AudioController::PlayLetsGo() {
    if (AudioList* list = GetCurrentAudioList()) list->PlayLetsGo();
}
void AudioController::PlayKilledEnemy() {
    if (AudioList* list = GetCurrentAudioList()) list->PlayKilledEnemy();
}
void AudioController::PlayEnemySightedLoaded() {
    if (AudioList* list = GetCurrentAudioList()) list->PlayEnemySightedLoaded();
}
// Spelled as in AudioList, whose method plays the group VehicleScoreIs70Loaded.
void AudioController::PlayVehicleScoreIs70Loades() {
    if (AudioList* list = GetCurrentAudioList()) list->PlayVehicleScoreIs70Loades();
}
void AudioController::PlayWeAreHitLoaded() {
    if (AudioList* list = GetCurrentAudioList()) list->PlayWeAreHitLoaded();
}
void AudioController::PlayhpLeft50() {
    if (AudioList* list = GetCurrentAudioList()) list->PlayhpLeft50();
}
void AudioController::PlayhpLeft30() {
    if (AudioList* list = GetCurrentAudioList()) list->PlayhpLeft30();
}
void AudioController::PlayEnemyFlagStolen() {
    if (AudioList* list = GetCurrentAudioList()) list->PlayEnemyFlagStolen();
}
void AudioController::PlayFriendlyFlagStolen() {
    if (AudioList* list = GetCurrentAudioList()) list->PlayFriendlyFlagStolen();
}
void AudioController::PlayMoveFlagFromVehicleToVehicle() {
    if (AudioList* list = GetCurrentAudioList()) list->PlayMoveFlagFromVehicleToVehicle();
}
void AudioController::PlayFlagReturned() {
    if (AudioList* list = GetCurrentAudioList()) list->PlayFlagReturned();
}
void AudioController::PlayEnemyFlagCaptured() {
    if (AudioList* list = GetCurrentAudioList()) list->PlayEnemyFlagCaptured();
}
void AudioController::PlayFriendFlagCaptured() {
    if (AudioList* list = GetCurrentAudioList()) list->PlayFriendFlagCaptured();
}
void AudioController::PlayOurBaseStolenStart() {
    if (AudioList* list = GetCurrentAudioList()) list->PlayOurBaseStolenStart();
}
void AudioController::PlayEnemyBaseStolenStart() {
    if (AudioList* list = GetCurrentAudioList()) list->PlayEnemyBaseStolenStart();
}
void AudioController::PlayAsteroidsIncoming() {
    if (AudioList* list = GetCurrentAudioList()) list->PlayAsteroidsIncoming();
}
// The list's method is named PlayMeteorsIncoming; it plays a group of its own, apart from the
// asteroids' one.
void AudioController::PlayMeteorstormIncoming() {
    if (AudioList* list = GetCurrentAudioList()) list->PlayMeteorsIncoming();
}
void AudioController::PlayVictory() {
    if (AudioList* list = GetCurrentAudioList()) list->PlayVictory();
}
// Plays the flag group in place of the plain victory one, so a caller picks one of the two;
// calling both lets their lines overlap.
void AudioController::PlayVictoryWithFlag() {
    if (AudioList* list = GetCurrentAudioList()) list->PlayVictoryWithFlag();
}
void AudioController::PlayDefeat() {
    if (AudioList* list = GetCurrentAudioList()) list->PlayDefeat();
}
void AudioController::PlayDefeatWithFlag() {
    if (AudioList* list = GetCurrentAudioList()) list->PlayDefeatWithFlag();
}

} // namespace zv
