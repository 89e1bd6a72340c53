#pragma once

#include <functional>

namespace zv::platform {

// Stand-in for the phone's social-network SDK: initialisation and app-activation reports are
// recorded for tests; nothing leaves the process.
class SocialNetworkStandIn {
public:
    static bool IsInitialized();
    static void Init(std::function<void()> onInitComplete);
    static void ActivateApp();
    static int ActivationCount();
};

} // namespace zv::platform
