#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv::engine {
class AudioSource;
}

namespace zv {

// A machine gun's looping fire sound, for the template's events to start and stop.
class MashiheGun : public engine::Component {
public:
    engine::Ref<engine::AudioSource> gunSound;

    void StartFire();
    void StopFire();
    void Start() override;
};

} // namespace zv
