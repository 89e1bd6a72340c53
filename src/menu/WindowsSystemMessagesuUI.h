#pragma once

#include <string>

#include "menu/Panel.h"

namespace zv {

// The single system message window; each call shows one of its prebuilt labels.
class WindowsSystemMessagesuUI : public Panel {
public:
    // The label on show ("SetupBlaster" ...), empty when none.
    std::string ShownLabel;

    void SetLabelSetupBlaster();
    void HideThis();
};

} // namespace zv
