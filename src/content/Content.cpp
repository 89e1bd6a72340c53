#include "content/Content.h"

#include "engine/Engine.h"

namespace zv::content {

void RegisterAll() {
    using namespace zv::engine;
    SceneRegistry::Register("Scene000_DynaUI", [](Scene&) { SceneObject::Create("Manager"); });
}

} // namespace zv::content
