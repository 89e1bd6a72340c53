#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Graphic.h"
#include "garage/TankUpgradeManager.h"

namespace zv {

class TankSettings;

// One upgrade panel: the selected vehicle's value of one upgrade kind now and after the next level,
// the bar, the price and the buy button. Every opening and every purchase rebuilds it from the store.
class UpgradeuUI : public engine::Component {
public:
    static constexpr float MarkerStep = 15.911111f;

    // Scene data.
    TankUpgradeEnum upgrade = TankUpgradeEnum::FirePower;
    engine::Ref<engine::Image> progressIs;
    engine::Ref<engine::SceneObject> equipButton;
    engine::Ref<engine::SceneObject> fullUpgradeButton;
    engine::Ref<engine::SceneObject> fullUpgrade;
    engine::Ref<engine::Text> costLabel;
    engine::Ref<engine::Text> costValueLabel;
    engine::Ref<engine::Text> barUnitValueLabel;
    engine::Ref<engine::Text> isLabel;
    engine::Ref<engine::Text> willBeLabel;
    engine::Ref<engine::SceneObject> fragmentBar;
    engine::Ref<engine::SceneObject> willBeArrows;
    engine::Ref<engine::SceneObject> valueWillBe;
    engine::Ref<engine::SceneObject> valueIsAndWillBe;
    engine::Ref<engine::Text> ratingIs;
    engine::Ref<engine::Text> ratingWillBe;

    int UpgradeLevel = 0;
    int UpgradePrice = 0;
    float minUpgrade = 0;
    float maxUpgrade = 0;
    float stepForMoveLabel = 0;

    void Awake() override;
    void Setup();
    void OnClickEquipButton();

    void SetUpgradesPrice(int price);
    void SetUpgradeLevel();
    void SetEndLevel();
    void SetNotEndLevel();
    void ShowFullUpgrade();
    void setUpgradeLabel();
    float GetActualValue() const;
    float GetNextValue() const;
    float GetNextVR();
    int GetNumberUpgrades(TankUpgradeEnum kind) const;
    int GetPriceUpgradeNumber(TankUpgradeEnum kind, int level) const;

    // The kind's stat in one settings record, as the panel shows it.
    static float StatOf(TankUpgradeEnum kind, const TankSettings& settings);

private:
    void SetMarkerX(float x);
    // The share of the way from the start stat to the maximum per level; 0 when there is no way to go.
    float StepPerLevel() const;
    int maxLevel_ = 0;
    int tankId_ = 0;
};

} // namespace zv
