/*
 * Builds the fixed chain of 40 achievements, four tasks in each of ten rounds, and answers lookups
 * by order number. The chain lives in a function-local static that the lookups share, so
 * references into it stay valid while the program runs. The scene component is found by object
 * name and remembered in state, which an engine reset clears.
 */
#include "profile/AchievementuUIList.h"

#include "engine/Engine.h"
#include "engine/Ref.h"

namespace zv {

namespace {
struct State {
    engine::Ref<AchievementuUIList> instance;
};
State state;
// The comma expression registers the hook during static initialization; the bool exists only to
// give that call a place to run.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

std::vector<AchievementuUI> BuildChain() {
    const char* battles = "PARTICIPATE  IN  %value%  BATTLES";
    const char* wins = "WIN  %value%  BATTLES";
    const char* kills = "DESTROY  %value%  ENEMY  ROBOTS";
    const char* upgrades = "FULLY UPGRADE  %value%  ROBOTS";
    // Per round: battles, wins, kills and full-upgrade steps, the reward of the first three and
    // the full-upgrade reward.
    struct Round {
        int battles, wins, kills, upgrades, reward, upgradeReward;
    };
    static const Round rounds[] = {
        {5, 2, 2, 1, 1250, 1295},           {10, 5, 5, 1, 2500, 2575},          {20, 10, 10, 1, 5000, 3455},
        {50, 25, 25, 1, 12500, 4320},       {100, 50, 50, 1, 25000, 5450},      {200, 100, 100, 2, 50000, 26160},
        {350, 175, 175, 2, 87500, 31392},   {500, 250, 250, 2, 125000, 37680},  {700, 350, 350, 2, 175000, 45216},
        {950, 475, 475, 2, 237500, 54256},
    };
    std::vector<AchievementuUI> chain;
    int order = 1;
    int round = 1;
    // Orders run from 1 without gaps, four per round. The second task of round 2 gets order 6:
    // SUPREME OPERATOR 2, 5 wins, reward 2500.
    for (const Round& r : rounds) {
        // Round 1 has no number in the first three names, while UPGRADE EXPERT is numbered from 1.
        std::string suffix = round == 1 ? "" : " " + std::to_string(round);
        chain.emplace_back(order++, r.reward, "ROBOT MASTER" + suffix, battles, r.battles, AchievementType::Battles);
        chain.emplace_back(order++, r.reward, "SUPREME OPERATOR" + suffix, wins, r.wins, AchievementType::Wins);
        chain.emplace_back(order++, r.reward, "ROBOT ACE" + suffix, kills, r.kills, AchievementType::Kills);
        chain.emplace_back(order++, r.upgradeReward, "UPGRADE EXPERT " + std::to_string(round), upgrades, r.upgrades,
                           AchievementType::FullUpgrade);
        ++round;
    }
    return chain;
}
} // namespace

AchievementuUIList* AchievementuUIList::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ObjectName);
    AchievementuUIList* found = object ? object->GetComponent<AchievementuUIList>() : nullptr;
    // A failed search isn't remembered, so the next call looks again.
    if (found) state.instance = found;
    return found;
}

const std::vector<AchievementuUI>& AchievementuUIList::InitAchievements() {
    // The chain is fixed for the life of the program, so it is built once.
    static const std::vector<AchievementuUI> achievements = BuildChain();
    return achievements;
}

// An order not in the chain gives the entry with the highest order: both 41 and 0 return number
// 40. Callers can't tell this from a match without comparing Order().
const AchievementuUI& AchievementuUIList::GetAchievement(int _order) {
    const auto& achievements = InitAchievements();
    const AchievementuUI* largest = &achievements.front();
    for (const AchievementuUI& entry : achievements) {
        if (entry.Order() == _order) return entry;
        if (entry.Order() > largest->Order()) largest = &entry;
    }
    return *largest;
}

int AchievementuUIList::GetAchievementCount() { return static_cast<int>(InitAchievements().size()); }

} // namespace zv
