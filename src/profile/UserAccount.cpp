/*
 * Holds the process-wide account object, which Instance creates on first use and an engine reset
 * destroys together with its subscriptions. A guest sign-in fills in the identity first and then
 * runs the subscribed callbacks synchronously, in the order they subscribed.
 */
#include "profile/UserAccount.h"

#include <memory>

#include "core/AppConstant.h"
#include "core/AppManager.h"
#include "core/CryptUtils.h"
#include "core/HVDebug.h"
#include "core/SystemUtils.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/PlatformGamesServiceStandIn.h"

namespace zv {

namespace {
struct State {
    std::unique_ptr<UserAccount> instance;
};
State state;
// The comma expression registers the hook during static initialization. A reference from Instance
// must not be kept across a reset, since the object behind it is gone.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

UserAccount& UserAccount::Instance() {
    if (!state.instance) state.instance = std::make_unique<UserAccount>();
    return *state.instance;
}

std::string UserAccount::AccountId() const {
    if (accountId.empty()) HVDebug::LogError("AccountId is null. You must sign in first.");
    return accountId;
}

// Compares as text, so the number must match one of the two constants exactly as std::to_string
// writes it.
bool UserAccount::IsLastNetVersion() const {
    const std::string version = std::to_string(lastNetVersion);
    return version == AppConstant::VersionNetWW2 || version == AppConstant::VersionNetModerna;
}

void UserAccount::Setup() {
    if (isSetuped) {
        engine::Log::Info("Already setuped.");
        return;
    }
    if (AppManager::IsDebug()) platform::PlatformGamesServiceStandIn::DebugLogEnabled(true);
    platform::PlatformGamesServiceStandIn::Activate();
    isSetuped = true;
}

void UserAccount::SignInAsGuest() {
    AppManager::IsFirstStartEver(false);
    IsLogin(true);
    // The id must be set before Fire, so that a callback asking for AccountId already gets it.
    accountId = SystemUtils::GetDeviceUniqueId();
    IsSignedInWithGoogle = false;
    Fire(signInSucceededEvent);
    HVDebug::Log("SignedIn As Guest Id=" + accountId);
}

int UserAccount::SubscribeSignInSucceeded(Callback callback) {
    signInSucceededEvent.emplace_back(nextSubscriptionId, std::move(callback));
    // Both subscription lists draw from this counter, so an id belongs to one list and removes
    // nothing from the other.
    return nextSubscriptionId++;
}

void UserAccount::UnsubscribeSignInSucceeded(int id) {
    std::erase_if(signInSucceededEvent, [id](const auto& s) { return s.first == id; });
}

int UserAccount::SubscribeSignInFailed(Callback callback) {
    signInFailedEvent.emplace_back(nextSubscriptionId, std::move(callback));
    return nextSubscriptionId++;
}

void UserAccount::UnsubscribeSignInFailed(int id) {
    std::erase_if(signInFailedEvent, [id](const auto& s) { return s.first == id; });
}

std::string UserAccount::IdCryptKey() { return CryptUtils::ScrambleKey(); }

void UserAccount::Fire(const Subscribers& subscribers) {
    // A subscriber may subscribe or unsubscribe while it is called; the copy keeps this walk intact.
    Subscribers copy = subscribers;
    // A callback unsubscribed during the walk still runs this time; one added waits for the next
    // Fire.
    for (auto& [id, callback] : copy)
        if (callback) callback();
}

} // namespace zv
