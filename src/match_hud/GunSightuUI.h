#pragma once

#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace zv::engine {
class Image;
class Text;
}

namespace zv {

class GameNguiController;
class VehicleController;

// One gun sight of the own vehicle (normal or sniper), made by the HUD from the vehicle's
// template: reload time and progress per weapon hub, the own hit points with a coloured bar, the
// speed and the shots left in a salvo. Only the shown sight is refreshed, and each text only when
// its value changes.
class GunSightuUI : public engine::Component {
public:
    static constexpr const char* TextKmh = " kph";
    // Values no real reading takes, so that the next refresh writes every text.
    static constexpr float NotShown = -1234567;

    // Template data; every text and image but the centre may be absent.
    engine::Color colorEmpty{1, 0.3f, 0.3f, 1};
    engine::Color colorFull{1, 1, 1, 1};
    engine::Color HPcolorEmpty{1, 0, 0, 1};
    engine::Color HPcolorMedium{1, 1, 0, 1};
    engine::Color HPcolorFull{0, 1, 0, 1};
    engine::Ref<engine::Text> tankHP;
    engine::Ref<engine::Text> reloadTime;
    engine::Ref<engine::Text> speed;
    std::vector<engine::Ref<engine::Image>> reloadTimeIndicator;
    std::vector<engine::Ref<engine::Image>> HpIndicator;
    engine::Ref<engine::Image> BurstFull;
    engine::Ref<engine::Image> BurstEmpty;
    engine::Ref<engine::Image> GunSight;
    int ShotsInSprite = 6;

    float lastSetReloadTime = NotShown;
    float lastSetRemainingTime = NotShown;
    float lastSetTankCurrHP = NotShown;
    int lastSetSpeed = static_cast<int>(NotShown);
    engine::Ref<VehicleController> tankCtrl;
    engine::Ref<GameNguiController> gameNguiCtrl;

    void Setup(VehicleController* vehicle);
    // Forces a full refresh the next time the sight is refreshed.
    void Reset();
    void UpdateGui();
    bool IsActive() const;
    void Activate();
    void DeActivate();
    // The centre's place on the screen: the HUD canvas's world space is screen pixels.
    engine::Vector3 ResolveGunSightScreenPointForRaycast() const;

    void Start() override;

private:
    void UpdateReloadTime();
    void UpdateReloadProgress();
    void SetProgressInFire(engine::Image* image, float value);
    void ShowOnImage(std::size_t index, float value);
    void UpdateMyTankHP();
    void UpdateSpeed();
    void UpdateBurstShots();
    GameNguiController* Panel();
};

} // namespace zv
