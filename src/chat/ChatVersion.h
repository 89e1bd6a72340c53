#pragma once

#include <string>

#include "engine/Component.h"

namespace zv {

// A version button of the moderator tool: the network version its next connection uses, so the
// tool can watch the chat of a chosen game version.
class ChatVersion : public engine::Component {
public:
    std::string VersionCode;
    void OnClick();
};

} // namespace zv
