/*
 * Scores the scene's rule table against one bot's situation and hands back the action list of the
 * best match. Instance finds the scene's component and keeps it in a file-level state, which a
 * reset hook empties. GetAction asks the bot about each condition of a rule, so the rules stay
 * plain data and the bot alone decides what holds. GetParameters is a separate lookup in a second
 * table and plays no part in the scoring.
 */
#include "bots/ExpertSystem.h"

#include "bots/AIController.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

namespace {
struct State {
    engine::Ref<ExpertSystem> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

// Gives GetAction something to refer to when no rule is chosen, since it returns a reference.
const std::vector<AIAction> NoActions;

constexpr const char* ActionNames[] = {
    "None", "MoveToRandomCheckPoint", "MoveToEnemyPortal", "MoveToMyPortal", "MoveToEnemyUnit", "MoveToTeleport",
    "MoveBack", "FireToEnemy", "FireRocketToEnemy", "Stop", "LookToEnemyUnit", "Wait", "StopFire", "StopFireRocket",
    "Locked", "Unlock", "FireToAgresor", "FireRocketToAgresor", "StopMoveBack", "FireToHumanEnemy",
    "MoveToHumanEnemyUnit", "FireRocketToHumanEnemy", "MoveToAgresor", "RotateBack"};
} // namespace

const char* ToString(AIAction action) {
    const int i = static_cast<int>(action);
    return i >= 0 && i <= 23 ? ActionNames[i] : "Unknown";
}

ExpertSystem* ExpertSystem::Instance() {
    // An empty reference triggers a new search on every call, so an object that appears later is
    // still found.
    if (!state.instance) {
        engine::SceneObject* obj = engine::FindObject("ExpertSystem");
        state.instance = obj ? obj->GetComponent<ExpertSystem>() : nullptr;
    }
    return state.instance.Get();
}

const std::vector<AIAction>& ExpertSystem::GetAction(AIController* vehicleCtrl) {
    if (!vehicleCtrl) return NoActions;
    float best = 0;
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const Rules& rule = rules[i];
        // A rule without conditions would score 0 / 0; it is never chosen.
        if (rule.state.empty()) continue;
        int holding = 0;
        for (AISituation situation : rule.state)
            if (vehicleCtrl->IsSituationTrue(situation)) ++holding;
        // The score is the share of conditions that hold: 1 of 2 gives 0.5, and a single condition
        // that holds gives 1, level with a rule where 3 of 3 hold. Longer rules get no bonus.
        const float score = static_cast<float>(holding) / static_cast<float>(rule.state.size());
        if (best < score) {
            // A better score drops all earlier ties.
            candidates.assign(1, i);
            best = score;
        } else if (score > 0 && score == best) {
            candidates.push_back(i);
        }
    }
    const bool trace = vehicleCtrl->GetGameObject().Name() == "MineRobot";
    if (candidates.empty()) {
        if (trace) engine::Log::Error("not find rules");
        return NoActions;
    }
    if (candidates.size() == 1) {
        if (trace) engine::Log::Error("only one rules " + std::to_string(candidates.front()));
        // The reference points into the rule table, so it is valid only while that table is
        // unchanged.
        return rules[candidates.front()].action;
    }
    const std::size_t drawn = candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    if (trace) engine::Log::Error("random rules " + std::to_string(drawn));
    return rules[drawn].action;
}

float ExpertSystem::GetParameters(ParameterType type, ParameterCondition condition) const {
    for (const Parameters& row : parameters)
        if (row.type == type && row.condition == condition) return row.value;
    return 0;
}

} // namespace zv
