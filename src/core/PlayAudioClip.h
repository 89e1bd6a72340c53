#pragma once

#include <memory>

#include "core/OptimBehaviour.h"
#include "engine/Math.h"
#include "engine/presentation/Audio.h"

namespace zv {

// The reusable one-shot sound object: plays one clip at a world point and switches itself off
// after the clip's length, which frees it in the pool of one-shot players again.
class PlayAudioClip : public OptimBehaviour {
public:
    std::shared_ptr<engine::AudioClip> clip;

    void Awake() override;

    void Setup(engine::Vector3 pointToPlayAt, std::shared_ptr<engine::AudioClip> clipToPlay);
    void PlayOneShot(float volume, float pitch);
    // The wait is the clip's nominal length whatever the pitch: a slowed clip is cut off.
    void DeactivateAfterPlay();
};

} // namespace zv
