#include "platform/SocialNetworkStandIn.h"

#include "engine/Engine.h"

namespace zv::platform {

namespace {
struct State {
    bool initialized = false;
    int inits = 0;
    int activations = 0;
    SocialNetworkStandIn::VisibilityCallback onHideUnity;
    bool grant = true;
    std::string loginError;
    std::string userId = "10001";
    std::string tokenString = "stand-in-token";
    std::optional<SocialNetworkStandIn::AccessToken> token;
    SocialNetworkStandIn::GraphResult graphAnswer;
    std::vector<std::vector<std::string>> logins;
    std::vector<SocialNetworkStandIn::GraphRequest> graphRequests;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

bool SocialNetworkStandIn::IsInitialized() { return state.initialized; }

void SocialNetworkStandIn::Init(InitCallback onInitComplete, VisibilityCallback onHideUnity) {
    state.initialized = true;
    ++state.inits;
    state.onHideUnity = std::move(onHideUnity);
    if (onInitComplete) onInitComplete();
}

int SocialNetworkStandIn::InitCount() { return state.inits; }

void SocialNetworkStandIn::ActivateApp() { state.activations++; }
int SocialNetworkStandIn::ActivationCount() { return state.activations; }

bool SocialNetworkStandIn::IsLoggedIn() { return state.token.has_value(); }

void SocialNetworkStandIn::LogInWithPublishPermissions(const std::vector<std::string>& permissions, LoginCallback done) {
    state.logins.push_back(permissions);
    LoginResult result;
    if (!state.loginError.empty()) {
        result.error = state.loginError;
    } else if (state.grant) {
        state.token = AccessToken{state.userId, state.tokenString};
    } else {
        result.cancelled = true;
    }
    if (done) done(result);
}

std::optional<SocialNetworkStandIn::AccessToken> SocialNetworkStandIn::CurrentAccessToken() { return state.token; }

void SocialNetworkStandIn::LogOut() { state.token.reset(); }

void SocialNetworkStandIn::API(const std::string& query, HttpMethod method, GraphCallback done, GraphForm form) {
    state.graphRequests.push_back(GraphRequest{query, method, std::move(form)});
    GraphResult result = state.graphAnswer;
    if (!state.token && result.error.empty()) result.error = "An active access token must be used";
    if (done) done(result);
}

void SocialNetworkStandIn::SetLoginAnswer(bool grant, const std::string& error, const std::string& userId,
                                          const std::string& tokenString) {
    state.grant = grant;
    state.loginError = error;
    state.userId = userId;
    state.tokenString = tokenString;
}

void SocialNetworkStandIn::SetGraphAnswer(GraphResult answer) { state.graphAnswer = std::move(answer); }

void SocialNetworkStandIn::SetGameShown(bool shown) {
    if (state.onHideUnity) state.onHideUnity(shown);
}

const std::vector<std::vector<std::string>>& SocialNetworkStandIn::LoginRequests() { return state.logins; }

const std::vector<SocialNetworkStandIn::GraphRequest>& SocialNetworkStandIn::GraphRequests() { return state.graphRequests; }

} // namespace zv::platform
