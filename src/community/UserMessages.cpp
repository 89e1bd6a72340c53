/*
 * Keeps the lines of one private conversation, oldest first, in a list that can be shared.
 */
#include "community/UserMessages.h"

namespace zv {

UserMessages::UserMessages(const std::string& userName, int maximum, bool iSender, bool isAccepted)
    : user_name(userName), i_sender(iSender), max_messages_count(maximum),
      messages(std::make_shared<MessageList>()), accepted(isAccepted) {}

void UserMessages::AddMessage(const std::string& fullLine) {
    if (fullLine.empty()) return;
    // With a maximum of 3 and 3 lines held, the first is erased before the new one is added, so
    // the count stays 3.
    if (max_messages_count >= 1 && static_cast<int>(messages->size()) >= max_messages_count)
        messages->erase(messages->begin());
    messages->emplace_back(fullLine);
}

int UserMessages::GetMessagesCount() const { return static_cast<int>(messages->size()); }

void UserMessages::CopyFrom(std::shared_ptr<MessageList> list) {
    // Null is ignored because the other methods use the list unchecked.
    if (list) messages = std::move(list);
}

std::string UserMessages::GetMessageAsString() const {
    std::string text;
    for (const ChatMessage& line : *messages) text = line.GetMessage() + text;
    return text;
}

} // namespace zv
