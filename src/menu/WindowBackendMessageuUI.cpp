/*
 * Holds one server notice in process-wide strings, which Setup fills before the window's Start
 * copies the text into its label. OK opens the link only if it passes the web address test and
 * logs it otherwise. Both buttons end by hiding the object and destroying this component.
 */
#include "menu/WindowBackendMessageuUI.h"

#include <cctype>

#include "core/HVDebug.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Graphic.h"

namespace zv {

namespace {
struct State {
    std::string clickUrl;
    std::string message;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}
} // namespace

// A missing url becomes empty, which makes OK skip the link; a missing info leaves the label
// empty.
void WindowBackendMessageuUI::Setup(const BackendMessageDto& message) {
    state.clickUrl = message.url.value_or("");
    state.message = message.info.value_or("");
}

const std::string& WindowBackendMessageuUI::ClickUrl() { return state.clickUrl; }
const std::string& WindowBackendMessageuUI::Message() { return state.message; }

bool WindowBackendMessageuUI::IsOpenableUrl(const std::string& url) {
    const bool web = StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "http://");
    if (!web) return false;
    // A space, control character or DEL anywhere rejects the address. As unsigned char, bytes
    // above 0x7f do not compare as negative and so pass.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

void WindowBackendMessageuUI::Start() {
    if (engine::Text* label = infoLabel.Get()) label->SetText(state.message);
}

void WindowBackendMessageuUI::OnClickOkButton() {
    if (!state.clickUrl.empty()) {
        if (IsOpenableUrl(state.clickUrl))
            engine::Application::OpenURL(state.clickUrl);
        else
            HVDebug::LogWarning("Server notice link not opened, not a web address:", state.clickUrl);
    }
    HideAndDestroy();
}

void WindowBackendMessageuUI::OnClickCloseButton() { HideAndDestroy(); }

void WindowBackendMessageuUI::HideAndDestroy() {
    GetGameObject().SetActive(false);
    engine::Destroy(this);
}

} // namespace zv
