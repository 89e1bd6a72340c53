#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/presentation/ParticleSystem.h"

namespace zv {

// The sparkle over the achievement button: it only runs while the current achievement has no
// step done yet, so it never competes with the step arrows.
class NewAchievementEmmitterComponent : public engine::Component {
public:
    bool IsPlaying = false;
    // The particle system of the same object, taken at creation; the sparkle works without one.
    engine::Ref<engine::ParticleSystem> ps;

    void Awake() override;
    void Play();
    void Stop();
};

} // namespace zv
