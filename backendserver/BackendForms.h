#pragma once

#include <optional>
#include <string>

namespace zv::backendserver {

// The request and reply forms the game and the room server speak with the backend, in one place
// for the local backend and for the tests' backend fixture.

// The room server's account check.
inline constexpr const char* kCheckEndpoint = "CheckAuthValues.php";

// The endpoint of a request path: the name after "/game1.3/", or after "/game1.3/devel/" (the
// test build's prefix, which sets `devel`); nothing for a path outside both.
std::optional<std::string> EndpointOf(const std::string& path, bool& devel);

// The account check's answer: "OK NICK" for a confirmed account, "REFUSED" otherwise.
std::string CheckReply(const std::optional<std::string>& confirmedNick);

} // namespace zv::backendserver
