#pragma once

#include <string>

namespace zv {

// The engine's system languages, numbered as the engine numbers them.
enum class SystemLanguage {
    Afrikaans = 0, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English,
    Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian,
    Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian,
    Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified,
    ChineseTraditional, Unknown
};

// The device's system language, kept from the moment the object was made.
class Locale {
public:
    static Locale& Instance();

    SystemLanguage UserLanguage() const { return userLanguage_; }
    void UserLanguage(SystemLanguage value) { userLanguage_ = value; }
    // Asked anew each time, not the stored field.
    static SystemLanguage GetSystemLanguage();
    bool IsRussianVoices() const;

    // The language's name as it travels in text ("English"); "Unknown" for a value out of range.
    static std::string Name(SystemLanguage language);
    // The language of a name; Unknown for a name that is none of them.
    static SystemLanguage FromName(const std::string& name);

private:
    SystemLanguage userLanguage_ = SystemLanguage::Unknown;
};

} // namespace zv
