#pragma once

#include <functional>
#include <string>

namespace zv::platform {

// Stand-in for the phone's platform games service (sign-in of the local player). Activation and
// the service's debug-log switch are recorded; authentication answers what a test configured.
class PlatformGamesServiceStandIn {
public:
    static void DebugLogEnabled(bool enabled);
    static bool DebugLogEnabled();
    static void Activate();
    static bool IsActivated();
    static int ActivationCount();

    // What the next authentication reports.
    static void SetAuthenticationResult(bool success, const std::string& userId, const std::string& userName);
    // Calls back at once with the configured result; a failed one leaves no local user.
    static void Authenticate(const std::function<void(bool success)>& onDone);
    static bool IsAuthenticated();
    static std::string LocalUserId();
    static std::string LocalUserName();
};

} // namespace zv::platform
