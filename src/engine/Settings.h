#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zv::engine {

// The whole numbers a setting takes, both ends included.
struct SettingRange {
    long long low = 0;
    long long high = 0;
};

struct SettingDefinition {
    std::string name;
    std::string defaultValue;
    std::string help;
    std::optional<SettingRange> range = std::nullopt;
};

// The one table of tunables: addresses, regions, device facts, keys moved out of the code, timeouts.
// The command line and the tests read and write the same table; values return to their defaults
// with every new Engine.
class Settings {
public:
    static const std::vector<SettingDefinition>& Table();
    static bool Has(const std::string& name);
    static std::string Get(const std::string& name);
    static int GetInt(const std::string& name);
    static double GetDouble(const std::string& name);
    static bool GetBool(const std::string& name);
    // False (and a log line) for a name the table does not hold or a value outside its range.
    static bool Set(const std::string& name, const std::string& value);
    // Why Set would refuse the value, with the setting's range; empty when it would take it.
    static std::string Refusal(const std::string& name, const std::string& value);
    static void ResetAll();
    // Values read every frame, held parsed so no frame looks them up by name.
    static int ScreenWidth();
    static int ScreenHeight();
    static std::string HelpText();
};

} // namespace zv::engine
