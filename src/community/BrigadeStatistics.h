#pragma once

#include <string>
#include <vector>

#include "community/BrigadeInfo.h"
#include "community/BrigadeStats.h"
#include "community/BrigadeleaderBoard.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace zv {

// The brigade statistics panel of the main menu on the scene object "BrigadeStatisticsPanel":
// slides in over the garage (animator integer "State": 1 shown, 0 hidden), closing the other menu
// views, and is filled once per nick.
class BrigadeStatistics : public engine::Component {
public:
    static constexpr const char* ThisObjectName = "BrigadeStatisticsPanel";
    static constexpr const char* ObjectName = ThisObjectName;
    static constexpr const char* STATE_NAME = "State";
    static constexpr int PLAY = 1;
    static constexpr int STOP = 0;
    static BrigadeStatistics* Instatce();

    // Scene data: the panel's three views.
    engine::Ref<BrigadeInfo> brigadeInfo;
    engine::Ref<BrigadeleaderBoard> brigade_leaderboard;
    engine::Ref<BrigadeStats> brigade_stats;
    int MyPoints = 0;
    bool can_swype = true;
    bool show_now = false;
    std::string actual_nick;
    float vertical_drag_distance = 0;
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

private:
    void SetState(int value);
    void Swype();
    engine::Routine PostSetup();
};

} // namespace zv
