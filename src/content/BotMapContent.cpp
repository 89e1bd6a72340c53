#include "content/BotMapContent.h"

#include "engine/SceneObject.h"
#include "platform/PathFinding.h"

namespace zv::content {

using namespace zv::engine;

void AddBotNavigation(const MapRow&) { SceneObject::Create("NavMesh").AddComponent<platform::NavMeshSurface>(); }

} // namespace zv::content
