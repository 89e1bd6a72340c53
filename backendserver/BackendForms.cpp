#include "backendserver/BackendForms.h"

namespace zv::backendserver {

namespace {
const std::string kPrefix = "/game1.3/";
const std::string kDevelPrefix = "/game1.3/devel/";
} // namespace

std::optional<std::string> EndpointOf(const std::string& path, bool& devel) {
    devel = path.rfind(kDevelPrefix, 0) == 0;
    if (devel) return path.substr(kDevelPrefix.size());
    if (path.rfind(kPrefix, 0) == 0) return path.substr(kPrefix.size());
    return std::nullopt;
}

std::string CheckReply(const std::optional<std::string>& confirmedNick) {
    return confirmedNick ? "OK " + *confirmedNick : "REFUSED";
}

} // namespace zv::backendserver
