#pragma once

#include <string>

#include "engine/Component.h"

namespace zv {

// The static assisted-aiming reticle's settings and its lock flag.
struct StaticAssistedAimingVisual {
    bool UseStaticVisual = false;
    bool UseTrelmStyle = false;
    float MinVisibilityDistance = 0;
    bool IsLocked() const { return isLocked; }
    void IsLocked(bool value) { isLocked = value; }

private:
    bool isLocked = false;
};

// The match scene's assisted-aiming settings. Registers itself when created; none while the scene
// has none, which counts as assisted aiming off.
class AssistedAimingController : public engine::Component {
public:
    static AssistedAimingController* Instance();

    bool UseAssistedAiming = false;
    bool UseLeadingAiming = false;
    // Template path of a trigger area; its root carries an AimingTrigger.
    std::string TriggerPrefab;
    float MinEnemySpeedToActivateLeadingReticle = 0;
    bool MoveStretchingReticleToRotobotCenter = false;
    float StretchingReticleSpeed = 0;
    StaticAssistedAimingVisual StaticVisual;

    void Awake() override;
    void OnDestroy() override;
};

} // namespace zv
