#pragma once

#include <string>

namespace zv {

// What a command-line player follows of a match it plays headless: a line every few seconds of game
// time (time left, own hit points, kills, vehicles alive per side), the profile's coins before the
// battle and after it, the results screen as a table of its own labels with the player's row
// marked, and, when asked, the end of the run once the results are shown and every backend
// transfer has ended.
class PlayReport {
public:
    PlayReport(double intervalSeconds, bool quitAfterResults)
        : intervalSeconds_(intervalSeconds), quitAfterResults_(quitAfterResults) {}

    // After every frame.
    void Frame();

private:
    void FollowMatch(double now);
    void ReportResults();
    void ReportResultRows();

    double intervalSeconds_;
    bool quitAfterResults_;
    bool battleSeen_ = false;
    // The player's side as the match knew it; the results screen lists that side only.
    std::string playerSide_;
    double nextLineAt_ = 0;
    double resultsSince_ = -1;
    bool resultsReported_ = false;
};

} // namespace zv
