#pragma once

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
};

} // namespace zv
