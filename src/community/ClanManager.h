#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chat/ChatMessage.h"
#include "community/ClanUser.h"
#include "engine/Component.h"

namespace zv {

// The player's clan in the menu. The clan lists, roles and clan chat come with the community
// screens; here is what the backend's replies hand over, recorded as received (oldest first).
class ClanManager : public engine::Component {
public:
    // The registered component, or none.
    static ClanManager* Instance();

    bool HasClan() const { return hasClan_; }
    void HasClan(bool value) { hasClan_ = value; }

    void Awake() override;
    void OnDestroy() override;

    // --- What leaving the clan asks; the clan screens complete them. ---
    // The player's own member record, once a clan list named the player.
    std::optional<ClanUser> MyUser;
    std::string ClanNameString;
    std::vector<ClanUser> Users;
    // Notifies the members allowed to see it; the inbox requests come with the clan screens.
    void SendNotificationAllClanUsersWithPrivileges(const std::string& code, const std::string& text,
                                                    const std::string& clanName);
    void RemoveLocalUser(const std::string& nick);
    // The member text without the player's own entry.
    std::string GetAllUserStringWithoutMe() const;
    // Forgets the clan locally and reloads the tab.
    void LeftFromClan();

    std::string ClanShortcutString;
    // The clan tab's message text.
    std::string MessageContent;
    // For each member: nick, field separator, role id, record separator.
    std::string AllUserString;
    std::int32_t MAXPlayerInClan = 50;
    std::int32_t ClanMessageCount = 50;
    std::string ClanNameSeparator = "*#%#*";
    // No clan change is in flight, so the clan list may be fetched.
    bool CanRefresh = true;
    // The player has just accepted an invitation: the next clan list must show the clan still exists.
    bool WaitForClanExist = false;
    // The highest clan and war chat ids held; raised by the chat readers that come with the clan chat.
    std::int32_t lastClanMessage = 0;
    std::int32_t lastClanWarMessage = 0;

    // The member text of the clan lists: for each member the nick, "*#%#*", the role id and "*%&%*".
    std::string UsersString() const;
    // --- What the chat panel asks of the clan tab; the panes and buttons come with the clan tab. ---
    int LockSet = 0;
    void SetLock() { ++LockSet; }
    bool ClanPaneShown = false;
    void ShowCurrentPanel() { ClanPaneShown = true; }
    void HidePanels() { ClanPaneShown = false; }
    int ButtonsWithMyRoleSet = 0;
    int DefaultButtonsWithRoleSet = 0;
    void SetButtonsWithMyRole() { ++ButtonsWithMyRoleSet; }
    void SetDefaultButtonWithRole() { ++DefaultButtonsWithRoleSet; }

    std::vector<std::string> ClanLists;
    void SetClanList(const std::string& reply) { ClanLists.push_back(reply); }
    std::vector<std::string> ClanMessages;
    void GetMessagesFromBackend(const std::string& reply) { ClanMessages.push_back(reply); }
    std::vector<std::string> ClanWarMessages;
    void PasteNewClanWarMessagesFromBackend(const std::string& reply) { ClanWarMessages.push_back(reply); }
    std::vector<std::string> PastedClans;
    void PasteClans(const std::string& result) { PastedClans.push_back(result); }
    std::vector<std::string> CreateResults;
    void ShowResult(const std::string& reply) { CreateResults.push_back(reply); }
    int SetupCount = 0;
    void Setup() { ++SetupCount; }
    std::vector<std::string> AddedLocalUsers;
    void AddLocalUser(const std::string& nick) { AddedLocalUsers.push_back(nick); }
    // Lines of the no-clan message area as "<color=...>text</color>".
    std::vector<std::string> MessagesWithoutClan;
    void AddSystemMessagesWithoutClan(const std::string& text, const std::string& colour, int withBlinking,
                                      int blinkCount, float blinkDelay);
    int JoinsRepeated = 0;
    void JoinToClanCorrect() { ++JoinsRepeated; }
    std::vector<std::string> InvitationsSent;
    void SendCorrectClanInvitation(const std::string& nick) { InvitationsSent.push_back(nick); }
    struct ClanNotice {
        std::string code;
        std::string text;
        std::string clanName;
        bool operator==(const ClanNotice&) const = default;
    };
    std::vector<ClanNotice> NoticesWithoutPrivileges;
    void SendNotificationAllClanUsersWithoutPrivileges(const std::string& code, const std::string& text,
                                                       const std::string& clanName) {
        NoticesWithoutPrivileges.push_back({code, text, clanName});
    }
    // The clan's general and commanders, as the clan list names them.
    std::string GeneralNick;
    std::vector<std::string> CommanderNicks;
    // The clan chat's lines added at once by the player, oldest first.
    std::vector<ChatMessage> ClanChatLines;
    void AddClanMessage(const ChatMessage& message) { ClanChatLines.push_back(message); }
    // Fetch the clan and the war chat lines newer than the last held.
    void GetNewClanMessages();
    void GetNewClanWarMessages();

private:
    bool hasClan_ = false;
};

} // namespace zv
