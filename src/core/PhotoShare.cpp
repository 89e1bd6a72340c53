/*
 * Runs a screenshot post as a chain of callbacks, each step starting the next. Share initialises
 * the network, OnInitialised asks for a login, OnLogin starts the capture routine, and OnPosted
 * receives the answer to the upload. A login error or a missing login ends the chain with a log
 * line and no call to onPosted_.
 */
#include "core/PhotoShare.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/presentation/Texture.h"

namespace zv {

PhotoShare::PhotoShare(engine::Component& host, Texts texts, std::function<void()> onPosted)
    : host_(host), texts_(std::move(texts)), onPosted_(std::move(onPosted)) {}

// Turns a member function into a callback that takes whatever arguments the network passes. The
// host is tested when the callback fires, before the share is touched, so a late answer after the
// host is gone does nothing.
template <class F>
auto PhotoShare::WhileHostLives(F step) {
    // The share lives inside its host: a live host means a live share.
    return [host = engine::Ref<engine::Component>(&host_), share = this, step](auto&&... args) {
        if (host) (share->*step)(std::forward<decltype(args)>(args)...);
    };
}

void PhotoShare::Share() {
    Social::Init(WhileHostLives(&PhotoShare::OnInitialised),
                 [](bool shown) { engine::Log::Info(std::string("Is game showing? ") + (shown ? "True" : "False")); });
}

void PhotoShare::OnInitialised() {
    engine::Log::Info(texts_.initialised + (Social::IsLoggedIn() ? "True" : "False"));
    Social::ActivateApp();
    Social::LogInWithPublishPermissions({"publish_actions", "public_profile"}, WhileHostLives(&PhotoShare::OnLogin));
}

void PhotoShare::OnLogin(const Social::LoginResult& result) {
    if (!result.error.empty()) {
        engine::Log::Info("TakeScreenshot Login Error: " + result.error);
        return;
    }
    const std::optional<Social::AccessToken> token = Social::CurrentAccessToken();
    // A missing token stops the share only when logUserId is set. That same condition makes the
    // dereference of the token below valid, so the two must change together.
    if (!Social::IsLoggedIn() || (texts_.logUserId && !token)) {
        engine::Log::Info(texts_.notLoggedIn);
        return;
    }
    if (texts_.logUserId) engine::Log::Info("TakeScreenshot user id: " + token->userId);
    host_.StartRoutine(TakeScreenshot());
}

// After the frame is done, so that the picture is the screen as shown.
engine::Routine PhotoShare::TakeScreenshot() {
    // The size is read after this wait, so texture and rectangle match the screen at the moment of
    // capture.
    co_await engine::WaitEndOfFrame();
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    engine::Texture screen("Screenshot", width, height);
    screen.ReadPixels(engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), 0, 0);
    std::vector<std::uint8_t> jpeg = screen.EncodeToJPG();
    Social::GraphForm form;
    // The image bytes are moved into the form and the form into the request, so neither can be
    // used here afterwards.
    form.AddBinaryData("image", std::move(jpeg), ScreenshotFileName);
    Social::API("me/photos", Social::HttpMethod::POST, WhileHostLives(&PhotoShare::OnPosted), std::move(form));
}

void PhotoShare::OnPosted(const Social::GraphResult& result) {
    // The notice depends on the error text alone and comes before the response is logged. What the
    // response held is logged whether or not there was an error.
    if (result.error.empty()) {
        if (onPosted_) onPosted_();
    } else {
        engine::Log::Info("Error Response:\n" + result.error);
    }
    if (!result.rawResult.empty())
        engine::Log::Info("Success Response:\n" + result.rawResult);
    else if (result.hasTexture)
        engine::Log::Info("Success Response: texture\n");
    else
        engine::Log::Info("Empty Response\n");
}

} // namespace zv
