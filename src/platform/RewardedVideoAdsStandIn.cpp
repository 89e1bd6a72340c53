#include "platform/RewardedVideoAdsStandIn.h"

#include <set>

#include "engine/Engine.h"

namespace zv::platform {

namespace {
struct State {
    bool supported = true;
    bool initialized = false;
    std::string gameId;
    bool testMode = false;
    bool ready = false;
    std::set<std::string> readyPlacements;
    RewardedVideoAdsStandIn::ShowResult result = RewardedVideoAdsStandIn::ShowResult::Finished;
    std::vector<std::string> shown;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

bool RewardedVideoAdsStandIn::IsSupported() { return state.supported; }

void RewardedVideoAdsStandIn::Initialize(const std::string& gameId, bool testMode) {
    state.initialized = true;
    state.gameId = gameId;
    state.testMode = testMode;
}

bool RewardedVideoAdsStandIn::IsInitialized() { return state.initialized; }
const std::string& RewardedVideoAdsStandIn::GameId() { return state.gameId; }
bool RewardedVideoAdsStandIn::TestMode() { return state.testMode; }

bool RewardedVideoAdsStandIn::IsReady() { return state.initialized && state.ready; }

bool RewardedVideoAdsStandIn::IsReady(const std::string& placementId) {
    return IsReady() && state.readyPlacements.count(placementId) > 0;
}

void RewardedVideoAdsStandIn::Show(const std::string& placementId, ResultCallback done) {
    state.shown.push_back(placementId);
    if (done) done(IsReady(placementId) ? state.result : ShowResult::Failed);
}

void RewardedVideoAdsStandIn::SetSupported(bool supported) { state.supported = supported; }
void RewardedVideoAdsStandIn::SetReady(bool ready) { state.ready = ready; }

void RewardedVideoAdsStandIn::SetPlacementReady(const std::string& placementId, bool ready) {
    if (ready)
        state.readyPlacements.insert(placementId);
    else
        state.readyPlacements.erase(placementId);
}

void RewardedVideoAdsStandIn::SetShowResult(ShowResult result) { state.result = result; }

const std::vector<std::string>& RewardedVideoAdsStandIn::Shown() { return state.shown; }

} // namespace zv::platform
