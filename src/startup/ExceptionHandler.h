#pragma once

#include <string>

#include "engine/Log.h"

namespace zv {

// Installs, once per process and only in release builds, a hook on the engine's log that sees every
// error and exception entry.
class ExceptionHandler {
public:
    static void Setup();
    static void HandleException(const std::string& condition, const std::string& stackTrace, engine::LogType type);
    static std::string LoadedLevelName();
    static bool IsInstalled();
    // The crash context the hook gathered last (type, memory figures, system); kept, never sent.
    static std::string LastReport();
};

} // namespace zv
