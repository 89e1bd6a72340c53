/*
 * Turns the engine's language name into a SystemLanguage and keeps one process-wide choice of
 * language. The first use of Instance reads the device language; later changes come through the
 * setter and last until an engine reset drops the object.
 */
#include "core/Locale.h"

#include <array>
#include <memory>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace zv {

namespace {
// The order must match SystemLanguage entry for entry, because Name and FromName cast between
// position and enum value: "English" is at 10 and "Unknown" at 42.
constexpr std::array<const char*, 43> kNames = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish",
    "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew", "Hungarian",
    "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian", "Norwegian", "Polish",
    "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian", "Spanish", "Swedish", "Thai",
    "Turkish", "Ukrainian", "Vietnamese", "ChineseSimplified", "ChineseTraditional", "Unknown"};

struct State {
    std::unique_ptr<Locale> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state.instance.reset(); }), true);
} // namespace

Locale& Locale::Instance() {
    if (!state.instance) {
        state.instance = std::make_unique<Locale>();
        state.instance->userLanguage_ = GetSystemLanguage();
    }
    return *state.instance;
}

SystemLanguage Locale::GetSystemLanguage() {
    const std::string name = engine::Application::SystemLanguage();
    SystemLanguage language = FromName(name);
    // A device that reports "Unknown" matches the last table entry and is no surprise, so only
    // names outside the table are logged.
    if (language == SystemLanguage::Unknown && name != "Unknown")
        engine::Log::Warning("Unknown system language \"" + name + "\"");
    return language;
}

// Belarusian users get the Russian voices too. The stored choice decides, not the current device
// language.
bool Locale::IsRussianVoices() const {
    return userLanguage_ == SystemLanguage::Russian || userLanguage_ == SystemLanguage::Belarusian;
}

std::string Locale::Name(SystemLanguage language) {
    const int index = static_cast<int>(language);
    // The index is compared as a signed number, so a negative enum value is caught before the cast
    // to size_t.
    if (index < 0 || index >= static_cast<int>(kNames.size())) return "Unknown";
    return kNames[static_cast<size_t>(index)];
}

SystemLanguage Locale::FromName(const std::string& name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<SystemLanguage>(i);
    return SystemLanguage::Unknown;
}

} // namespace zv
