#pragma once

#include <vector>

#include "engine/Component.h"

namespace zv {

class AIController;

// What a bot does at a decision. The commands behind each action come with the bot commands.
enum class AIAction {
    None = 0,
    MoveToRandomCheckPoint,
    MoveToEnemyUnit,
    MoveToHumanEnemyUnit,
    MoveToAgresor,
    MoveBack,
    Stop,
    StopMoveBack,
    FireToEnemy,
    FireToHumanEnemy,
    FireToAgresor,
    StopFire,
    FireRocketToEnemy,
    FireRocketToHumanEnemy,
    FireRocketToAgresor,
    StopFireRocket,
    LookAround,
};

enum class ParameterType { Agresivity = 0, ScatteringOfShotting = 1 };
enum class ParameterCondition { League1 = 0, League2 = 1, League3 = 2 };

// The scene's rule engine on the object "ExpertSystem", one for all bots of the scene. Its rule and
// parameter tables come with the rule engine; until then it chooses no action.
class ExpertSystem : public engine::Component {
public:
    struct Parameters {
        ParameterType type = ParameterType::Agresivity;
        ParameterCondition condition = ParameterCondition::League1;
        float value = 0;
    };
    std::vector<Parameters> parameters;

    // Found by the object's name and cached; none in a scene without one.
    static ExpertSystem* Instance();
    std::vector<AIAction> GetAction(AIController* vehicleCtrl);
    // The value of the first row of that type and condition; 0 when there is none.
    float GetParameters(ParameterType type, ParameterCondition condition) const;
};

} // namespace zv
