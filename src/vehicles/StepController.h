#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "vehicles/FootTrail.h"

namespace zv::engine {
class AudioSource;
class Collider;
class ParticleSystem;
} // namespace zv::engine

namespace zv {

class VehicleController;

// A walking robot's foot: when its trigger touches something it leaves a footprint, plays its step
// sound (silent in the sniper view, where the vehicle paces the steps itself) and starts its dust.
class StepController : public engine::Component, public engine::TriggerReceiver {
public:
    FootPrintEnum footPrintType = FootPrintEnum::ThreeFingers;
    engine::Vector2 footPrintSize{0.8f, 0.8f};
    std::vector<engine::Ref<engine::ParticleSystem>> FootPrintEffects;
    engine::Ref<engine::AudioSource> stepSound;
    // The foot's forward axis points backwards; its prints point the other way.
    bool IsReverseFoot = false;
    float lastStepTime = 0;
    float minTimeBeetwenSteps = 0.3f;
    engine::Ref<VehicleController> thisVehicleController;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace zv
