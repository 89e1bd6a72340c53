#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace zv::engine {
class AudioClip;
class AudioSource;
}

namespace zv {

// A church bell that rings once every `BellDelay` seconds, for as long as the scene runs.
class ChurchBell : public engine::Component {
public:
    static constexpr const char* BellClipPath = "Audio/Church/single_bell";
    static constexpr float RingVolumeScale = 2;

    float BellDelay = 15;
    std::shared_ptr<engine::AudioClip> Sound;
    engine::Ref<engine::AudioSource> ASource;

    void Start() override;

private:
    engine::Routine Ring();
};

} // namespace zv
