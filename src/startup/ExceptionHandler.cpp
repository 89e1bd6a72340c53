/*
 * Keeps a summary of the latest error or exception that was logged, with its fields separated by
 * bars. Setup registers HandleException as a log callback in released builds, and each matching
 * entry then overwrites the report that LastReport returns. The state is shared by the static
 * methods and cleared by an engine reset.
 */
#include "startup/ExceptionHandler.h"

#include "core/AppConstant.h"
#include "core/AppManager.h"
#include "core/MathUtils.h"
#include "core/SystemUtils.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "match/GameConfig.h"

namespace zv {

namespace {
struct State {
    bool installed = false;
    int callbackId = 0;
    std::string lastReport;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

const char* TypeName(engine::LogType type) { return type == engine::LogType::Exception ? "Exception" : "Error"; }
} // namespace

void ExceptionHandler::Setup() {
    // A second registration would handle each log entry twice.
    if (state.installed) return;
    engine::Log::Info("ExceptionHandler is ready.");
    if (!SystemUtils::IsReleased()) return;
    state.installed = true;
    state.callbackId = engine::Application::AddLogCallback(&ExceptionHandler::HandleException);
}

bool ExceptionHandler::IsInstalled() { return state.installed; }
std::string ExceptionHandler::LastReport() { return state.lastReport; }

void ExceptionHandler::HandleException(const std::string& condition, const std::string& stackTrace,
                                       engine::LogType type) {
    if (type != engine::LogType::Error && type != engine::LogType::Exception) return;
    std::string os = engine::SystemInfo::OperatingSystem();
    // Keeps what stands before the first slash, so "Name 10 / Extra" gives "Name 10 "; without a
    // slash, find returns npos and substr keeps the whole text.
    os = os.substr(0, os.find('/'));
    state.lastReport = std::string(TypeName(type)) + "|" +
                       std::to_string(MathUtils::RoundToHundreds(engine::SystemInfo::SystemMemorySize())) + "|" +
                       std::to_string(MathUtils::RoundToHundreds(engine::SystemInfo::GraphicsMemorySize())) + "|" +
                       os + "|" + LoadedLevelName() + "|" + condition + "|" + stackTrace;
}

std::string ExceptionHandler::LoadedLevelName() {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    std::string name = active ? active->Name() : "";
    // The lobby can be the active scene while a match is on; the match's own scene name is
    // reported then, or empty text if none is set.
    if (name == AppConstant::SceneLobby() && AppManager::IsInGame()) return GameConfig::GameSceneName().value_or("");
    return name;
}

} // namespace zv
