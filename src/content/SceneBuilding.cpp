#include "content/SceneBuilding.h"

#include "engine/Engine.h"

namespace zv::content {

engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name, engine::Vector3 localPosition) {
    engine::SceneObject& obj = engine::Engine::Current().CreateObject(name, parent.GetScene());
    obj.GetTransform().SetParent(&parent.GetTransform(), false);
    obj.GetTransform().SetLocalPosition(localPosition);
    obj.SetLayer(parent.Layer());
    return obj;
}

} // namespace zv::content
