#pragma once

#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/presentation/ParticleSystem.h"
#include "match/MedalItem.h"

namespace zv {

class PanelUserRankinguUI;

// One medal object of the results screen's medal show.
class MedalResultItem : public engine::Component {
public:
    // Scene data.
    MedalType _MedalType = MedalType::Executioner;
    engine::Ref<engine::ParticleSystem> Emitter;

    // Shows the medal with its sound; its sparkle follows a moment later.
    void ShowMedal();
    void PlayAudio();

private:
    engine::Routine PlayEmitterAfter(float seconds);
};

// The medal show of the results screen, on the scene object "GameResults": the medals this match
// earned, laid out in a row and shown one by one once the rank panel has counted the experience;
// then the rank panel goes on.
class MedalResultController : public engine::Component {
public:
    static constexpr const char* ObjectName = "GameResults";
    static MedalResultController* Instance();

    // Scene data.
    engine::Ref<PanelUserRankinguUI> panelUserRanking;
    // One hidden object per match medal, each with a MedalResultItem.
    std::vector<engine::Ref<engine::SceneObject>> AllMedals;
    float ResultDelayWithMedal = 5.0f;
    float ResultDelayWithoutMedal = 3.0f;
    float MedalShowDelay = 0.5f;
    float Offset = 250.0f;
    int Medalcount = 0;

    int Iterator = 0;
    // This match's medals in award order; absent until the first award.
    std::optional<std::vector<engine::Ref<engine::SceneObject>>> Medals;

    void AddMedal(MedalType medalType);
    // Lays the earned medals out in a row centred on the object.
    void Setup();
    void ShowMedals();
    void ShowOne();

private:
    engine::Routine ShowStep();
    std::size_t MedalCount() const { return Medals ? Medals->size() : 0; }
};

} // namespace zv
