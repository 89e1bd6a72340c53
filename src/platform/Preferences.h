#pragma once

#include <string>

namespace zv::platform {

// The persisted key-value preferences: one flat namespace of keys holding a text, a 32-bit integer
// or a float. Either an in-memory store (what every new Engine starts with) or one SQLite file
// "preferences.sqlite" in the data folder, opened by the program. A write is on disk when the call
// returns, and a crash never leaves a half-written value. Main thread only.
class Preferences {
public:
    static void SetString(const std::string& key, const std::string& value);
    // A missing key, or one holding another type, reads as the default.
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes are durable already; this folds the write-ahead log into the file.
    static void Save();

    // Drops the file (if one is open) and starts empty in memory.
    static void UseInMemory();
    // Opens (or creates) "preferences.sqlite" in `folder`. A file that cannot be read is logged,
    // renamed aside (never overwritten) and replaced by an empty one; when even that fails the
    // game goes on with empty in-memory preferences. True when a file backs the store afterwards.
    static bool OpenFile(const std::string& folder);
    // The folder of the "data-folder" setting.
    static bool OpenFile();
    static bool IsFileOpen();
    // Path of the open file, or "" in memory.
    static std::string FilePath();
};

} // namespace zv::platform
