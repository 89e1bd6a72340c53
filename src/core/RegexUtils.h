#pragma once

#include <optional>
#include <string>

namespace zv {

// Form checks of texts typed by players or received for them. Each pattern must match the whole
// text; a null or empty text is never valid.
class RegexUtils {
public:
    static bool IsValidEmail(const std::string& strIn);
    static bool IsValidNick(const std::string& strIn);
    static bool IsValidCapitalNick(const std::string& strIn);
    static bool IsValidPassword(const std::string& strIn);
    static bool IsValidClanName(const std::string& strIn);
    static bool IsValidClanTag(const std::string& strIn);
    static bool IsClanNick(const std::string& strIn);
    static bool IsValidChatMessage(const std::string& strIn);

    static bool IsValidEmail(const std::optional<std::string>& s) { return s && IsValidEmail(*s); }
    static bool IsValidNick(const std::optional<std::string>& s) { return s && IsValidNick(*s); }
    static bool IsValidCapitalNick(const std::optional<std::string>& s) { return s && IsValidCapitalNick(*s); }
    static bool IsValidPassword(const std::optional<std::string>& s) { return s && IsValidPassword(*s); }
    static bool IsValidClanName(const std::optional<std::string>& s) { return s && IsValidClanName(*s); }
    static bool IsValidClanTag(const std::optional<std::string>& s) { return s && IsValidClanTag(*s); }
    static bool IsClanNick(const std::optional<std::string>& s) { return s && IsClanNick(*s); }
    static bool IsValidChatMessage(const std::optional<std::string>& s) { return s && IsValidChatMessage(*s); }
};

} // namespace zv
