/*
 * Describes the app store a build belongs to and forms account ids for it. Instance creates the
 * store object through Create on first use and keeps it until an engine reset. Each subclass only
 * fills in the base fields in its constructor, and the shared methods then work from those fields.
 * An empty link means that the store does not offer the matching prompt.
 */
#include "core/Market.h"

#include "core/AppConstant.h"
#include "core/ConvertUtils.h"
#include "core/CryptUtils.h"
#include "core/StringUtils.h"
#include "engine/Application.h"
#include "engine/Engine.h"

namespace zv {

namespace {
// Store pages and item ids are fixed per build, like the package id.
constexpr const char* kGooglePlayAppLink = "market://details?id=";
constexpr const char* kGooglePlayWebDetails = "https://play.google.com/store/apps/details?id=";
constexpr const char* kAmazonDownloadPage = "https://www.amazon.com/gp/mas/dl/android?asin=";
constexpr const char* kAmazonItemId = "B0ZELVANTOR";
// The path itself ends in "id", so the item number is joined to it with no separator.
constexpr const char* kAppStorePage = "https://itunes.apple.com/app/id";
constexpr const char* kAppStoreItemId = "1000000000";
constexpr const char* kSamsungDetailPage = "https://apps.samsung.com/appquery/appDetail.as?appId=";
constexpr const char* kSamsungAppId = "com.zelvantor.game.samsung";
// Account ids are stored and sent in fields of this size in the editor.
constexpr int kEditorAccountIdLength = 40;

struct State {
    std::unique_ptr<Market> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

Market& Market::Instance() {
    if (!state.instance) state.instance = Create();
    return *state.instance;
}

// The single place that decides the store; the other subclasses take effect only if this returns
// one of them.
std::unique_ptr<Market> Market::Create() { return std::make_unique<Market_GooglePlay>(); }

int Market::IdToInt() const { return ConvertUtils::EnumToInt(Id); }

std::string Market::GetAccountId(const std::string& platformUserId) const {
    const std::string prefix = AccountIdPrefix.value_or("");
    // In the editor the user id stays readable but is shortened so that prefix and id together fit
    // the field: "g+" takes 2 characters and leaves 38 for the id.
    if (engine::Application::IsEditor())
        return prefix + StringUtils::FirstNchars(platformUserId,
                                                 kEditorAccountIdLength - static_cast<int>(prefix.size()));
    // XOR can yield bytes that are not printable, so Base64 turns them back into plain text. The
    // prefix stays outside the scrambling and remains readable. Changing the key or the order of
    // these steps would give existing users different account ids.
    return prefix + CryptUtils::EncodeToBase64(CryptUtils::XorCrypt(platformUserId, CryptUtils::ScrambleKey()));
}

Market_GooglePlay::Market_GooglePlay() {
    Id = MarketId::GooglePlay;
    AccountIdPrefix = "g+";
    // A market: link needs a store app to open it, so the editor gets the web page instead.
    UpdateAppUrl = std::string(engine::Application::IsEditor() ? kGooglePlayWebDetails : kGooglePlayAppLink) +
                   AppConstant::AppId;
    RateAppUrl = UpdateAppUrl;
}

Market_Amazon::Market_Amazon() {
    Id = MarketId::Amazon;
    AccountIdPrefix = "a+";
    UpdateAppUrl = std::string(kAmazonDownloadPage) + kAmazonItemId;
    RateAppUrl = UpdateAppUrl;
}

Market_iOS::Market_iOS() {
    Id = MarketId::iOS;
    AccountIdPrefix = "i+";
    UpdateAppUrl = std::string(kAppStorePage) + kAppStoreItemId;
    RateAppUrl = UpdateAppUrl;
}

Market_Samsung::Market_Samsung() {
    Id = MarketId::Samsung;
    AccountIdPrefix = "s+";
    UpdateAppUrl = std::string(kSamsungDetailPage) + kSamsungAppId;
    RateAppUrl = UpdateAppUrl;
}

// The cleared links make the update and rating checks answer false, and the absent prefix is
// treated as empty text in GetAccountId.
Market_Mobiroo::Market_Mobiroo() {
    Id = MarketId::Mobiroo;
    AccountIdPrefix.reset();
    UpdateAppUrl.clear();
    RateAppUrl.clear();
}

} // namespace zv
