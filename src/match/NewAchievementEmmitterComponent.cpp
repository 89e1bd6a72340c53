/*
 * Starts and stops a particle effect and records the last accepted request in IsPlaying.
 */
#include "match/NewAchievementEmmitterComponent.h"

#include "engine/SceneObject.h"
#include "profile/PropertiesManager.h"

namespace zv {

void NewAchievementEmmitterComponent::Awake() { ps = GetComponent<engine::ParticleSystem>(); }

void NewAchievementEmmitterComponent::Play() {
    // Leaves both the effect and IsPlaying as they were, so a running sparkle is not stopped here.
    if (PropertiesManager::ActualStep() != 0) return;
    if (engine::ParticleSystem* effect = ps.Get()) effect->Play();
    IsPlaying = true;
}

void NewAchievementEmmitterComponent::Stop() {
    if (engine::ParticleSystem* effect = ps.Get()) effect->Stop();
    IsPlaying = false;
}

} // namespace zv
