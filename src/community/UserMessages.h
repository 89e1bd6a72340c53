#pragma once

#include <memory>
#include <string>
#include <vector>

#include "chat/ChatMessage.h"

namespace zv {

// One private conversation with one partner: the partner's nick, the state of the request that
// opened it, an unread mark and the last lines. Held only by the collection of conversations; the
// holders switch the flags, the record checks no transition.
class UserMessages {
public:
    using MessageList = std::vector<ChatMessage>;

    // maximum: how many lines are held; 0 or less holds all.
    UserMessages(const std::string& userName, int maximum, bool iSender, bool accepted);

    const std::string& UserName() const { return user_name; }
    bool Accepted() const { return accepted; }
    bool ISender() const { return i_sender; }
    bool NewMessage() const { return new_message; }
    void NewMessage(bool value) { new_message = value; }
    bool Left() const { return left; }
    void Left(bool value) { left = value; }
    bool AcceptAfterLeft() const { return accept_after_left; }
    void AcceptAfterLeft(bool value) { accept_after_left = value; }
    void SetAsAccepted() { accepted = true; }
    void SetAsNotAccepted() { accepted = false; }
    void SetAsSender() { i_sender = true; }
    void SetAsNotSender() { i_sender = false; }

    // Appends one whole line text (login, the login-content separator, text); at the maximum the
    // oldest line goes first. An empty text adds nothing. The unread mark is the holder's.
    void AddMessage(const std::string& fullLine);
    int GetMessagesCount() const;
    // The record's own list, not a copy.
    MessageList& GetMessages() { return *messages; }
    const MessageList& GetMessages() const { return *messages; }
    // Takes the given list as its own: the list is shared with the giver, not copied.
    void CopyFrom(std::shared_ptr<MessageList> list);
    std::shared_ptr<MessageList> SharedMessages() const { return messages; }
    // The display of the conversation, newest line first.
    std::string GetMessageAsString() const;

private:
    std::string user_name;
    bool i_sender = false;
    bool left = false;
    bool accept_after_left = false;
    int max_messages_count = 0;
    std::shared_ptr<MessageList> messages;
    bool accepted = false;
    bool new_message = false;
};

// A bare partner entry of the user finder: the nick and whether a message from it arrived.
class UserMessage {
public:
    explicit UserMessage(const std::string& userName) : user_name(userName) {}

    const std::string& UserName() const { return user_name; }
    bool HasMessage() const { return Has_Message; }
    // Once set, never cleared.
    void ReqievedMessage() { Has_Message = true; }

private:
    std::string user_name;
    bool Has_Message = false;
};

} // namespace zv
