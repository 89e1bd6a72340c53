/*
 * Drives one reusable sound object. Setup comes first, since it supplies the clip that PlayOneShot
 * plays and whose length DeactivateAfterPlay waits for.
 */
#include "core/PlayAudioClip.h"

#include "core/GameObjectUtils.h"
#include "engine/SceneObject.h"

namespace zv {

void PlayAudioClip::Awake() { SetupOptimizations(); }

void PlayAudioClip::Setup(engine::Vector3 pointToPlayAt, std::shared_ptr<engine::AudioClip> clipToPlay) {
    // The object is moved before it is activated, so it never becomes active at its previous
    // place.
    if (engine::Transform* t = transform()) t->SetPosition(pointToPlayAt);
    clip = std::move(clipToPlay);
    GameObjectUtils::Activate(&GetGameObject());
}

void PlayAudioClip::PlayOneShot(float volume, float pitch) {
    auto* source = GetComponent<engine::AudioSource>();
    if (!source) return;
    source->Volume(volume);
    source->Pitch(pitch);
    source->PlayOneShot(clip);
}

// Without a clip the wait is zero seconds.
void PlayAudioClip::DeactivateAfterPlay() { StartRoutine(DeactivateGameObjectInSecs(clip ? clip->length : 0.0f)); }

} // namespace zv
