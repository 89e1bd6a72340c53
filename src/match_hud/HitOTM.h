#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace zv::engine {
class Text;
class Transform;
}

namespace zv {

class OtmManager;

// One floating hit number over a vehicle: "-" and the damage, rising from the vehicle's camera
// target point for 1.3 seconds while it fades in, holds and fades out. Offsets and the rise are in
// viewport units; the number is drawn at their screen point, its depth ordering it by distance.
class HitOTM : public engine::Component {
public:
    static constexpr float SHOWING_DELAY = 0.1f;
    static constexpr float MOVING_DELAY = 0.4f;
    static constexpr float HIDING_DELAY = 0.8f;
    static constexpr float ALPHA_SHOW_SPEED = 0.1f;
    static constexpr float ALPHA_HIDE_SPEED = 0.03f;
    static constexpr float X_OFFSET_FOR_CENTER = -0.02f;
    static constexpr float X_RANDOM_OFFSET = 0.0075f;
    static constexpr float LifeSeconds = SHOWING_DELAY + MOVING_DELAY + HIDING_DELAY;

    engine::Ref<OtmManager> OTMManager;
    engine::Ref<engine::Transform> GUITrans;
    engine::Ref<engine::Text> guiText;
    engine::Ref<engine::Transform> tankTextTransform;
    bool IsVisible = false;
    float HitTime = 0;
    float Speed = 0;
    float DefaultX = 0, DefaultY = 0;
    float HitPosX = 0, HitPosY = 0;
    float actual_random_x = 0;
    bool must_hide = false;

    void Setup(engine::Transform* textTransform, float startY, float startX, OtmManager* manager,
               engine::Transform* cameraTargetPoint);
    void Show(int Points);
    void Hide();
    void HidewithDelay(float delay);
    // Destroys the number's text object.
    void Destroy();
    // Seconds until the number is done; below zero for one done long ago or never shown.
    float TimeToEnd() const;

    HitOTM() { RestUnlessShown(); }
    void Update() override;

private:
    // Where the number goes this frame; false when it is too far from the camera or off screen.
    bool Place(float rise);
    bool Used() const;
    engine::Routine EndForcedHide(float delay);
    // Most numbers of a match sit hidden, and a hidden number's Update does nothing: it rests. Every
    // write of IsVisible or must_hide is followed by this.
    void RestUnlessShown() { RestFromUpdate(!IsVisible || must_hide); }
};

} // namespace zv
