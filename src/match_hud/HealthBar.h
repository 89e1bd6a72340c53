#pragma once

#include "engine/Component.h"

namespace zv {

// The HUD's health bar of the vehicle the camera shows. Its drawing comes with the HUD bars; here
// is the damage it is told of.
class HealthBar : public engine::Component {
public:
    // The newest bar that lives, or none.
    static HealthBar* Instance();
    // The shown vehicle lost `damage` hit points.
    void UpdateValue(int damage);
    int lastDamage = 0;
    int updateCount = 0;

    void Awake() override;
    void OnDestroy() override;
};

} // namespace zv
