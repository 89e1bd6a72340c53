#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv {

class GameNguiController;
enum class WeaponType;

// The fire button panel. Finger tracking and the keys come with the fire buttons; here are the
// set-up the own vehicle's network component makes and the fill indicators the gun sight feeds.
class FireButton : public engine::Component {
public:
    static void SetupFireButtons(FireButton* fireBtnCtr);
    void UpdateFireButtonIndicator(float fill);
    void UpdateFireButtonIndicator(WeaponType weaponType, float fill);

    engine::Ref<GameNguiController> gameNguiCtrl;
    bool isSetUp = false;
    float lastIndicatorFill = -1;
};

} // namespace zv
