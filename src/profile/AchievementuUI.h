#pragma once

#include <string>

namespace zv {

enum class AchievementType { Battles = 0, Wins = 1, Kills = 2, Damage = 3, TankCount = 4, FullUpgrade = 5 };

// One task of the achievement chain; read-only once made.
class AchievementuUI {
public:
    AchievementuUI(int order, int reward, std::string quest_name, std::string quest_text, int max_steps,
                   AchievementType type)
        : order_(order), reward_(reward), quest_name_(std::move(quest_name)), quest_text_(std::move(quest_text)),
          max_steps_(max_steps), type_(type) {}

    int Order() const { return order_; }
    int Reward() const { return reward_; }
    const std::string& QuestName() const { return quest_name_; }
    // Holds "%value%" where the steps still to go are shown.
    const std::string& QuestText() const { return quest_text_; }
    int MaxSteps() const { return max_steps_; }
    AchievementType Type() const { return type_; }

private:
    int order_;
    int reward_;
    std::string quest_name_;
    std::string quest_text_;
    int max_steps_;
    AchievementType type_;
};

} // namespace zv
