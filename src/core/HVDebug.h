/*
 * Declares a static logger whose overloads pick the text form of the value by its type; apart from
 * LogRuntime, the writing methods stay silent unless IsActive holds.
 */
#pragma once

#include <string>

#include "engine/Math.h"

namespace zv {

// The game's logger: three levels, and overloads that append one value as  msg 'value'.
class HVDebug {
public:
    static void Log(const std::string& msg);
    static void Log(const std::string& msg, const std::string& value);
    // Needed beside the bool overload: a string literal converts to bool by a standard conversion,
    // which C++ prefers over building a std::string, so without this one Log("a", "b") would print
    // a truth value.
    static void Log(const std::string& msg, const char* value) { Log(msg, std::string(value)); }
    static void Log(const std::string& msg, int value);
    static void Log(const std::string& msg, float value);
    static void Log(const std::string& msg, bool value);
    static void Log(const std::string& msg, engine::Vector2 value);
    static void Log(const std::string& msg, engine::Vector3 value);
    static void LogWarning(const std::string& msg);
    static void LogWarning(const std::string& msg, const std::string& value);
    // Guards against the same choice of the bool overload as in Log.
    static void LogWarning(const std::string& msg, const char* value) { LogWarning(msg, std::string(value)); }
    static void LogWarning(const std::string& msg, bool value);
    static void LogWarning(const std::string& msg, int value);
    static void LogError(const std::string& msg);
    static void LogError(const std::string& msg, const std::string& value);
    static void LogError(const std::string& msg, const char* value) { LogError(msg, std::string(value)); }
    static void LogRuntime(const std::string& msg);

    static bool IsActive();
    static bool IsActiveRuntime();
};

} // namespace zv
