#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/presentation/Audio.h"

namespace zv {

// The clips of one announcer occasion, assigned by the scene data.
class AudioGroup : public engine::Component {
public:
    using Clips = std::vector<std::shared_ptr<engine::AudioClip>>;
    // The main voice clip; it plays only when this list holds exactly one clip.
    Clips Samples;
    // Alternative voice clips, one picked at random.
    Clips SecondSamples;
    // Clips that play whatever the voice-messages switch says, one picked at random.
    Clips Without_VOICE_OPTIONS;
};

} // namespace zv
