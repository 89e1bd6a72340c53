// The command line of `zelvantor`, one argument per line of the input: any arguments are refused
// with a reason or read into options a run can use.
#include "FuzzHarness.h"

#include <vector>

#include "app/CommandLine.h"
#include "engine/Settings.h"

using namespace zv;

ZV_FUZZ_QUIET_LOG()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text = fuzz::Text(data, size);
    std::vector<std::string> args{"zelvantor"};
    // The bound is `<=`, so an empty input still gives one empty argument and a closing newline
    // gives a last one: "a\n" becomes "a" and "". The program's name counts towards the 64, which
    // leaves at most 63 from the input.
    for (std::size_t start = 0; start <= text.size() && args.size() < 64;) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        args.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // These pointers reach into the strings of `args`, which must not grow or change from here on.
    // No null pointer ends the array, so the count passed along is its only bound.
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());

    CommandLine::Options options;
    std::string error;
    bool accepted = CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), options, error);
    std::string shown = fuzz::Printable(text);
    if (!accepted) {
        fuzz::Check(!error.empty(), "a refused command line says why", shown);
    } else {
        fuzz::Check(error.empty(), "an accepted command line reports no error", shown + ": " + error);
        fuzz::Check(options.seconds == -1 || options.seconds >= 0, "the run time is a number of seconds or unset",
                    shown);
        // Id 0 passes with or without a bot host; any higher id needs one.
        fuzz::Check(options.botVehicle >= 0 && (options.botHost || options.botVehicle == 0),
                    "a vehicle id given makes a bot host", shown);
        for (const auto& setting : engine::Settings::Table())
            fuzz::Check(engine::Settings::Refusal(setting.name, engine::Settings::Get(setting.name)).empty(),
                        "an accepted command line leaves every setting within its range", shown);
    }
    // Settings are static and outlive this call, so they are reset after a refused line too;
    // otherwise one input's values would carry into the next.
    engine::Settings::ResetAll();
    return 0;
}
