#pragma once

#include <string>

#include "engine/Component.h"

namespace zv {

// The voice-language window of a profile's first menu start: five voices; a choice is stored,
// answered with a sample of the new voice and hands back to the menu start-up.
class PanelSelectVoiceLanguageuUI : public engine::Component {
public:
    void Awake() override;

    void OnClickSelectFemale();
    void OnClickSelectMale();
    void OnClickSelectEnglish();
    void OnClickSelectRussian();
    void OnClickSelectGermany();

    void PlayThankYou();
    // The lets-go clip of the stored voice on the 2D camera's audio source.
    void PlayAudio();
    void Hide();

private:
    void Select(const std::string& language, bool thankYou);
};

} // namespace zv
