#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/ParticleSystem.h"
#include "garage/TankUpgrades.h"

namespace zv {

class UpgradeuUI;

// One upgrade button of the main menu's bottom bar with its progress badge.
class UpgradeButtonsuUI : public engine::Component {
public:
    // Scene data.
    TankUpgradeEnum upgrade = TankUpgradeEnum::FirePower;
    // The badge of a fully upgraded kind, and the one of a kind still open with its fill.
    engine::Ref<engine::SceneObject> gold;
    engine::Ref<engine::SceneObject> silver;
    engine::Ref<engine::Image> progress;
    // Played by the bottom bar when the kind is completed.
    engine::Ref<engine::ParticleSystem> particleBurst;
    engine::Ref<UpgradeuUI> upgradePanel;
    // Game time of the last accepted touch; far back, so that the first touch always counts.
    float timeToLastAnim = -1000.0f;

    // Level over maximum level: 1 or more shows the gold badge, less the silver one filled so far.
    void SetProgres(float value);
    // Opens the kind's upgrade panel, filled for the selected vehicle; a touch within 0.833 s of the
    // last accepted one is ignored, so that a double tap does not close what the first one opened.
    void OnClickUpgrade();
};

} // namespace zv
