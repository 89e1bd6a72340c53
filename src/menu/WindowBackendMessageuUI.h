#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "menu/BackendMessage.h"

namespace zv::engine {
class Text;
}

namespace zv {

// The server notice: its text, and on OK its link.
class WindowBackendMessageuUI : public engine::Component {
public:
    engine::Ref<engine::Text> infoLabel;

    // The one pending notice of the process.
    static void Setup(const BackendMessageDto& message);
    static const std::string& ClickUrl();
    static const std::string& Message();
    // Only web links are opened: the notice comes from outside.
    static bool IsOpenableUrl(const std::string& url);

    void Start() override;
    void OnClickOkButton();
    void OnClickCloseButton();
    // The object stays, inactive, as the window manager's cached window.
    void HideAndDestroy();
};

} // namespace zv
