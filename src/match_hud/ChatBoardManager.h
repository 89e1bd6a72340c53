#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

namespace zv {

// The in-match chat board. Its display comes with the HUD; here it keeps the local lines.
class ChatBoardManager : public engine::Component {
public:
    // The registered board, or none.
    static ChatBoardManager* Instance();

    struct Line {
        std::string message;
        std::string color;
        bool with_audio = false;
    };
    std::vector<Line> lines;

    // Adds a local line while the board is active.
    void AddLocalInfoMessage(const std::string& message, const std::string& color, bool with_audio);

    void Awake() override;
    void OnDestroy() override;

    // The board shows the other players' quick-chat lines once it exists.
    static bool IsReady() { return Instance() != nullptr; }
    struct RemoteLine {
        int playerId = 0;
        int msgInt = 0;
    };
    std::vector<RemoteLine> remoteLines;
    // A quick-chat code another player sent; its text comes with the chat board.
    void AddRemoteChatMessage(int playerId, int msgInt) { remoteLines.push_back({playerId, msgInt}); }
};

} // namespace zv
