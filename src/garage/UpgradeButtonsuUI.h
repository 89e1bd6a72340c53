#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/ParticleSystem.h"
#include "garage/TankUpgrades.h"

namespace zv {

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

    // Level over maximum level: 1 or more shows the gold badge, less the silver one filled so far.
    void SetProgres(float value);
};

} // namespace zv
