#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/presentation/Texture.h"

namespace zv {

// The 21 booster icons, set in the scene on the object "Manager"; the boosters take theirs from
// here when they are made.
class BoosterSpritesList : public engine::Component {
public:
    static constexpr const char* ObjectName = "Manager";

    // The cached list while its object lives, else the one on "Manager" (cached from then on),
    // else none.
    static BoosterSpritesList* Instance();

    std::shared_ptr<engine::Sprite> Ammo01, Ammo02, Ammo03, Ammo04, Ammo05;
    std::shared_ptr<engine::Sprite> Armor01, Armor02, Armor03, Armor04, Armor05;
    std::shared_ptr<engine::Sprite> Engine01, Engine02, Engine03, Engine04, Engine05;
    std::shared_ptr<engine::Sprite> ViewRange01, ViewRange02, ViewRange03, ViewRange04, ViewRange05;
    std::shared_ptr<engine::Sprite> Empty;
};

} // namespace zv
