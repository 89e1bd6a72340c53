#pragma once

#include "engine/Component.h"

namespace zv {

// A slide-in view of the main menu on the scene object "BrigadeStatisticsPanel", toggled through its animator's
// integer "State" (1 shown, 0 hidden).
class BrigadeStatistics : public engine::Component {
public:
    static constexpr const char* ObjectName = "BrigadeStatisticsPanel";
    static BrigadeStatistics* Instatce();

    bool ShowNow = false;
    void PlayAnimation();
    void HidePanel();

private:
    void SetShown(bool shown);
};

} // namespace zv
