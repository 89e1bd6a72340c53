#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv {

class SwitchImage;

// The lobby music's on/off switch; the state is kept in the profile.
class LobbySounduUI : public engine::Component {
public:
    void Start() override;
    void OnClickSoundSwitch();

    engine::Ref<SwitchImage> soundSwitch;

private:
    void ApplyMusic(bool on);
};

} // namespace zv
