// The social network's reply to the name request: any text either names the user exactly as the
// reply's "name" string says, or leaves the name empty.
#include "FuzzSupport.h"

#include <nlohmann/json.hpp>

#include "menu/FBUtils.h"
#include "platform/SocialNetworkStandIn.h"

using namespace zv;
using Social = platform::SocialNetworkStandIn;

namespace {
fuzz::FreshEngine* engineForRun = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engineForRun = new fuzz::FreshEngine();
    engine::Log::SetConsoleLevel(3);
    Social::SetLoginAnswer(true);
    Social::LogInWithPublishPermissions({"public_profile"}, {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text = fuzz::Text(data, size);
    Social::SetGraphAnswer({"", text, false});
    FBUtils fb;
    fb.GetFbName();
    std::string shown = fuzz::Printable(text);
    fuzz::Check(fb.result == text, "the raw reply is kept", shown);
    const nlohmann::json reply = nlohmann::json::parse(text, nullptr, false);
    const bool named = !reply.is_discarded() && reply.is_object() && reply.contains("name") && reply["name"].is_string();
    fuzz::Check(fb.fbname == (named ? reply["name"].get<std::string>() : std::string()),
                "the name is the reply's name string or nothing", shown);
    return 0;
}
