// zelvantor: the game client, headless. It starts in the first scene and runs its frame loop at
// 60 frames a second of game time, in real time or, with --fast, as fast as the machine allows.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "bots/MenuAiManager.h"
#include "content/Content.h"
#include "core/AppConstant.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/presentation/InputScript.h"
#include "platform/Preferences.h"

namespace {

using namespace zv;

struct Options {
    double seconds = -1;  // run forever
    bool fast = false;
    int logLevel = 0;
    bool help = false;
    bool botHost = false;
    int botVehicle = 0;
    std::string inputScript;
};

void PrintHelp() {
    std::printf(
        "usage: zelvantor [VEHICLE_ID] [options]\n"
        "  VEHICLE_ID              run as a bot host playing this vehicle id\n"
        "  --data DIR              data folder for the preferences file\n"
        "  --backend URL           base address of the game's backend\n"
        "  --roomserver HOST:PORT  address of the real-time room server\n"
        "  --vehicle ID            vehicle id for the bot host\n"
        "  --seconds N             run N seconds of game time, then quit\n"
        "  --fast                  run faster than real time\n"
        "  --log-level LEVEL       info, warning, error or none (default info)\n"
        "  --input-script FILE     inject the touches, keys and axes of FILE frame by frame\n"
        "  --set NAME=VALUE        set any entry of the settings table:\n%s",
        engine::Settings::HelpText().c_str());
}

bool ParseInt(const char* text, int& out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < 0 || v > 2147483647L) return false;
    out = static_cast<int>(v);
    return true;
}

// Command-line text is outside input: every malformed value is reported and refused.
bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "zelvantor: %s needs a value\n", name);
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--fast") {
            o.fast = true;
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
        } else if (a == "--vehicle") {
            const char* v = value("--vehicle");
            if (!v || !ParseInt(v, o.botVehicle)) {
                std::fprintf(stderr, "zelvantor: --vehicle needs a vehicle id\n");
                return false;
            }
        } else if (a == "--seconds") {
            const char* v = value("--seconds");
            if (!v) return false;
            char* end = nullptr;
            o.seconds = std::strtod(v, &end);
            if (*end || !(o.seconds >= 0)) {
                std::fprintf(stderr, "zelvantor: --seconds needs a number of seconds\n");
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
                std::fprintf(stderr, "zelvantor: unknown log level '%s'\n", v);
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
            if (eq == std::string::npos || !engine::Settings::Set(kv.substr(0, eq), kv.substr(eq + 1))) {
                std::fprintf(stderr, "zelvantor: --set needs NAME=VALUE with a known name\n");
                return false;
            }
        } else if (i == 1 && ParseInt(argv[i], o.botVehicle)) {
            o.botHost = true;
        } else {
            std::fprintf(stderr, "zelvantor: unknown option '%s' (see --help)\n", argv[i]);
            return false;
        }
    }
    if (o.botVehicle != 0) o.botHost = true;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // The clock is chosen before the engine exists: game time only, or the system's real time.
    bool fast = false;
    for (int i = 1; i < argc; ++i) fast = fast || std::strcmp(argv[i], "--fast") == 0;
    auto engine = std::make_unique<engine::Engine>(fast ? nullptr : std::make_unique<engine::SystemClock>());

    Options options;
    if (!ParseArgs(argc, argv, options)) return 2;
    if (options.help) {
        PrintHelp();
        return 0;
    }
    engine::Log::SetConsoleLevel(options.logLevel);
    if (!platform::Preferences::OpenFile(engine::Settings::Get("data-folder")))
        engine::Log::Warning("Preferences: running without a preferences file");
    content::RegisterAll();
    if (!options.inputScript.empty()) {
        auto script = engine::InputScript::LoadFile(options.inputScript);
        if (!script) return 2;
        script->Install();
    }
    if (options.botHost) {
        MenuAiManager::SelectedTankId(options.botVehicle);
        engine::Log::Info("Bot host with vehicle " + std::to_string(options.botVehicle));
    }
    engine::SceneManager::AddSceneLoaded([](engine::Scene& scene, engine::LoadSceneMode) {
        engine::Log::Info("Scene loaded: " + scene.Name());
    });
    engine::SceneManager::LoadScene(AppConstant::SceneObbLoader());

    const float dt = 1.0f / 60.0f;
    auto start = std::chrono::steady_clock::now();
    long frame = 0;
    while (!engine::Application::QuitRequested()) {
        if (options.seconds >= 0 && frame * static_cast<double>(dt) >= options.seconds) break;
        engine->RunFrame(dt);
        ++frame;
        if (!options.fast) std::this_thread::sleep_until(start + std::chrono::duration<double>(frame * dt));
    }
    engine->NotifyApplicationQuit();
    engine::Log::Info("zelvantor: stopped after " + std::to_string(frame) + " frames");
    engine.reset();
    return 0;
}
