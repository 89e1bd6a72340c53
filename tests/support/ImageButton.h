#pragma once

#include <string>

#include "engine/SceneObject.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/RectTransform.h"
#include "engine/presentation/Selectable.h"

namespace zv::test {

// A 100x100 image button on the canvas, centred at the screen point: what a finger's tap there hits.
inline engine::Button& MakeImageButton(engine::SceneObject& canvas, const std::string& name, engine::Vector2 centre) {
    engine::SceneObject& o = engine::SceneObject::Create(name);
    o.GetTransform().SetParent(&canvas.GetTransform(), false);
    o.AddComponent<engine::Image>();
    auto* rt = o.GetComponent<engine::RectTransform>();
    rt->AnchorMin({0, 0});
    rt->AnchorMax({0, 0});
    rt->AnchoredPosition(centre);
    return o.AddComponent<engine::Button>();
}

} // namespace zv::test
