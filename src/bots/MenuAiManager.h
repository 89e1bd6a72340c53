#pragma once

namespace zv {

// The bot-host mode's process-wide switches.
class MenuAiManager {
public:
    // True while the program runs as a bot host; never cleared once set.
    static bool IsActiveAI();
    static void IsActiveAI(bool value);
    static int SelectedTankId();
    static void SelectedTankId(int id);
};

} // namespace zv
