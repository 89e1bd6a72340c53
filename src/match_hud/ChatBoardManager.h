#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "menu/Panel.h"

namespace zv::engine {
class AudioSource;
class Text;
}

namespace zv {

// The match's chat board on the scene object "ChatBoard": the newest line on top, each line gone
// 5 s after it was written. It shows teammates' quick-chat commands and the local info lines
// (a vehicle joined or destroyed).
class ChatBoardManager : public Panel {
public:
    static constexpr const char* ObjectName = "ChatBoard";

    // Scene data: line 0 is the newest. maxLines follows its length before the first frame.
    std::vector<engine::Ref<engine::Text>> chatMessages;
    engine::Ref<engine::AudioSource> sound;
    int counterLine = 0;
    int maxLines = 0;
    int secondsToHide = 5;
    // RRGGBBAA of the command lines.
    std::string messageBasicColor = "ffffffff";

    // The registered board, else the one on "ChatBoard", kept.
    static ChatBoardManager* Instance();
    // The network component delivers quick-chat and base messages only once the board exists.
    static bool IsReady() { return Instance() != nullptr; }

    // Whether the board is shown (the chat is on).
    bool IsActive() const;
    // A command another player sent; the sender is the player whose vehicle carried the call.
    void AddRemoteChatMessage(int playerId, int msgInt);
    void AddLocalChatMessage(int playerId, int msgInt);
    void AddLocalInfoMessage(const std::string& message, const std::string& color, bool with_audio);
    void AddChatMessage(const std::string& message, const std::string& color, bool with_audio);
    void ClearMessagesOnBoard();
    // The text of a line, "" past the board's end.
    std::string LineText(int line) const;

    void Awake() override;
    void OnDestroy() override;

private:
    void ScrollLines();
    engine::Routine HideLine(float seconds);
};

} // namespace zv
