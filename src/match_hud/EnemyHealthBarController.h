#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv::engine {
class Image;
}

namespace zv {

// The target health bar's own fills: the main fill drops to the new hit points at once, the
// trailing chunk keeps the old value and animates before it catches up, so a hit reads as a piece
// knocked off the bar.
class EnemyHealthBarController : public engine::Component {
public:
    static constexpr const char* PartAnimationState = "PartHPBar";

    engine::Ref<engine::Image> progressbar;
    // Its animator is on the same object.
    engine::Ref<engine::Image> partProgressbar;
    float animationDelay = 0.5f;
    float delayToChangePartProgress = 0.5f;
    float startAnimationTime = -1000;
    float lastShotTime = -1000;
    int actualDroneID = 0;

    // `damage` is not yet taken from `hp`; a vehicle without hit points shows an empty bar.
    void SetProgress(float hp, float maxHP, float damage, engine::Color color, int actual_drone_ID);
    void SetPartProgress(float value);
};

} // namespace zv
