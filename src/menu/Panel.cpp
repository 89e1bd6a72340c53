/*
 * Shows and hides a panel by switching its scene object, whose active flag is the only visibility
 * state kept.
 */
#include "menu/Panel.h"

#include "core/GameObjectUtils.h"
#include "engine/SceneObject.h"

namespace zv {

bool Panel::IsOnScreen() const { return GetGameObject().ActiveSelf(); }
void Panel::Show() { GetGameObject().SetActive(true); }
void Panel::Hide() { GetGameObject().SetActive(false); }
void Panel::OnClickBackButton() { GetGameObject().SetActive(false); }
void Panel::Activate(engine::SceneObject* object) { GameObjectUtils::Activate(object); }
void Panel::DeActivate(engine::SceneObject* object) { GameObjectUtils::DeActivate(object); }

// A null object is ignored; otherwise its own active flag is inverted.
void Panel::ToggleVisibility(engine::SceneObject* object) {
    if (!object) return;
    object->SetActive(!object->ActiveSelf());
}

} // namespace zv
