#pragma once

#include <string>

#include "engine/Component.h"

namespace zv {

// The options panel of the main menu; here its voice toggles.
class OptionsPanelController : public engine::Component {
public:
    // The component on the scene object "OptionsPanel", or none when absent.
    static OptionsPanelController* Instance();

    // Marks the voice toggles (EN, RUS, DE, female, male) after the stored voice language.
    void SetLanguageFirst();
    // Shows the stored options again after the profile changed.
    int SetupCount = 0;
    void Setup();
    // The voice whose toggle is on.
    std::string MarkedLanguage;
};

} // namespace zv
