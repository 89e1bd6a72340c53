#pragma once

#include <string>

#include "engine/Component.h"

namespace zv {

// The older team-play screen on the scene object "TeamPlay". Only the debug logger reaches it.
class ChatRoomScreen : public engine::Component {
public:
    // The registered screen, else the component on "TeamPlay" (cached), else none.
    static ChatRoomScreen* Instance();
    void Awake() override;
    void OnDestroy() override;
    void AddChatMessageToList(const std::string& /*line*/) {}
};

} // namespace zv
