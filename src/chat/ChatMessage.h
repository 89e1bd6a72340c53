#pragma once

#include <string>
#include <vector>

namespace zv {

// One line of any menu chat: the sender's login and the text, both trimmed. Lines made from a
// backend's or a peer's text are ordinary lines whatever their login; only the game's own
// diagnostics (SystemLine) are system lines, shown whole in yellow. A value: nothing in it
// changes after construction.
class ChatMessage {
public:
    // The login of the game's own diagnostic lines.
    static constexpr const char* SystemLogin = "System";

    // No login, no text; displays as nothing.
    ChatMessage() = default;
    // A whole line text: login, the login-content separator, text. A text that does not split into
    // exactly two pieces gives a line without login and content.
    explicit ChatMessage(const std::string& AllText);
    ChatMessage(const std::string& username, const std::string& txt);
    // A copy takes login, content and kind as they are.
    ChatMessage(const ChatMessage& cm) = default;
    ChatMessage& operator=(const ChatMessage& cm) = default;

    // A diagnostic line of the game itself, under the login "System".
    static ChatMessage SystemLine(const std::string& txt);

    const std::string& Login() const { return login; }
    const std::string& Content() const { return content; }
    bool IsSystemMessage() const { return is_system_message; }

    // The rich-text display of the line, ending in a line break: the login in its colour, " : " and
    // the text; a system line whole in yellow. Markup in the login or the text is neutralised first,
    // so no outside text restyles the chat. A line without login displays as the empty text.
    std::string GetMessage() const;
    // "#" + red, green, blue (from the first, middle and last character of the lower-cased login)
    // + "ff". The login must not be empty.
    static std::string GetColorByLogin(const std::string& login);
    // Two lower-case hexadecimal digits for one character: "80" for a up to "ff" for 9, "80" for
    // every character outside a to z and 0 to 9.
    static std::string GetColorByAlpha(char32_t character);
    // Adds the line as one row of the moderator's ban list; nothing without that list.
    void GetMessageForBanScene(int index) const;

    bool operator==(const ChatMessage&) const = default;

private:
    std::string login;
    std::string content;
    bool is_system_message = false;
};

// A conversation as the chat shows it: the newest line first, without the lines of players on the
// own blacklist.
std::string ShownConversation(const std::vector<ChatMessage>& oldestFirst);

} // namespace zv
