#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/presentation/ParticleSystem.h"

namespace zv {

// The sparkle over the achievement button: it only runs while the current achievement has no
// step done yet, so it never competes with the step arrows.
class NewAchievementEmmitterComponent : public engine::Component {
public:
    // Scene data; without it the component looks for one on its own object.
    engine::Ref<engine::ParticleSystem> Effect;

    void Play();
    void Stop();
    bool IsPlaying() const { return isPlaying_; }

private:
    engine::ParticleSystem* System() const;
    bool isPlaying_ = false;
};

} // namespace zv
