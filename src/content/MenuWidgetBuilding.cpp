/*
 * Builds the basic menu widgets: tappable buttons, labels and pictures that let touches through,
 * and a switch that ties a view's touches to its being open. Each widget helper sets whether its
 * graphic takes raycasts, so nothing decorative blocks a button.
 */
#include "content/MenuWidgetBuilding.h"

#include <utility>

#include "content/SceneBuilding.h"
#include "engine/presentation/Canvas.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/Selectable.h"

namespace zv::content {

using namespace zv::engine;

namespace {
// Copies the answer of isOpen into the CanvasGroup beside it each frame; without a group or a
// function it leaves things alone.
class OpenViewTouches : public Component {
public:
    std::function<bool()> isOpen;

    void LateUpdate() override {
        if (auto* group = GetComponent<CanvasGroup>(); group && isOpen) group->blocksRaycasts = isOpen();
    }
};
} // namespace

void TouchableWhile(SceneObject& root, std::function<bool()> isOpen) {
    // Touches start blocked, so the view takes none before the first LateUpdate.
    root.AddComponent<CanvasGroup>().blocksRaycasts = false;
    root.AddComponent<OpenViewTouches>().isOpen = std::move(isOpen);
}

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
