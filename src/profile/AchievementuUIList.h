#pragma once

#include <vector>

#include "engine/Component.h"
#include "profile/AchievementuUI.h"

namespace zv {

// The fixed chain of 40 achievements, on the scene object "Manager".
class AchievementuUIList : public engine::Component {
public:
    static constexpr const char* ObjectName = "Manager";

    static AchievementuUIList* Instance();
    static const std::vector<AchievementuUI>& InitAchievements();

    // The entry of that order or, when no entry has it, the one with the largest order.
    static const AchievementuUI& GetAchievement(int _order);
    static int GetAchievementCount();
};

} // namespace zv
