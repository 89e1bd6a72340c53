#include "match_hud/GunSightIndicator.h"

#include "core/GameObjectUtils.h"

namespace zv {

void GunSightIndicator::Show() { GameObjectUtils::Activate(GetGameObject()); }
void GunSightIndicator::Hide() { GameObjectUtils::DeActivate(GetGameObject()); }

} // namespace zv
