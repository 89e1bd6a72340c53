#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zv::backendserver {

// The request and reply forms the game and the room server speak with the backend, in one place
// for the local backend and for the tests' backend fixture, and the rules every field from a
// request must pass before it reaches the store.

// The room server's account check.
inline constexpr const char* kCheckEndpoint = "CheckAuthValues.php";

// The endpoint of a request path: the name after "/game1.3/", or after "/game1.3/devel/" (the
// test build's prefix, which sets `devel`); nothing for a path outside both.
std::optional<std::string> EndpointOf(const std::string& path, bool& devel);

// The account check's answer: "OK NICK" for a confirmed account, "REFUSED" otherwise. The nick is
// the account's as the store holds it, byte for byte, since the room server admits that name.
std::string CheckReply(const std::optional<std::string>& storedNick);

// Why a nick cannot be an account's: the game shows, packs and compares nicks as they stand, so
// the backend keeps none that the game would trim, cut or split.
enum class NickFault {
    None,
    Empty,
    NotUtf8,
    BlankAtAnEnd,
    ControlCharacter,  // a line feed among them
    PackedNameSeparator,
    TooLong,  // in UTF-16 units: 12, or 17 for a nick carrying its clan tag
};
NickFault NickFaultOf(const std::string& nick);
inline bool UsableNick(const std::string& nick) { return NickFaultOf(nick) == NickFault::None; }

// A numeric field's value: only when the whole text is a decimal number (a leading '-' and no other
// sign, no blank, nothing after it) within [min, max].
std::optional<std::int64_t> WholeNumber(const std::string& text, std::int64_t min, std::int64_t max);
// A count of coins or of anything else the game keeps as a 32-bit int that is never below 0.
std::optional<int> WholeCount(const std::string& text);

} // namespace zv::backendserver
