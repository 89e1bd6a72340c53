// zelvantor: the game client, headless. It starts in the first scene and runs its frame loop at
// 60 frames a second of game time: in real time, at a fixed multiple of it (--pace, which the
// room server's time follows too) or, with --fast, as fast as the machine allows.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "app/PlayReport.h"
#include "content/Content.h"
#include "core/AppConstant.h"
#include "core/AppManager.h"
#include "core/GameObjectUtils.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/presentation/InputScript.h"
#include "engine/presentation/Selectable.h"
#include "menu/BottomPanelController.h"
#include "netmatch/GameNetwork.h"
#include "platform/Preferences.h"
#include "platform/realtime/RealtimeClient.h"

namespace {

using namespace zv;

void PrintHelp() {
    std::printf(
        "usage: zelvantor [VEHICLE_ID] [options]\n"
        "  VEHICLE_ID              run as a bot host playing this vehicle id\n"
        "  --bot-host              run as a bot host; the vehicle comes from VEHICLE_ID, --vehicle or the menu\n"
        "  --data DIR              data folder for the preferences file\n"
        "  --backend URL           base address of the game's backend\n"
        "  --roomserver HOST:PORT  address of the real-time room server\n"
        "  --vehicle ID            vehicle id for the bot host\n"
        "  --seconds N             run N seconds of game time, then quit\n"
        "  --fast                  run as fast as the machine allows (alone, without a room server)\n"
        "  --pace K                run K game seconds per real second; the room server takes the same\n"
        "  --log-level LEVEL       info, warning, error or none (default info)\n"
        "  --input-script FILE     inject the touches, keys and axes of FILE frame by frame\n"
        "  --play                  press the main menu's play button once the menu is up\n"
        "  --stats FILE            keep the run's figures in FILE: game and wall seconds, state items\n"
        "                          sent and received; rewritten six times a game second and at the end\n"
        "  --report-seconds N      print the match's progress every N game seconds, and the results\n"
        "  --quit-after-results    quit once the results are shown and the backend has answered\n"
        "  --set NAME=VALUE        set any entry of the settings table:\n%s",
        engine::Settings::HelpText().c_str());
}

// The play button as a tap reaches it, pressed once, at least half a second after the menu's bar
// exists. Before the sign-in has finished the button only waits for it, and the sign-in presses again.
class PlayPresser {
public:
    void Frame() {
        if (pressed_) return;
        BottomPanelController* bottom = engine::FindObjectOfType<BottomPanelController>();
        if (!bottom) {
            framesSeen_ = 0;
            return;
        }
        ++framesSeen_;
        // A player presses play once the menu has settled, the chat's join of the presence room
        // included, unless the chat never gets in.
        const bool chatSettled = AppManager::IsLoginComplete() || framesSeen_ >= kChatJoinWaitFrames;
        if (framesSeen_ < 30 || !chatSettled) return;
        engine::SceneObject* play = GameObjectUtils::GetChildByName(&bottom->GetTransform(), "btnPlay");
        engine::Button* button = play ? play->GetComponent<engine::Button>() : nullptr;
        if (button && button->Click()) {
            pressed_ = true;
            engine::Log::Info("zelvantor: pressed play");
        }
    }

private:
    static constexpr int kChatJoinWaitFrames = 900;
    bool pressed_ = false;
    int framesSeen_ = 0;
};

// One line, replaced whole, so that a reader never sees half of it.
void WriteRunStats(const std::string& path, double gameSeconds, double wallSeconds) {
    if (path.empty()) return;
    const platform::RealtimeStreamTotals totals = platform::RealtimeClient::StreamTotals();
    const std::string partial = path + ".partial";
    std::FILE* f = std::fopen(partial.c_str(), "w");
    if (!f) {
        static bool logged = false;
        if (!logged) engine::Log::Warning("zelvantor: cannot write the run figures to " + path);
        logged = true;
        return;
    }
    std::fprintf(f, "game-seconds %.3f wall-seconds %.3f state-items-sent %llu state-items-received %llu\n", gameSeconds,
                 wallSeconds, static_cast<unsigned long long>(totals.stateItemsSent),
                 static_cast<unsigned long long>(totals.stateItemsReceived));
    const bool written = std::fclose(f) == 0;
    if (!written || std::rename(partial.c_str(), path.c_str()) != 0) std::remove(partial.c_str());
}

constexpr const char* kBotHostAuthVariable = "ZELVANTOR_BOT_HOST_AUTH_VALUES";

// The bot host never signs in: it presents the values of its service account, which the room server
// admits without the account check. The values are a credential and never reach the log.
// They come from the environment, never from an argument that every local user can read, and leave
// it once read so that nothing this process starts inherits them.
bool ApplyBotHostAuthValues() {
    if (const char* fromEnvironment = std::getenv(kBotHostAuthVariable)) {
        engine::Settings::Set("bot-host-auth-values", fromEnvironment);
        unsetenv(kBotHostAuthVariable);
    }
    const std::string text = engine::Settings::Get("bot-host-auth-values");
    if (text.empty()) return true;
    platform::RealtimeAuthValues values;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        const std::string pair = text.substr(start, end - start);
        const std::size_t eq = pair.find('=');
        if (eq == std::string::npos || eq == 0) {
            engine::Log::Error("zelvantor: bot-host-auth-values needs KEY=VALUE pairs separated by commas");
            return false;
        }
        values.emplace_back(pair.substr(0, eq), pair.substr(eq + 1));
        start = end + 1;
    }
    GameNetwork::SetCustomAuthValues(values);
    engine::Log::Info("zelvantor: bot host presents " + std::to_string(values.size()) + " service account values");
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // The clock is chosen before the engine exists (game time only, or the system's time at the
    // pace), and the engine starts with fresh settings: the options are read once for the clock
    // and again for the run.
    CommandLine::Options options;
    std::string error;
    if (!CommandLine::Parse(argc, argv, options, error)) {
        std::fprintf(stderr, "zelvantor: %s\n", error.c_str());
        return 2;
    }
    const int pace = std::max(1, engine::Settings::GetInt("pace"));
    auto engine = std::make_unique<engine::Engine>(options.fast ? nullptr : std::make_unique<engine::SystemClock>(pace));
    options = {};
    CommandLine::Parse(argc, argv, options, error);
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
    // The bot-host menu reads its vehicle from argument 1, as a phone build started with one would
    // pass it; --vehicle ID stands in that place.
    std::vector<std::string> args(argv, argv + argc);
    if (options.vehicleOption && args.size() >= 2) args.insert(args.begin() + 1, std::to_string(options.botVehicle));
    engine::Application::SetCommandLineArgs(std::move(args));
    engine::SceneManager::AddSceneLoaded([](engine::Scene& scene, engine::LoadSceneMode) {
        engine::Log::Info("Scene loaded: " + scene.Name());
    });
    if (options.botHost && !ApplyBotHostAuthValues()) return 2;
    if (options.botHost) {
        engine::Log::Info("Bot host with argument 1 '" + engine::Application::CommandLineArgs()[1] + "'");
        engine::SceneManager::LoadScene(AppConstant::SceneMenuAI());
    } else {
        engine::SceneManager::LoadScene(AppConstant::SceneObbLoader());
    }

    const float dt = 1.0f / 60.0f;
    auto start = std::chrono::steady_clock::now();
    long frame = 0;
    PlayPresser presser;
    const bool reporting = options.reportSeconds > 0 || options.quitAfterResults;
    PlayReport report(options.reportSeconds, options.quitAfterResults);
    while (!engine::Application::QuitRequested()) {
        if (options.seconds >= 0 && frame * static_cast<double>(dt) >= options.seconds) break;
        engine->RunFrame(dt);
        if (options.play) presser.Frame();
        if (reporting) report.Frame();
        ++frame;
        if (frame % 10 == 0)
            WriteRunStats(options.statsFile, frame * static_cast<double>(dt),
                          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!options.fast) std::this_thread::sleep_until(start + std::chrono::duration<double>(frame * dt / pace));
    }
    WriteRunStats(options.statsFile, frame * static_cast<double>(dt),
                  std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    engine->NotifyApplicationQuit();
    engine::Log::Info("zelvantor: stopped after " + std::to_string(frame) + " frames");
    engine.reset();
    return 0;
}
