/*
 * Switches a pair of scene objects so that one shows while the other hides; both public calls go
 * through Show.
 */
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

// One page-indicator dot, filled or empty.
class Dot : public engine::Component {
public:
    engine::Ref<engine::SceneObject> FillImage;
    engine::Ref<engine::SceneObject> EmptyObject;

    void SetAsFill() { Show(true); }
    void SetAsEmpty() { Show(false); }

private:
    // Either reference may be empty; the other object is still switched.
    void Show(bool filled) {
        if (engine::SceneObject* fill = FillImage.Get()) fill->SetActive(filled);
        if (engine::SceneObject* empty = EmptyObject.Get()) empty->SetActive(!filled);
    }
};

} // namespace zv
