/*
 * Handles the clan chat, the invitations and the notices sent to clan members. Answers from the
 * backend arrive as one text, which ReadChatRecords cuts into records for both the clan chat and
 * the war chat; clan lines are kept in messages and printed, war lines are handed to the battle
 * controller. The highest id seen in each chat is remembered as the point from which newer lines
 * are fetched. Invitations take two steps, a check by the backend and then the notice itself, and
 * the own role is tested in both.
 */
#include <limits>

#include "backend/BackEndManager.h"
#include "chat/ChatManager.h"
#include "chat/ChatPanelController.h"
#include "chat/NotificationController.h"
#include "chat/RequestController.h"
#include "chat/StaticIdentifiers.h"
#include "community/BrigadeBattlesController.h"
#include "community/ClanManager.h"
#include "community/UserInfo.h"
#include "community/UserList.h"
#include "core/HVDebug.h"
#include "core/RegexUtils.h"
#include "core/StringUtils.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/InputField.h"
#include "menu/MenuManager.h"
#include "netmatch/TeamPlay.h"
#include "platform/Preferences.h"

namespace zv {

namespace {
constexpr const char* kOrange = "#ff8000";
// The cap for the lines held and shown; the oldest go first.
constexpr std::size_t kMaxLines = 50;

std::string Trim(const std::string& s) { return StringUtils::Trim(s); }
std::string MyNick() { return Trim(platform::Preferences::GetString("pnkn", "")); }
void Say(const std::string& line) { RequestController::PasteSystemMessage(line, kOrange); }

// A whole decimal number that fits 32 bits; none otherwise.
std::optional<std::int32_t> WholeId(const std::string& text) {
    const std::string t = Trim(text);
    // The longest 32-bit value, "-2147483648", has 11 characters. The cap also keeps the sum below
    // far inside long long, so it cannot overflow.
    if (t.empty() || t.size() > 11) return std::nullopt;
    std::size_t at = t[0] == '-' || t[0] == '+' ? 1 : 0;
    // A sign alone is no number.
    if (at == t.size()) return std::nullopt;
    long long value = 0;
    for (; at < t.size(); ++at) {
        if (t[at] < '0' || t[at] > '9') return std::nullopt;
        value = value * 10 + (t[at] - '0');
    }
    if (t[0] == '-') value = -value;
    // Eleven characters can still exceed the range: "2147483647" passes, "2147483648" gives none.
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}
} // namespace

std::vector<ClanManager::ChatRecord> ClanManager::ReadChatRecords(const std::string& list, const std::string& separator,
                                                                  const std::string& fieldSeparator) {
    std::vector<ChatRecord> records;
    const std::vector<std::string> pieces = StringUtils::Split(list, separator);
    // The backend lists the newest record first.
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
        if (Trim(*it).empty()) continue;
        const std::vector<std::string> fields = StringUtils::Split(*it, fieldSeparator);
        // More than three fields means the field separator also stands inside one of them, so
        // nick, text and id can no longer be told apart.
        if (fields.size() > 3) {
            HVDebug::LogWarning("a clan chat record of " + std::to_string(fields.size()) + " fields is skipped");
            continue;
        }
        if (fields.size() < 2 || Trim(fields[0]).empty() || Trim(fields[1]).empty()) {
            HVDebug::LogWarning("a clan chat record without its nick or text is skipped");
            continue;
        }
        ChatRecord record{Trim(fields[0]), Trim(fields[1]), 0};
        // The id may be missing or unreadable without losing the line. It then counts as 0, which
        // cannot raise a cursor that starts at 0.
        std::optional<std::int32_t> id = fields.size() == 3 ? WholeId(fields[2]) : std::nullopt;
        if (id)
            record.id = *id;
        else
            HVDebug::LogError("a clan chat record's id is no whole 32-bit number and counts as 0");
        records.push_back(std::move(record));
    }
    return records;
}

void ClanManager::GetClanMessages() {
    // Counts the requests, including those made while there is no backend to send them.
    ++ClanMessagesAsked;
    if (BackEndManager* backend = BackEndManager::Instance()) backend->GetClanChatMessage();
}

void ClanManager::GetMessagesFromBackend(const std::string& reply) {
    ClanMessages.push_back(reply);
    if (!reply.empty()) {
        HVDebug::Log("Messages: " + reply);
        for (ChatRecord& record : ReadChatRecords(reply, MessageSeparator, NickSeparator)) {
            // Lines are added to those already held, not put in their place; PrintMessages below
            // trims the total.
            messages.emplace_back(record.nick, record.text);
            // Takes the highest id, not the last one read, so a record with id 0 or out of order
            // cannot move the cursor back.
            if (record.id > lastClanMessage) lastClanMessage = record.id;
        }
    }
    // Printed for an empty answer too, so the label matches the held lines.
    PrintMessages();
    const std::string result = Trim(TeamPlay::WarResult());
    if (!result.empty()) {
        RequestController::PasteSystemMessage(StringUtils::NeutralizeMarkup(result), "#ffff00ff");
        // Emptied once shown, so the next chat answer does not announce the same battle again.
        TeamPlay::WarResult("");
    }
}

void ClanManager::PasteNewClanWarMessagesFromBackend(const std::string& reply) {
    ClanWarMessages.push_back(reply);
    if (reply.empty()) return;
    HVDebug::Log("Messages: " + reply);
    BrigadeBattlesController* wars = BrigadeBattlesController::Instatce();
    // War lines go to the battle controller and not into messages. They have a cursor of their
    // own, since the two chats are fetched separately.
    for (const ChatRecord& record : ReadChatRecords(reply, MessageSeparator, NickSeparator)) {
        if (record.id > lastClanWarMessage) lastClanWarMessage = record.id;
        if (wars) wars->AddMessage(record.nick + NickSeparator + record.text);
    }
}

void ClanManager::AddClanMessage(const ChatMessage& message) {
    // Makes room before adding: with 50 lines held the oldest goes and the new one makes 50 again.
    if (messages.size() >= kMaxLines) messages.erase(messages.begin());
    messages.push_back(message);
    PrintMessages();
}

// Trims as well as prints, because GetMessagesFromBackend may add a whole batch at once.
void ClanManager::PrintMessages() {
    while (messages.size() > kMaxLines) messages.erase(messages.begin());
    if (engine::Text* content = MessageContent.Get()) content->SetText(ShownConversation(messages));
}

void ClanManager::SendClanMessage() {
    engine::InputField* input = EnterMessage.Get();
    const std::string text = input ? Trim(input->GetText()) : std::string();
    if (text.empty()) return;
    // Emptied before the text is checked, so a line shown only to its writer leaves the field as
    // well.
    if (input) input->SetText("");
    // A separator inside the text would split its record in the wrong place when the chat is read
    // back.
    if (!RegexUtils::IsValidChatMessage(text) || StaticIdentifiers::HoldsSeparator(text)) {
        // Only its writer sees a line the chat would not carry.
        AddClanMessage(ChatMessage(MyNick(), text));
        return;
    }
    // The line is not added to messages here, unlike the refused one above.
    if (RequestController* requests = RequestController::Instance()) requests->SendClanMessage(text);
}

void ClanManager::SendClanInvitation() {
    // Rebuilds AllUserString from Users, so the paste at the end works from the current members.
    SetUsersString();
    ChatPanelController* panel = ChatPanelController::Instatce();
    UserList* list = panel ? panel->GetActualListInActualPanel() : nullptr;
    UserInfo* row = list ? list->ActualUserItem() : nullptr;
    if (MyUser && MyUser->CanISendClanInvitation()) {
        // Counts the invited player in: with a maximum of 50, a clan of 49 may invite (49 + 1 =
        // 50) and a clan of 50 may not.
        if (static_cast<int>(Users.size()) + 1 > MAXPlayerInClan)
            Say("maximum number of operators per a Clan is " + std::to_string(MAXPlayerInClan));
        else if (row)
            if (BackEndManager* backend = BackEndManager::Instance())
                backend->CheckIfUserIsFreeForClan(Trim(row->UserName()), 2);
    } else {
        Say("you don´t have access rights for this operation");
        if (MenuManager* menu = MenuManager::Instance()) menu->PlayAudioNegative();
    }
    PasteUsers(AllUserString);
}

void ClanManager::SendCorrectClanInvitation(const std::string& nick) {
    // Kept before the role check, so the list also holds nicks whose invitation is then not sent.
    InvitationsSent.push_back(nick);
    // The answer of the check comes later: the role may have been lost meanwhile.
    if (!MyUser || !MyUser->CanISendClanInvitation()) {
        HVDebug::LogWarning("clan invitation to '" + nick + "' not sent: the own role may not invite");
        return;
    }
    Say("your request will be sent as a notification");
    // The notice names the clan as held at this moment, not when the button was pressed.
    if (NotificationController* inbox = NotificationController::Instance())
        inbox->SendNotification(Trim(nick), StaticIdentifiers::NotificationClanInvitation,
                                std::string(StaticIdentifiers::CLAN_MESSAGE1) + ClanNameString +
                                    StaticIdentifiers::CLAN_MESSAGE2);
}

void ClanManager::SendNotificationAllClanUsersWithPrivileges(const std::string& code, const std::string& text,
                                                             const std::string& clanName) {
    HVDebug::Log("SendNotificationAllClanUsersWithPrivileges " + code + " " + clanName + ": " + text);
    if (Trim(ClanNameString).empty()) {
        if (BackEndManager* backend = BackEndManager::Instance())
            backend->FindClanAndSendNotifications(Trim(clanName), Trim(code), Trim(text));
        return;
    }
    NotificationController* inbox = NotificationController::Instance();
    if (!inbox) return;
    // Runs over a copy, so the loop stays valid even if sending a notice leads to a change of
    // Users.
    for (const ClanUser& user : std::vector<ClanUser>(Users))
        if (user.CanISeeNotification()) inbox->SendNotification(Trim(user.UserNick()), Trim(code), Trim(text));
}

void ClanManager::SendNotificationAllClanUsersWithoutPrivileges(const std::string& code, const std::string& text,
                                                                const std::string& clanName) {
    NoticesWithoutPrivileges.push_back({code, text, clanName});
    const std::string mine = Trim(ClanNameString);
    // An empty clanName counts as the own clan. Only a different name, or having no clan, hands
    // the search for members to the backend.
    if (mine.empty() || (!Trim(clanName).empty() && Trim(clanName) != mine)) {
        if (BackEndManager* backend = BackEndManager::Instance())
            backend->FindClanAndSendNotifications(Trim(clanName), Trim(code), Trim(text));
        return;
    }
    NotificationController* inbox = NotificationController::Instance();
    if (!inbox) return;
    for (const ClanUser& user : std::vector<ClanUser>(Users))
        inbox->SendNotification(Trim(user.UserNick()), Trim(code), Trim(text));
}

void ClanManager::RejectUserRequest(const std::string& nick) {
    ChatManager* chat = ChatManager::Instance();
    // Without a ChatManager the player counts as offline and gets the stored notice instead of the
    // direct request.
    if (chat && chat->UserIsOnline(nick)) {
        if (RequestController* requests = RequestController::Instance()) requests->RejectUserClanRequest(Trim(nick));
        return;
    }
    Say("player is OFFLINE - your message will be sent as a notification");
    if (NotificationController* inbox = NotificationController::Instance())
        inbox->SendNotification(Trim(nick), StaticIdentifiers::NotificationNotAcceptClanInvitation,
                                "Clan " + ClanNameString + " did not accept your request to join");
    if (MenuManager* menu = MenuManager::Instance()) menu->PlayAudioNegative();
}

void ClanManager::AcceptClanInvitation(const std::string& clanName) {
    // The flag is set at once, before an answer confirms the membership; a later "no clan" answer
    // in SetClanList sets it back.
    HasClan(true);
    if (RequestController* requests = RequestController::Instance()) requests->AcceptClanInvitation(clanName);
}

void ClanManager::SendNotAcceptClanInvitation(const std::string& clanName) {
    if (RequestController* requests = RequestController::Instance()) requests->SendNotAcceptClanInvitation(clanName);
}

} // namespace zv
