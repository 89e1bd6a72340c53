#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chat/ChatMessage.h"
#include "engine/Component.h"

namespace zv {

// The public chat of the menu: the last lines everybody reads, fetched from the backend (the last
// 50, or only those above the highest id seen), kept to 50 and rendered newest first without the
// player's blacklisted senders. It is also where the player's own public line starts. On a
// tester's device in the moderator tool the lines become the tool's ban rows instead of text. A
// component of the menu scene object "CommCenter".
class PublicMessages : public engine::Component {
public:
    static constexpr const char* This_object_name = "CommCenter";

    // One record of the backend's public list, as read.
    struct Record {
        std::string login;
        std::string text;
        std::int32_t id = 0;
    };

    // The stored instance, else the component of "CommCenter" (stored from then on); none without it.
    static PublicMessages* Instance();
    void Awake() override;
    void OnDestroy() override;

    // Oldest first.
    std::vector<ChatMessage> messages;
    const std::string messages_separator = "*%&%*";
    const std::string login_separator = "*#%#*";
    // The highest backend message id seen; in memory only.
    std::int32_t lastMessageId = 0;

    // Appends a line, dropping the oldest at 50 (the oldest ban row in the moderator tool).
    void AddMessage(const ChatMessage& message);
    // The rendered buffer: newest first, a line break after each, blacklisted senders left out.
    // In the moderator tool the lines become ban rows and the text is empty.
    std::string GetMessages();
    // Moves every ban row down by its own height, closing the gap of a removed oldest row.
    void ResortBanMessages();
    // Newer lines when an id is held, else the last 50.
    void GetMessagesFromBackend();
    // The lines above lastMessageId; the last 50 while none is held. Rings that come while a fetch
    // is out ask for one more fetch after it, never one each.
    void GetNewMessagesFromBackend();
    // The backend's answer to a fetch has been handled, whatever it was.
    void FetchFinished();
    // Replaces the buffer with the reply's records.
    void PasteMessagesFromBackend(const std::string& _messages);
    // Adds the reply's records one by one.
    void PasteNewMessagesFromBackend(const std::string& _messages);
    // The player's typed line: checked, lower-cased and handed to the chat connection; a line the
    // chat cannot carry is shown to its writer only.
    void SendPublicMessage(const std::string& msg);
    void ResetLastMessageId() { lastMessageId = 0; }

    // The records of a public list in the order they are taken: from the last in the text to the
    // first. A record without login or text, or with more than three fields, is skipped; an id that
    // is missing or no whole number in 32 bits counts as 0. Each skip is logged.
    static std::vector<Record> ReadRecords(const std::string& list);

private:
    bool InModeratorTool() const;
    void DropOldestBanRow();
    void Fetch();
    void Take(const Record& record);
    bool fetchInFlight_ = false;
    bool fetchAgain_ = false;
};

} // namespace zv
