#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv {

// The clan's war record on the brigade statistics panel.
class BrigadeStats : public engine::Component {
public:
    // Wins, draws, forfeits, defeats, destroyed vehicles, damage and prestige points as shown;
    // empty until a reply with all seven has come.
    std::vector<std::string> Shown;
    // Seven numbers joined by the field separator; a text with fewer fields changes nothing.
    void SetStatistics(const std::string& statistics);
};

// The brigade leaderboard of the panel.
class BrigadeleaderBoard : public engine::Component {
public:
    // Replies as received, oldest first; the board's rows come with the leaderboards.
    std::vector<std::string> Pasted;
    void PasteLeaderboard(const std::string& reply) { Pasted.push_back(reply); }
};

// The own brigade's place on the panel.
class BrigadeInfo : public engine::Component {
public:
    // Positions as received, oldest first; the arrows and the gain come with the leaderboards.
    std::vector<std::string> Positions;
    void SetArrows(const std::string& position) { Positions.push_back(position); }
};

// A slide-in view of the main menu on the scene object "BrigadeStatisticsPanel", toggled through its animator's
// integer "State" (1 shown, 0 hidden).
class BrigadeStatistics : public engine::Component {
public:
    static constexpr const char* ObjectName = "BrigadeStatisticsPanel";
    static BrigadeStatistics* Instatce();

    bool ShowNow = false;
    // Scene data: the panel's three views.
    engine::Ref<BrigadeleaderBoard> brigade_leaderboard;
    engine::Ref<BrigadeInfo> brigadeInfo;
    engine::Ref<BrigadeStats> brigade_stats;

    void PlayAnimation();
    void HidePanel();

private:
    void SetShown(bool shown);
};

} // namespace zv
