#include "content/MenuWidgetBuilding.h"

#include "content/SceneBuilding.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/Selectable.h"

namespace zv::content {

using namespace zv::engine;

Button& Tappable(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 offset, Vector2 size) {
    SceneObject& obj = Child(parent, name);
    obj.AddComponent<Image>().raycastTarget = true;
    PlaceRect(obj, anchor, offset, size);
    return obj.AddComponent<Button>();
}

Text& Label(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 offset, Vector2 size) {
    SceneObject& obj = Child(parent, name);
    auto& text = obj.AddComponent<Text>();
    text.raycastTarget = false;
    PlaceRect(obj, anchor, offset, size);
    return text;
}

SceneObject& Picture(SceneObject& parent, const std::string& name, bool active) {
    SceneObject& obj = Child(parent, name);
    obj.AddComponent<Image>().raycastTarget = false;
    obj.SetActive(active);
    return obj;
}

} // namespace zv::content
