#include "content/BotMapContent.h"

#include <cmath>
#include <memory>

#include "bots/AIController.h"
#include "bots/AIManager.h"
#include "bots/AISettings.h"
#include "bots/ExpertSystem.h"
#include "content/SceneBuilding.h"
#include "engine/SceneObject.h"
#include "platform/PathFinding.h"

namespace zv::content {

using namespace zv::engine;

namespace {
constexpr float Pi = 3.14159265f;

// The checkpoints stand in a ring between the two sides' start lines, where the sides meet.
void BuildCheckpoints(const MapRow& row, SceneObject& manager) {
    SceneObject& root = Child(manager, "AICheckpoints");
    const float centre = row.size / 2;
    const float radius = row.sideDistance / 3;
    for (int i = 0; i < row.checkpoints; ++i) {
        const float angle = 2 * Pi * static_cast<float>(i) / static_cast<float>(row.checkpoints);
        const float x = centre + radius * std::cos(angle);
        const float z = centre + radius * std::sin(angle);
        SceneObject& checkpoint = Child(root, "Checkpoint" + std::to_string(i + 1));
        checkpoint.GetTransform().SetPosition({x, MapGroundHeight(row, x, z), z});
        checkpoint.AddComponent<AICheckpoint>().Radius = 8;
    }
}
} // namespace

// Every rule's conditions pin down when its actions make sense, so that the best partial match of
// another situation never picks a fire or move action without its target: the fire and move
// actions stand only under the sighting of their target.
void FillBotRules(ExpertSystem& rules) {
    using S = AISituation;
    using A = AIAction;
    const S noneSeen[] = {S::INotSeeEnemyUnit, S::INotSeeHumanEnemyUnit, S::EnemyUnitNotHitMe};
    auto quiet = [&](S extra) {
        std::vector<S> state(std::begin(noneSeen), std::end(noneSeen));
        state.push_back(extra);
        return state;
    };
    rules.rules = {
        // Leave the start for a checkpoint.
        {{S::IAmOnStart, S::INotSeeEnemyUnit, S::INotSeeHumanEnemyUnit}, {A::MoveToRandomCheckPoint}},
        // Close in on and fire at what is seen, and return fire on the aggressor.
        {{S::ISeeEnemyUnit}, {A::FireToEnemy, A::MoveToEnemyUnit}},
        {{S::ISeeHumanEnemyUnit}, {A::FireToHumanEnemy, A::MoveToHumanEnemyUnit}},
        {{S::EnemyUnitHitMe}, {A::FireToAgresor, A::MoveToAgresor}},
        // Stuck on the way: back off.
        {{S::IsCollision, S::Move}, {A::MoveBack}},
        // Nothing seen: stop firing and go on to checkpoints; keep going while on the way to one.
        {quiet(S::Fire), {A::StopFire, A::MoveToRandomCheckPoint}},
        {quiet(S::IAmOnCheckPoint), {A::MoveToRandomCheckPoint}},
        {quiet(S::Wait), {A::MoveToRandomCheckPoint}},
        {quiet(S::MoveToCheckPoint), {A::None}},
    };
    // Two shots in three of a scene-placed bot go where it aims.
    rules.parameters = {{ParameterType::ScatteringOfShotting, ParameterCondition::League1, 6}};
}

void AddBotNavigation(const MapRow& row) {
    SceneObject& manager = SceneObject::Create("AIManager");
    AIManager& ai = manager.AddComponent<AIManager>();
    ai.settings.push_back({std::make_shared<AISettings>(), "default"});
    BuildCheckpoints(row, manager);
    FillBotRules(SceneObject::Create("ExpertSystem").AddComponent<ExpertSystem>());
    SceneObject::Create("NavMesh").AddComponent<platform::NavMeshSurface>();
}

} // namespace zv::content
