/*
 * Drives a group of particle systems through one remembered state, which Play and Stop compare
 * before touching any system. The group is collected once, in the constructor; without an object
 * it stays empty and the calls change only the state.
 */
#include "vehicles/ParticlesController.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/presentation/ParticleSystem.h"

namespace zv {

ParticlesController::ParticlesController(engine::SceneObject* objectWithChildParticles) {
    if (!objectWithChildParticles) {
        engine::Log::Warning("Undefined emitorParent");
        return;
    }
    for (engine::ParticleSystem* ps : objectWithChildParticles->GetComponentsInChildren<engine::ParticleSystem>(true))
        particles.emplace_back(ps);
}

void ParticlesController::Play() {
    if (particlesState == State::Started) return;
    particlesState = State::Started;
    // Each system of the group is listed itself, so children are not played twice.
    for (auto& ps : particles)
        if (ps) ps->Play(false);
}

void ParticlesController::Stop() {
    if (particlesState == State::Stopped) return;
    particlesState = State::Stopped;
    for (auto& ps : particles)
        if (ps) ps->Stop(false);
}

void ParticlesController::RestoreState() {
    const State remembered = particlesState;
    // Play and Stop return early when the state already matches, so it is cleared first to let the
    // call reach the systems. A group in state NA ends up Stopped.
    particlesState = State::NA;
    if (remembered == State::Started) Play();
    else Stop();
}

std::string ParticlesController::GetState() const {
    switch (particlesState) {
    case State::Started: return "Started";
    case State::Stopped: return "Stopped";
    case State::NA: break;
    }
    return "NA";
}

} // namespace zv
