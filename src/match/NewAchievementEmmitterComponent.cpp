#include "match/NewAchievementEmmitterComponent.h"

#include "engine/SceneObject.h"
#include "profile/PropertiesManager.h"

namespace zv {

engine::ParticleSystem* NewAchievementEmmitterComponent::System() const {
    if (engine::ParticleSystem* effect = Effect.Get()) return effect;
    return GetComponent<engine::ParticleSystem>();
}

void NewAchievementEmmitterComponent::Play() {
    if (PropertiesManager::ActualStep() != 0) return;
    if (engine::ParticleSystem* effect = System()) effect->Play();
    isPlaying_ = true;
}

void NewAchievementEmmitterComponent::Stop() {
    if (engine::ParticleSystem* effect = System()) effect->Stop();
    isPlaying_ = false;
}

} // namespace zv
