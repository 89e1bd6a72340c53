#pragma once

#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/Component.h"

namespace zv::engine {
class Sprite;
}

namespace zv {

// The smallest aiming box of each tier, as a multiple of the vehicle's clash collider.
struct MinAssistedScale {
    float TierMinCoeficient001 = 2.5f, TierMinCoeficient002 = 2.5f, TierMinCoeficient003 = 2.5f;
    float TierMinCoeficient004 = 2.5f, TierMinCoeficient005 = 2.5f, TierMinCoeficient006 = 2.5f;
    float TierMinCoeficient007 = 2.5f, TierMinCoeficient008 = 2.5f, TierMinCoeficient009 = 2.5f;
    float TierMinCoeficient010 = 2.5f;
    // 1 for a tier outside 1 to 10, so an unknown vehicle keeps its own size.
    float ForTier(int tier) const;
};

// The static reticle's settings and its lock flag.
struct StaticAssistedAimingVisual {
    bool _UseStaticVisual = true;
    bool UseStaticVisual() const { return _UseStaticVisual; }
    // The reticle follows the candidate directly, within a fixed 80-degree window.
    bool _UseTrelmStyle = true;
    bool UseTrelmStyle() const { return _UseTrelmStyle; }
    std::shared_ptr<engine::Sprite> ReticleSprite;
    float MinVisibilityDistance = 5;
    float RotateSpeed = 25;
    float InSniperModeMultiplier = 3;
    // Out of 255.
    float AlphaInSniperMode = 127;
    engine::Color DefaultColor = engine::Color::white();
    engine::Color LockColor = engine::Color::red();
    bool IsLocked() const { return is_locked; }
    void IsLocked(bool value) { is_locked = value; }

private:
    bool is_locked = false;
};

// The active (leading) reticle's settings.
struct ActiveAssistedAimingVisual {
    bool _UseActiveVisual = false;
    bool UseActiveVisual() const { return _UseActiveVisual; }
    std::shared_ptr<engine::Sprite> ReticleSprite;
    float MinSpriteSize = 150;
    float RotateSpeed = 10;
    engine::Color DefaultColor = engine::Color::white();
    engine::Color ActiveColor = engine::Color::white();
};

// The match scene's assisted-aiming settings. Registers itself when created; none while the scene
// has none, which counts as assisted aiming off.
class AssistedAimingController : public engine::Component {
public:
    static AssistedAimingController* Instance();

    // The master switch.
    bool _UseAssistedAiming = true;
    bool _UseLeadingAiming = false;
    bool UseAssistedAiming() const { return _UseAssistedAiming; }
    bool UseLeadingAiming() const { return _UseLeadingAiming; }
    // Template path of an aiming box; its root carries a box collider and an AimingTrigger.
    std::string TriggerPrefab;
    // The full box as a multiple of the clash collider.
    float MaxScaleMultiply = 5;
    float TierCoeficient001 = 1, TierCoeficient002 = 1, TierCoeficient003 = 1, TierCoeficient004 = 1;
    float TierCoeficient005 = 1, TierCoeficient006 = 1, TierCoeficient007 = 1, TierCoeficient008 = 1;
    float TierCoeficient009 = 1, TierCoeficient010 = 1;
    MinAssistedScale MinScales;
    bool MoveStretchingReticleToRotobotCenter = true;
    float StretchingReticleSpeed = 2;
    float MinEnemySpeedToActivateLeadingReticle = 0;
    StaticAssistedAimingVisual StaticVisual;
    ActiveAssistedAimingVisual ActiveVisual;

    // The tier's maximum coefficient; 1 for a tier outside 1 to 10.
    float TierCoeficient(int tier) const;

    void Awake() override;
    void OnDestroy() override;
};

} // namespace zv
