#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zv::platform {

// Stand-in for the phone's rewarded video advert service. No advert is ever played: the service
// answers each show at once with the result the test (or the desktop configuration) set, and
// records what it was asked.
class RewardedVideoAdsStandIn {
public:
    enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };
    using ResultCallback = std::function<void(ShowResult)>;

    static bool IsSupported();
    static void Initialize(const std::string& gameId, bool testMode);
    static bool IsInitialized();
    static const std::string& GameId();
    static bool TestMode();
    // Ready overall, and for one named placement; nothing is ready before initialisation.
    static bool IsReady();
    static bool IsReady(const std::string& placementId);
    static void Show(const std::string& placementId, ResultCallback done);

    // Test and configuration answers: supported, nothing ready, every show finished.
    static void SetSupported(bool supported);
    static void SetReady(bool ready);
    static void SetPlacementReady(const std::string& placementId, bool ready);
    static void SetShowResult(ShowResult result);

    // The placements shown, in order.
    static const std::vector<std::string>& Shown();
};

} // namespace zv::platform
