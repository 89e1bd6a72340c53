/*
 * Turns the argument vector into Options in one pass from left to right, stopping at the first
 * argument it cannot accept. Values for the run land in the caller's Options, while addresses, the
 * data folder and the pace go straight into the global settings table, so those given before a
 * refused argument are already stored. Fields are written just for options that occur, which is
 * why a caller that parses twice hands in a fresh Options each time. The clash between moderator
 * and bot host is checked after the loop, where argument order no longer matters.
 */
#include "app/CommandLine.h"

#include <cstdlib>
#include <string>

#include "engine/Settings.h"

namespace zv {

namespace {

// Accepts a whole decimal number from 0 to 2147483647 and leaves out untouched otherwise: "12"
// gives 12, while "", "12x" and "-3" are refused. The range is checked before the cast, so a
// larger long is not cut down to some other id.
bool ParseInt(const char* text, int& out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < 0 || v > 2147483647L) return false;
    out = static_cast<int>(v);
    return true;
}

} // namespace

bool CommandLine::Parse(int argc, const char* const* argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Advances the loop's own i, so the next round skips the value taken here. The value is
        // taken as it stands, even if it looks like another option.
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--fast") {
            o.fast = true;
        } else if (a == "--bot-host") {
            o.botHost = true;
        } else if (a == "--moderator") {
            o.moderator = true;
        } else if (a == "--play") {
            o.play = true;
        } else if (a == "--stats") {
            const char* v = value("--stats");
            if (!v) return false;
            o.statsFile = v;
        } else if (a == "--quit-after-results") {
            o.quitAfterResults = true;
        } else if (a == "--report-seconds") {
            const char* v = value("--report-seconds");
            if (!v) return false;
            char* end = nullptr;
            o.reportSeconds = std::strtod(v, &end);
            // The negated comparison also refuses NaN, which strtod reads from "nan" and which x <
            // 0 would let through.
            if (*end || !(o.reportSeconds >= 0) || o.reportSeconds > 3600) {
                error = "--report-seconds needs a number of seconds";
                return false;
            }
        } else if (a == "--data") {
            const char* v = value("--data");
            if (!v) return false;
            engine::Settings::Set("data-folder", v);
        } else if (a == "--backend") {
            const char* v = value("--backend");
            if (!v) return false;
            engine::Settings::Set("backend-url", v);
        } else if (a == "--roomserver") {
            const char* v = value("--roomserver");
            if (!v) return false;
            engine::Settings::Set("roomserver-address", v);
        } else if (a == "--pace") {
            const char* v = value("--pace");
            if (!v) return false;
            if (const std::string refusal = engine::Settings::Refusal("pace", v); !refusal.empty()) {
                error = "--pace: " + refusal;
                return false;
            }
            engine::Settings::Set("pace", v);
        } else if (a == "--vehicle") {
            const char* v = value("--vehicle");
            if (!v || !ParseInt(v, o.botVehicle)) {
                // A missing value has already filled error through value(), and that more exact
                // reason is kept.
                if (error.empty()) error = "--vehicle needs a vehicle id";
                return false;
            }
            o.vehicleOption = true;
        } else if (a == "--seconds") {
            const char* v = value("--seconds");
            if (!v) return false;
            char* end = nullptr;
            o.seconds = std::strtod(v, &end);
            if (*end || !(o.seconds >= 0)) {
                error = "--seconds needs a number of seconds";
                return false;
            }
        } else if (a == "--log-level") {
            const char* v = value("--log-level");
            if (!v) return false;
            std::string l = v;
            if (l == "info") o.logLevel = 0;
            else if (l == "warning") o.logLevel = 1;
            else if (l == "error") o.logLevel = 2;
            else if (l == "none") o.logLevel = 3;
            else {
                error = "unknown log level '" + l + "'";
                return false;
            }
        } else if (a == "--input-script") {
            const char* v = value("--input-script");
            if (!v) return false;
            o.inputScript = v;
        } else if (a == "--set") {
            const char* v = value("--set");
            if (!v) return false;
            std::string kv = v;
            auto eq = kv.find('=');
            // Comes before the test for a missing '=': find then gives npos and substr returns the
            // whole text, so the bare name gets this refusal too.
            if (kv.substr(0, eq) == "bot-host-auth-values") {
                error = "bot-host-auth-values is a credential: give it in the environment as "
                        "ZELVANTOR_BOT_HOST_AUTH_VALUES, never on the command line";
                return false;
            }
            if (eq == std::string::npos) {
                error = "--set needs NAME=VALUE";
                return false;
            }
            // The same checks as the options that set these names, and the same refusal.
            if (const std::string refusal = engine::Settings::Refusal(kv.substr(0, eq), kv.substr(eq + 1)); !refusal.empty()) {
                error = "--set " + kv.substr(0, eq) + ": " + refusal;
                return false;
            }
            engine::Settings::Set(kv.substr(0, eq), kv.substr(eq + 1));
        } else if (i == 1 && ParseInt(argv[i], o.botVehicle)) {
            // A bare number is taken as the vehicle in first place only: "zelvantor 12 --fast"
            // picks vehicle 12, "zelvantor --fast 12" is refused as an unknown option. A first
            // argument of 0 selects the bot host as well.
            o.botHost = true;
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return false;
        }
    }
    // Must precede the moderator check, so that --vehicle 12 with --moderator is refused even
    // without --bot-host. --vehicle 0 does not turn the bot host on by itself.
    if (o.botVehicle != 0) o.botHost = true;
    if (o.moderator && o.botHost) {
        error = "--moderator starts the moderator's tool, not a bot host";
        return false;
    }
    return true;
}

} // namespace zv
