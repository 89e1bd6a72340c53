#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace zv::engine {
class SceneObject;
class Transform;
}

namespace zv {

class EnemyHealthBarController;
class VehicleController;

// The HUD's health bar over the vehicle the match camera points out (the one outlined in the gun
// sight): it follows the vehicle on screen, shrinks with distance, grows in the sniper view and
// takes the side colour. Registers itself when created.
class HealthBar : public engine::Component {
public:
    // The newest bar that lives, or none.
    static HealthBar* Instance();

    engine::Color EnemyColor = engine::Color::red();
    engine::Color FriendColor = engine::Color::green();
    // Template path of the bar; it carries an EnemyHealthBarController and a rectangle.
    std::string EnemyHealth;
    engine::Ref<engine::Transform> Parent;
    engine::Vector2 MaxSize{200, 24};
    engine::Vector2 MinSize{60, 8};
    float sniperMultiplier = 3;
    float MaxYOffset = 35, MinYOffset = 1.5f;
    float MaxSniperOffset = 10, MinSniperOffset = 0.5f;
    engine::Ref<engine::SceneObject> clone;
    float defaultWidth = 0, defaultHeight = 0;
    engine::Ref<VehicleController> myDrone;
    engine::Ref<VehicleController> prevDrone;

    // The shown vehicle is about to lose `damage` hit points (not yet taken from them).
    void UpdateValue(int damage);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CreateBar();
    bool barCreated = false;
    VehicleController* ShownVehicle() const;
    EnemyHealthBarController* Bar() const;
};

} // namespace zv
