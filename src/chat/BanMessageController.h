#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/presentation/Graphic.h"

namespace zv {

// An older kind of public message row with a ban button of its own, which asks for confirmation.
class BanMessageController : public engine::Component {
public:
    engine::Ref<engine::Text> UserName;
    engine::Ref<engine::Text> Content;
    std::string UserNick;
    std::string UserContent;
    // The author's bare login.
    std::string OnlyLogin;

    void SetInfo(const std::string& nick, const std::string& login, const std::string& content);
    // Opens the confirm window for the author.
    void BanUser();
};

} // namespace zv
