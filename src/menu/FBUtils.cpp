/*
 * Requests the user's name from the social network and keeps both the raw reply and the parsed
 * name.
 */
#include "menu/FBUtils.h"

#include <nlohmann/json.hpp>

#include "core/HVDebug.h"
#include "platform/SocialNetworkStandIn.h"

namespace zv {

using Social = platform::SocialNetworkStandIn;

// The answer comes at once from the stand-in; the request's object outlives it.
void FBUtils::GetFbName() {
    Social::API("me?fields=name", Social::HttpMethod::GET,
                [this](const Social::GraphResult& reply) { UserCallBack(reply.rawResult); });
}

void FBUtils::UserCallBack(const std::string& rawResult) {
    result = rawResult;
    // With exceptions turned off, malformed text yields a discarded value instead of throwing.
    const nlohmann::json reply = nlohmann::json::parse(rawResult, nullptr, false);
    if (reply.is_discarded() || !reply.is_object()) {
        HVDebug::LogWarning("Graph name reply is not readable");
        return;
    }
    const auto name = reply.find("name");
    if (name == reply.end() || !name->is_string()) {
        HVDebug::LogWarning("Graph name reply has no name");
        return;
    }
    // Reached only for a string name; after a bad reply fbname keeps its previous value while
    // result already holds the new text.
    fbname = name->get<std::string>();
}

} // namespace zv
