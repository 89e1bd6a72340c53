#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace zv {

class StatsController;
class MedalController;
class LeaderBoardController;
class CurrentRankController;
class ScrollStopController;

// The statistics panel of the main menu on the scene object "StatisticsPanel": slides in over the
// garage, closing the other menu views, and is filled once per menu scene and nick.
class StatisticsController : public engine::Component {
public:
    static constexpr const char* ThisObjectName = "StatisticsPanel";
    static StatisticsController* Instatce();

    // Scene data.
    engine::Ref<StatsController> statistic_panel;
    engine::Ref<MedalController> medal_panel;
    engine::Ref<LeaderBoardController> leaderboard_panel;
    engine::Ref<CurrentRankController> CurrentRankCtrl;
    engine::Ref<ScrollStopController> scroll_stop_ctrl;

    bool can_swype = true;
    bool show_now = false;
    std::string actual_nick;
    float vertical_drag_distance = 0;
    float Animation_delay = 0.6f;
    bool clicked = false;
    engine::Vector2 touch_down;
    engine::Vector2 touch_up;
    std::vector<engine::Vector2> touchPositions;

    bool ShowNow() const { return show_now; }
    void ShowNow(bool value) { show_now = value; }
    bool CanSwype() const { return can_swype; }
    void CanSwype(bool value) { can_swype = value; }

    void Awake() override;
    void Update() override;

    void PlayAnimation();
    void ShowPanel();
    void HidePanel();
    void Setup();
    void Swype();

private:
    void SetState(int value);
    engine::Routine ClearClickedAfter(float seconds);
    engine::Routine FillAfter(float seconds);
};

} // namespace zv
