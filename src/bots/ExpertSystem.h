#pragma once

#include <vector>

#include "engine/Component.h"

namespace zv {

class AIController;
enum class AISituation;

// What a bot does at a decision; the values are the ones the scenes' rule tables are written in.
enum class AIAction {
    None = 0,
    MoveToRandomCheckPoint = 1,
    MoveToEnemyPortal = 2,
    MoveToMyPortal = 3,
    MoveToEnemyUnit = 4,
    MoveToTeleport = 5,
    MoveBack = 6,
    FireToEnemy = 7,
    FireRocketToEnemy = 8,
    Stop = 9,
    LookToEnemyUnit = 10,
    Wait = 11,
    StopFire = 12,
    StopFireRocket = 13,
    Locked = 14,
    Unlock = 15,
    FireToAgresor = 16,
    FireRocketToAgresor = 17,
    StopMoveBack = 18,
    FireToHumanEnemy = 19,
    MoveToHumanEnemyUnit = 20,
    FireRocketToHumanEnemy = 21,
    MoveToAgresor = 22,
    RotateBack = 23,
};
const char* ToString(AIAction action);

enum class ParameterType { Agresivity = 0, ScatteringOfShotting = 1 };
enum class ParameterCondition { League1 = 0, League2 = 1, League3 = 2 };

// The scene's rule engine on the object "ExpertSystem", one for all bots of the scene. The tables
// are scene data; the engine only scores and picks.
class ExpertSystem : public engine::Component {
public:
    struct Rules {
        std::vector<AISituation> state;
        std::vector<AIAction> action;
    };
    struct Parameters {
        ParameterType type = ParameterType::Agresivity;
        ParameterCondition condition = ParameterCondition::League1;
        float value = 0;
    };
    // Table order matters only for the trace: ties are drawn at random.
    std::vector<Rules> rules;
    std::vector<Parameters> parameters;

    // Found by the object's name and cached; none in a scene without one.
    static ExpertSystem* Instance();
    // The actions of the best-matching rule (a partial match counts), a random one of the best on a
    // tie; nothing when no rule has a condition that holds.
    const std::vector<AIAction>& GetAction(AIController* vehicleCtrl);
    // The value of the first row of that type and condition; 0 when there is none.
    float GetParameters(ParameterType type, ParameterCondition condition) const;
};

} // namespace zv
