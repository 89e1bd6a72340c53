#include "content/BotMapContent.h"

#include <cmath>
#include <memory>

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

void AddBotNavigation(const MapRow& row) {
    SceneObject& manager = SceneObject::Create("AIManager");
    AIManager& ai = manager.AddComponent<AIManager>();
    ai.settings.push_back({std::make_shared<AISettings>(), "default"});
    BuildCheckpoints(row, manager);
    SceneObject::Create("ExpertSystem").AddComponent<ExpertSystem>();
    SceneObject::Create("NavMesh").AddComponent<platform::NavMeshSurface>();
}

} // namespace zv::content
