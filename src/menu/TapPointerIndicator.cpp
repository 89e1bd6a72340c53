/*
 * Passes a tap on the control to its TapPointer, identified by the object's trimmed name; with no
 * pointer set, nothing happens.
 */
#include "menu/TapPointerIndicator.h"

#include "core/StringUtils.h"
#include "engine/SceneObject.h"
#include "menu/TapPointer.h"

namespace zv {

void TapPointerIndicator::OnClick() {
    if (TapPointer* way = TapPointerWay.Get()) way->Click(StringUtils::Trim(GetGameObject().Name()));
}

void TapPointerIndicator::SetPointerWay(TapPointer* way) { TapPointerWay = way; }

} // namespace zv
