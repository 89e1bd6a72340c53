#pragma once

#include <vector>

#include "core/AudioList.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv {

// The announcer of a scene, on its object "AudioManager": picks the list of the chosen voice
// language at every request, so a change of voice counts from the next line on.
class AudioController : public engine::Component {
public:
    // The cached component, else the one on the scene object "AudioManager", else none.
    static AudioController* Instance();

    // One list per voice language, in the scene data's order; the first match wins.
    std::vector<engine::Ref<AudioList>> AudioLists;

    AudioList* GetCurrentAudioList();

    void PlayWelcome();
    void PlayAccountManagement();
    void PlayOptions();
    void PlaySelectVehicle();
    void PlayCompareVehicle();
    void PlayScreenshotTaken();
    void PlayUpgradeComplete();
    void PlayStatistics();
    void PlayNewAchievement();
    void PlayThankYou();
    void PlayCommCenter();
    void PlayCongratulations();
    void PlaySystemMessage();
    void PlayStart();
    void PlayLetsGo();
    void PlayKilledEnemy();
    void PlayEnemySightedLoaded();
    void PlayVehicleScoreIs70Loades();
    void PlayWeAreHitLoaded();
    void PlayhpLeft50();
    void PlayhpLeft30();
    void PlayEnemyFlagStolen();
    void PlayFriendlyFlagStolen();
    void PlayMoveFlagFromVehicleToVehicle();
    void PlayFlagReturned();
    void PlayEnemyFlagCaptured();
    void PlayFriendFlagCaptured();
    void PlayOurBaseStolenStart();
    void PlayEnemyBaseStolenStart();
    void PlayAsteroidsIncoming();
    void PlayMeteorstormIncoming();
    void PlayVictory();
    void PlayVictoryWithFlag();
    void PlayDefeat();
    void PlayDefeatWithFlag();
};

} // namespace zv
