/*
 * Maps each announcer occasion to a group of clips for one voice. AudioController picks the list,
 * and each Play method hands its group to PlayAudio, which does the null checks and the choice of
 * clips for them all. A new occasion therefore needs a group and a Play method here, and a
 * forwarding method in AudioController.
 */
#pragma once

#include <string>

#include "core/AudioGroup.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/presentation/Audio.h"

namespace zv {

// One voice language's announcer lines, grouped by occasion; every clip plays on MainSource as a
// one-shot, so lines overlap and a new request never cuts one off.
class AudioList : public engine::Component {
public:
    // The voice language this list speaks ("female", "male", "EN", "RUS", "DE"); compared trimmed.
    std::string LanguageIndicator;
    // Shared by every occasion of this voice; while it is empty PlayAudio returns at once and the
    // whole list is silent.
    engine::Ref<engine::AudioSource> MainSource;

    // Any of these groups may be left empty: PlayAudio takes the null and plays nothing, so a
    // voice can lack single occasions without affecting the rest.
    engine::Ref<AudioGroup> Welcome;
    engine::Ref<AudioGroup> AccountManagement;
    engine::Ref<AudioGroup> Options;
    engine::Ref<AudioGroup> SelectVehicle;
    engine::Ref<AudioGroup> CompareVehicle;
    engine::Ref<AudioGroup> ScreenshotTaken;
    engine::Ref<AudioGroup> UpgradeComplete;
    engine::Ref<AudioGroup> Statistics;
    engine::Ref<AudioGroup> NewAchievement;
    engine::Ref<AudioGroup> ThankYou;
    engine::Ref<AudioGroup> CommCenter;
    engine::Ref<AudioGroup> Congratulations;
    engine::Ref<AudioGroup> SystemMessage;
    engine::Ref<AudioGroup> Start;
    engine::Ref<AudioGroup> LetsGo;
    engine::Ref<AudioGroup> KilledEnemy;
    engine::Ref<AudioGroup> EnemySightedLoaded;
    // Played by PlayVehicleScoreIs70Loades, whose name ends differently.
    engine::Ref<AudioGroup> VehicleScoreIs70Loaded;
    engine::Ref<AudioGroup> WeAreHitLoaded;
    // No threshold is tested here or in AudioController; the caller decides when this line and
    // hpLeft30 are due.
    engine::Ref<AudioGroup> hpLeft50;
    engine::Ref<AudioGroup> hpLeft30;
    engine::Ref<AudioGroup> EnemyFlagStolen;
    engine::Ref<AudioGroup> FriendlyFlagStolen;
    engine::Ref<AudioGroup> MoveFlagFromVehicleToVehicle;
    engine::Ref<AudioGroup> FlagReturned;
    engine::Ref<AudioGroup> EnemyFlagCaptured;
    engine::Ref<AudioGroup> FriendFlagCaptured;
    engine::Ref<AudioGroup> OurBaseStolenStart;
    engine::Ref<AudioGroup> EnemyBaseStolenStart;
    engine::Ref<AudioGroup> AsteroidsIncoming;
    // Reached through PlayMeteorsIncoming, and from AudioController through
    // PlayMeteorstormIncoming.
    engine::Ref<AudioGroup> MeteorStormIncoming;
    engine::Ref<AudioGroup> Victory;
    // Separate from Victory, with no fallback: if this group is empty, PlayVictoryWithFlag is
    // silent even when Victory has clips. The same holds for DefeatVoiceWithFlag and Defeat.
    engine::Ref<AudioGroup> VictoryVoiceWithFlag;
    engine::Ref<AudioGroup> Defeat;
    engine::Ref<AudioGroup> DefeatVoiceWithFlag;

    // Voice clips only with voice messages on; the group's other clips whatever the switch says.
    void PlayAudio(AudioGroup* group);

    // The reference is read at each call, so a group assigned or replaced later is used from the
    // next request on. None of these methods reports whether anything played.
    void PlayWelcome() { PlayAudio(Welcome.Get()); }
    void PlayAccountManagement() { PlayAudio(AccountManagement.Get()); }
    void PlayOptions() { PlayAudio(Options.Get()); }
    void PlaySelectVehicle() { PlayAudio(SelectVehicle.Get()); }
    void PlayCompareVehicle() { PlayAudio(CompareVehicle.Get()); }
    void PlayScreenshotTaken() { PlayAudio(ScreenshotTaken.Get()); }
    void PlayUpgradeComplete() { PlayAudio(UpgradeComplete.Get()); }
    void PlayStatistics() { PlayAudio(Statistics.Get()); }
    void PlayNewAchievement() { PlayAudio(NewAchievement.Get()); }
    void PlayThankYou() { PlayAudio(ThankYou.Get()); }
    void PlayCommCenter() { PlayAudio(CommCenter.Get()); }
    void PlayCongratulations() { PlayAudio(Congratulations.Get()); }
    void PlaySystemMessage() { PlayAudio(SystemMessage.Get()); }
    void PlayStart() { PlayAudio(Start.Get()); }
    void PlayLetsGo() { PlayAudio(LetsGo.Get()); }
    void PlayKilledEnemy() { PlayAudio(KilledEnemy.Get()); }
    void PlayEnemySightedLoaded() { PlayAudio(EnemySightedLoaded.Get()); }
    void PlayVehicleScoreIs70Loades() { PlayAudio(VehicleScoreIs70Loaded.Get()); }
    void PlayWeAreHitLoaded() { PlayAudio(WeAreHitLoaded.Get()); }
    void PlayhpLeft50() { PlayAudio(hpLeft50.Get()); }
    void PlayhpLeft30() { PlayAudio(hpLeft30.Get()); }
    void PlayEnemyFlagStolen() { PlayAudio(EnemyFlagStolen.Get()); }
    void PlayFriendlyFlagStolen() { PlayAudio(FriendlyFlagStolen.Get()); }
    void PlayMoveFlagFromVehicleToVehicle() { PlayAudio(MoveFlagFromVehicleToVehicle.Get()); }
    void PlayFlagReturned() { PlayAudio(FlagReturned.Get()); }
    void PlayEnemyFlagCaptured() { PlayAudio(EnemyFlagCaptured.Get()); }
    void PlayFriendFlagCaptured() { PlayAudio(FriendFlagCaptured.Get()); }
    void PlayOurBaseStolenStart() { PlayAudio(OurBaseStolenStart.Get()); }
    void PlayEnemyBaseStolenStart() { PlayAudio(EnemyBaseStolenStart.Get()); }
    void PlayAsteroidsIncoming() { PlayAudio(AsteroidsIncoming.Get()); }
    void PlayMeteorsIncoming() { PlayAudio(MeteorStormIncoming.Get()); }
    void PlayVictory() { PlayAudio(Victory.Get()); }
    void PlayVictoryWithFlag() { PlayAudio(VictoryVoiceWithFlag.Get()); }
    void PlayDefeat() { PlayAudio(Defeat.Get()); }
    void PlayDefeatWithFlag() { PlayAudio(DefeatVoiceWithFlag.Get()); }
};

} // namespace zv
