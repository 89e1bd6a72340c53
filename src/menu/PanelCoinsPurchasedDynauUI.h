#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace zv::engine {
class Animator;
class Text;
} // namespace zv::engine

namespace zv {

// The pop-up that tells the player coins were added. It opens and closes by its animation and
// closes itself after `liveTime`.
class PanelCoinsPurchasedDynauUI : public engine::Component {
public:
    static constexpr const char* ObjectName = "PanelItemsPurchased";
    static constexpr const char* OpenState = "PanelItemsPurchasedAnim";
    static constexpr const char* CloseState = "PanelItemsPurchasedAnim 0";
    // The length of the open and close animations, in seconds.
    static constexpr float AnimationDelay = 0.667f;

    // The cached pop-up; else the component on "PanelItemsPurchased"; none without it.
    static PanelCoinsPurchasedDynauUI* Instance();

    // Seconds the pop-up stays open; each amount operation sets it.
    float liveTime = 2.0f;
    engine::Ref<engine::Text> labelCoinsValue;
    engine::Ref<engine::SceneObject> coinsLabel;
    engine::Ref<engine::Text> TextHeadline, TextTransaction, TextItemAdded;

    // The self-close has run; while set, a pending self-close does nothing.
    bool IsStartDeactivate() const { return isStartDeactivate_; }
    void IsStartDeactivate(bool value) { isStartDeactivate_ = value; }

    void Awake() override;
    void OnDestroy() override;

    void SetCoins(int amount);
    // Shows an achievement's reward. The claim has credited and reported the coins already: the
    // pop-up only shows them, so a scene left before it closes loses nothing and nothing is paid twice.
    void SetAchievement(int amount);
    void Show();
    void Hide();

private:
    engine::Routine SelfClose();
    engine::Ref<engine::Animator> anim_;
    bool isStartDeactivate_ = false;
};

} // namespace zv
