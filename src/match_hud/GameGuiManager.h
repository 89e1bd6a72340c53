#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace zv {

class AssistedAimingActiveIndicator;
class AssistedAimingStaticIndicator;
class GunSightIndicator;

// The match HUD. The gun sights, chat buttons and spectating view come with the match HUD; here
// are the strafe controls and the assisted-aiming indicators the vehicle reaches.
class GameGuiManager : public engine::Component {
public:
    struct GameNguiController {
        engine::Ref<AssistedAimingActiveIndicator> assistedActiveAiming;
        engine::Ref<AssistedAimingStaticIndicator> assistedStaticAiming;
        engine::Ref<GunSightIndicator> gunSightIndicator;
    };
    GameNguiController gameNguiController;

    // The registered HUD, or none.
    static GameGuiManager* Instance();

    // The screen point of the active gun sight; (0, 0, 0) while there is none.
    engine::Vector3 ResolveGunSightScreenPointForRaycast() const { return gunSightScreenPoint; }
    engine::Vector3 ResolveGunSightIndicatorScreenPointForRaycast() const { return gunSightIndicatorScreenPoint; }
    bool IsActiveSniper() const { return isActiveSniper; }
    // The player's choice to silence the enemy-destroyed voice; the HUD's setting comes later.
    bool IsMuteVoiceEnemyDestroy() const { return false; }
    void DeActivateChat() { isChatActive = false; }
    void ShowOnKillSPectate() { isSpectating = true; }
    // Where the active gun sight and its indicator sit on screen, until the gun sights come with
    // the HUD; (0, 0, 0) means no gun sight.
    engine::Vector3 gunSightScreenPoint;
    engine::Vector3 gunSightIndicatorScreenPoint;
    bool isActiveSniper = false;
    bool isChatActive = true;
    bool isSpectating = false;
    // The reticle indicator's fire spread, widening and place; the HUD draws them later. Counted and
    // kept so that what the weapons ask is visible.
    void SetFireAspect() { ++fireAspectCount; }
    void SetMaxMoveAspectGunSinghtIndicator() { ++maxMoveAspectCount; }
    void SetMoveAspectGunSinghtIndicator(float aspect) { moveAspect = aspect; }
    // Moves the reticle indicator there.
    void SetGunSighIndicatorToPosition(engine::Vector3 position);
    int fireAspectCount = 0;
    int maxMoveAspectCount = 0;
    float moveAspect = 0;
    engine::Vector3 gunSightIndicatorPosition;
    // The strafe buttons call these every physics step while held.
    void TurnLeft();
    void TurnRight();
    void StopStrafing();

    void Awake() override;
    void OnDestroy() override;
};

} // namespace zv
