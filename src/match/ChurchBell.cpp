/*
 * Loads the clip and starts an endless routine that waits before it rings, so the first ring comes
 * BellDelay seconds after Start.
 */
#include "match/ChurchBell.h"

#include "engine/SceneObject.h"
#include "engine/presentation/Audio.h"

namespace zv {

void ChurchBell::Start() {
    ASource = GetComponent<engine::AudioSource>();
    // Without a source the bell stays silent.
    if (!ASource) return;
    Sound = engine::AudioClip::Load(BellClipPath);
    StartRoutine(Ring());
}

engine::Routine ChurchBell::Ring() {
    while (true) {
        co_await engine::WaitSeconds(BellDelay);
        if (ASource && Sound) ASource->PlayOneShot(Sound, RingVolumeScale);
    }
}

} // namespace zv
