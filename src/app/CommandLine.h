#pragma once

#include <string>

namespace zv {

// The options of `zelvantor`. Addresses and folders go straight into the settings table; the rest
// is returned here.
class CommandLine {
public:
    struct Options {
        double seconds = -1;  // run forever
        bool fast = false;
        int logLevel = 0;
        bool help = false;
        bool botHost = false;
        int botVehicle = 0;
        // The vehicle came from --vehicle rather than from argument 1.
        bool vehicleOption = false;
        std::string inputScript;
        // Press the main menu's play button once the menu is up.
        bool play = false;
        // Where the run's figures go six times a game second and at the end; empty writes none.
        std::string statsFile;
        // Game seconds between the match's progress lines; 0 prints none.
        double reportSeconds = 0;
        // Quit once the results are shown and the backend transfers have ended.
        bool quitAfterResults = false;
        // Start in the chat moderator's tool instead of the game.
        bool moderator = false;
    };

    // Command-line text is outside input: the first malformed argument is refused with the reason
    // in `error`, and false.
    static bool Parse(int argc, const char* const* argv, Options& options, std::string& error);
};

} // namespace zv
