#pragma once

#include <string>
#include <vector>

#include "engine/Ref.h"

namespace zv::engine {
class ParticleSystem;
class SceneObject;
} // namespace zv::engine

namespace zv {

// Starts, stops and restores a group of particle effects as one. Repeated calls in the same state
// touch no particle system, so callers may call them every frame.
class ParticlesController {
public:
    enum class State { NA = 0, Started = 1, Stopped = 2 };

    // The group is every particle system on the object and below it, inactive ones included.
    explicit ParticlesController(engine::SceneObject* objectWithChildParticles);

    void Play();
    void Stop();
    // Plays again when the group was started, else stops it.
    void RestoreState();
    std::string GetState() const;
    void Clear() { particles.clear(); }

    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    State particlesState = State::NA;
};

} // namespace zv
