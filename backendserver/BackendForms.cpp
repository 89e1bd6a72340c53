#include "backendserver/BackendForms.h"

#include <charconv>
#include <limits>

#include "core/RegexUtils.h"
#include "core/Utf16.h"
#include "profile/UserManager.h"

namespace zv::backendserver {

namespace {
const std::string kPrefix = "/game1.3/";
const std::string kDevelPrefix = "/game1.3/devel/";
// What joins the parts of a room member's packed name; a nick holding it would split there.
const std::string kPackedNameSeparator = ".%$%.";

bool IsControl(char16_t unit) { return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F); }
} // namespace

std::optional<std::string> EndpointOf(const std::string& path, bool& devel) {
    devel = path.rfind(kDevelPrefix, 0) == 0;
    if (devel) return path.substr(kDevelPrefix.size());
    if (path.rfind(kPrefix, 0) == 0) return path.substr(kPrefix.size());
    return std::nullopt;
}

std::string CheckReply(const std::optional<std::string>& storedNick) {
    return storedNick ? "OK " + *storedNick : "REFUSED";
}

NickFault NickFaultOf(const std::string& nick) {
    if (nick.empty()) return NickFault::Empty;
    const std::u16string units = Utf16::FromUtf8(nick);
    if (Utf16::ToUtf8(units) != nick) return NickFault::NotUtf8;
    for (char16_t unit : units)
        if (IsControl(unit)) return NickFault::ControlCharacter;
    if (nick.find(kPackedNameSeparator) != std::string::npos) return NickFault::PackedNameSeparator;
    // The clan-nick pattern is asked only where its answer changes the limit.
    const int length = Utf16::Length(nick);
    if (length > UserManager::MaxClanNickNameLength ||
        (length > UserManager::MaxNickNameLength && !RegexUtils::IsClanNick(nick)))
        return NickFault::TooLong;
    // The game's own nick rule trims blanks and cuts to that length: whatever else it changes is a
    // blank at an end. Only a space or a character beyond ASCII at an end can be one of its blanks.
    auto mayBeBlank = [](char c) { return c == ' ' || static_cast<unsigned char>(c) >= 0x80; };
    if ((mayBeBlank(nick.front()) || mayBeBlank(nick.back())) && UserManager::MakeNickNameValid(nick) != nick)
        return NickFault::BlankAtAnEnd;
    return NickFault::None;
}

std::optional<std::int64_t> WholeNumber(const std::string& text, std::int64_t min, std::int64_t max) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value < min || value > max) return std::nullopt;
    return value;
}

std::optional<int> WholeCount(const std::string& text) {
    auto value = WholeNumber(text, 0, std::numeric_limits<int>::max());
    if (!value) return std::nullopt;
    return static_cast<int>(*value);
}

} // namespace zv::backendserver
