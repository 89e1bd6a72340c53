#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Graphic.h"

namespace zv {

// What a medal counts: the first five from the lifetime totals, the last four from the profile's
// counters of match medals.
enum class MedalType {
    Battles = 0, Wins = 1, Kills = 2, TankCount = 3, Damage = 4, Executioner = 5, AceGunner = 6, TankKiller = 7,
    Defender = 8
};
// The member's name, as the medal log lines show it.
const char* ToString(MedalType type);

// One medal of the statistics panel's list. Its animator's integer "State" moves it: 1 in, 0 back
// to waiting, 2 out, 3 back in.
class MedalItem : public engine::Component {
public:
    static constexpr const char* STATE_NAME = "State";
    static constexpr int LOAD = 1;
    static constexpr int LOAD_BACK = 0;
    static constexpr int HIDE = 2;
    static constexpr int HIDE_BACK = 3;

    // Scene data.
    bool MedalUsePercents = true;
    MedalType TypeOfMedal = MedalType::Battles;
    // The lifetime total that makes one level of the medal.
    int MaxStepCount = 1;
    std::string Title;
    std::string Description;
    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> DescriptionText;
    engine::Ref<engine::Text> MedalCount;
    engine::Ref<engine::SceneObject> MedalImage;
    bool FirstLoad = false;
    bool completed = false;

    bool showed = false;
    bool hided = false;
    engine::Ref<engine::Animator> anim;

    void Awake() override;

    void Setup();
    // Levels reached (a lifetime-total medal) or the profile's count (a match medal); 0 for a type
    // the item does not count.
    int CheckMedalCount() const;
    // The steps left to the next level of a lifetime-total medal.
    int CheckMedalPercent() const;
    void Load();
    void Hide();
    void PlayLoadAnimation();
    void PlayLoadBackAnimation();
    void PlayHideAnimation();
    void PlayHideBackAnimation();

private:
    int LifetimeTotal() const;
    int StepCount() const;
    void SetState(int value);
};

} // namespace zv
