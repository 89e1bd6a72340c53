/*
 * Plays and stops the audio source found at Start, and does nothing if there is none.
 */
#include "weapons/MashiheGun.h"

#include "engine/SceneObject.h"
#include "engine/presentation/Audio.h"

namespace zv {

void MashiheGun::Start() { gunSound = GetComponent<engine::AudioSource>(); }

void MashiheGun::StartFire() {
    if (gunSound) gunSound->Play();
}

void MashiheGun::StopFire() {
    if (gunSound) gunSound->Stop();
}

} // namespace zv
