// The war chat of the roster on the brigade battle tab.
#include "chat/ChatPanelController.h"
#include "chat/StaticIdentifiers.h"
#include "community/BrigadeBattlesController.h"
#include "community/UserListController.h"

namespace zv {

// An empty message is neither stored nor printed; another one is stored first, because
// PrintMessage builds its text from WarMessages.
void BrigadeBattlesController::AddMessage(const std::string& message) {
    if (message.empty()) return;
    WarMessages.emplace_back(message);
    PrintMessage();
}

std::string BrigadeBattlesController::GetMessages() {
    const std::size_t limit = static_cast<std::size_t>(StaticIdentifiers::MaxMessages);
    // Drops entries from the front so the newest stay: with a limit of 50 and 53 stored, the first
    // three go.
    if (WarMessages.size() > limit) WarMessages.erase(WarMessages.begin(), WarMessages.end() - static_cast<std::ptrdiff_t>(limit));
    return ShownConversation(WarMessages);
}

void BrigadeBattlesController::PrintMessage() {
    ChatPanelController* panel = ChatPanelController::Instatce();
    // While another chat is showing, the message just waits in WarMessages.
    if (!panel || panel->ActualChatType != ActualChatPanel::BrigadeBattle) return;
    if (UserListController* area = panel->GetActualChatPanel()) area->SetMessageContent(GetMessages());
}

} // namespace zv
