#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "platform/SocialNetworkStandIn.h"

namespace zv {

// A picture of the screen as shown, posted to the player's social page: the network is initialised
// and the app activated, the player logs in with publish rights, and after the frame the screen
// goes up as a JPEG. Each screen offering it keeps its own log texts and its own notice of success.
class PhotoShare {
public:
    using Social = platform::SocialNetworkStandIn;
    static constexpr const char* ScreenshotFileName = "Halvarine.jpg";

    struct Texts {
        std::string initialised;  // followed by whether the player is logged in
        std::string notLoggedIn;
        // Whether a login counts only with an access token, whose user id (never the token) is logged.
        bool logUserId = false;
    };

    // The routines run on `host`, and nothing answers once it is gone; `onPosted` follows a post without error.
    PhotoShare(engine::Component& host, Texts texts, std::function<void()> onPosted);

    void Share();

private:
    void OnInitialised();
    void OnLogin(const Social::LoginResult& result);
    // A member routine: clang's fuzzing build cannot compile a free coroutine here.
    engine::Routine TakeScreenshot();
    void OnPosted(const Social::GraphResult& result);
    // Runs `step` on this share while its host lives.
    template <class F>
    auto WhileHostLives(F step);

    engine::Component& host_;
    Texts texts_;
    std::function<void()> onPosted_;
};

} // namespace zv
