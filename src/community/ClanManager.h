#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chat/ChatMessage.h"
#include "community/ClanItem.h"
#include "community/ClanUser.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace zv::engine {
class InputField;
class Text;
} // namespace zv::engine

namespace zv {

// The clan side of the chat panel: whether the player is in a clan, the clan's name, tag and
// members with the player's own record, and either the clan pane or the create-clan panel.
class ClanManager : public engine::Component {
public:
    static constexpr const char* ThisObjectName = "CommCenter";
    // The cached component; else the one on "CommCenter", or none (logged).
    static ClanManager* Instance();

    std::string ClanNameSeparator = "*#%#*";
    std::string ClanShortcutSeparator = "*%&%*";
    std::string NickSeparator = "*#%#*";
    std::string UserSeparator = "*%&%*";
    std::string MessageSeparator = "*%&%*";
    std::int32_t MAXCommanderCount = 5;
    std::int32_t MAXRecruitCount = 3;
    std::int32_t MAXGeneralCount = 1;
    std::int32_t MAXPlayerInClan = 50;
    std::string ClanNameString;
    std::string ClanShortcutString;
    std::string GeneralNick;
    std::vector<std::string> CommanderNicks;
    std::int32_t ClanMessageCount = 50;

    // Scene data.
    engine::Ref<engine::Text> ClanNameText;
    engine::Ref<engine::Text> ClanMemberCount;
    engine::Ref<engine::SceneObject> LockCreateClan;
    engine::Ref<engine::SceneObject> ClanStar;
    engine::Ref<engine::SceneObject> ClanPane;
    engine::Ref<engine::SceneObject> CreateClanPanel;
    engine::Ref<engine::SceneObject> ButtonCreateClan;
    engine::Ref<engine::SceneObject> ClanSearcher;
    engine::Ref<engine::InputField> FindClanInput;
    engine::Ref<engine::InputField> EnterMessage;
    engine::Ref<engine::InputField> UserSearcher;
    engine::Ref<engine::Text> MessageContent;
    engine::Ref<engine::Text> PriceLabel;
    engine::Ref<engine::Text> MessageContentWithoutClan;
    engine::Ref<engine::SceneObject> ClanItemTemplate;
    engine::Ref<engine::InputField> ClanName;
    engine::Ref<engine::InputField> ClanShortcut;
    engine::Ref<engine::SceneObject> ButtonRemove, ButtonSetAsCommander, ButtonSetAsRecruiter, ButtonSetAsTanker,
        ButtonPrivate, ButtonPlatoon, ButtonLeaveBrigade, ButtonSetAsGeneral, ButtonDismissClan,
        ButtonDismissClanInClanList, ButtonDeclareBattle, ButtonDeclareBattleInClanList;
    std::vector<engine::Ref<engine::SceneObject>> Buttons;
    engine::Ref<ClanItem> ActualClanItem;

    // The member records last read by PasteUsers, each closed by "*%&%*".
    std::string UsersString;
    // The clan member list of the current members.
    std::string AllUserString;
    bool ClanStarValue = false;
    std::vector<ClanUser> Users;
    std::optional<ClanUser> MyUser;
    std::vector<ChatMessage> messages;
    bool first_load = true;
    std::int32_t CoinCount = 1000000;
    engine::Ref<engine::Text> InfoText;
    std::int32_t lastClanMessage = 0;
    std::int32_t lastClanWarMessage = 0;
    bool ClanWasCreated = false;
    // Set while a just-joined clan is awaited; the backend client reads it.
    bool WaitForClanExist = false;
    // Cleared by the backend client while a clan change is in flight.
    bool CanRefresh = true;
    std::vector<engine::Ref<engine::SceneObject>> clanObjects;
    float MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
    int blinking_iterator = 0;
    int battle_to_unlock = 0;

    bool HasClan() const;
    void HasClan(bool value);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Setup();
    void SetClanList(const std::string& answer);
    void SetClanInfo(const std::string& clanName, const std::string& clanTag, bool star);
    void SetShortcutClan(const std::string& tag);
    void SetButtonVisibility();
    void ShowCurrentPanel();
    void HidePanels();
    void SetLock();
    void ShowLockInfo();
    void PasteUsers(const std::string& list);
    void SetUsersString();
    void AddLocalUser(const std::string& nick);
    void RemoveLocalUser(const std::string& nick);
    void SetLocalUserRole(const std::string& nick, int role);
    // The member list without the player's own record; AllUserString stays as it is.
    std::string GetAllUserStringWithoutMe() const;
    // Forgets the clan locally and reloads the tab.
    void LeftFromClan();
    void AddSystemMessagesWithoutClan(const std::string& message, const std::string& colour, bool blink,
                                      int blinkCount, float blinkDelay);
    engine::Routine PostBlinking(float delay, int count);
    engine::Routine PostShowCongratulationsMessage();
    void ShowInfoText(const std::string& message, int size);
    // Destroys every search row.
    void DestroySearchRows();

    // --- The clan chat, invitations and notices. ---
    // Notices for members: with privileges the General and Recruiters of the own clan; without,
    // every member. For another clan, or without one, the backend finds the clan's members.
    void SendNotificationAllClanUsersWithPrivileges(const std::string& code, const std::string& text,
                                                    const std::string& clanName);
    struct ClanNotice {
        std::string code;
        std::string text;
        std::string clanName;
        bool operator==(const ClanNotice&) const = default;
    };
    // The notices without privileges asked for, oldest first.
    std::vector<ClanNotice> NoticesWithoutPrivileges;
    void SendNotificationAllClanUsersWithoutPrivileges(const std::string& code, const std::string& text,
                                                       const std::string& clanName);
    int ClanMessagesAsked = 0;
    // The latest lines of the clan chat.
    void GetClanMessages();
    // The backend's clan chat and war chat records, each handed in kept oldest first.
    std::vector<std::string> ClanMessages;
    void GetMessagesFromBackend(const std::string& reply);
    std::vector<std::string> ClanWarMessages;
    void PasteNewClanWarMessagesFromBackend(const std::string& reply);
    // One record of a clan or war chat answer: nick, separator, text, separator, id.
    struct ChatRecord {
        std::string nick;
        std::string text;
        std::int32_t id = 0;
    };
    // The readable records of an answer, newest last; what cannot be read is logged and skipped.
    static std::vector<ChatRecord> ReadChatRecords(const std::string& list, const std::string& separator,
                                                   const std::string& fieldSeparator);
    void AddClanMessage(const ChatMessage& message);
    void PrintMessages();
    // The send button: a text the chat would not carry is shown only to its writer.
    void SendClanMessage();
    bool IsReadClanWarMessage() const { return lastClanWarMessage != 0; }
    // The invite button, for the player selected in the pane's list.
    void SendClanInvitation();
    std::vector<std::string> InvitationsSent;
    void SendCorrectClanInvitation(const std::string& nick);
    void RejectUserRequest(const std::string& nick);
    void AcceptClanInvitation(const std::string& clanName);
    void SendNotAcceptClanInvitation(const std::string& clanName);
    // --- Creation, search and join. The answers handed in are also kept, oldest first. ---
    // The create button: the form's checks, then the coins and the lock, then the backend.
    void CreateClan();
    std::vector<std::string> CreateResults;
    void ShowResult(const std::string& reply);
    // The search button.
    void FindClan();
    std::vector<std::string> PastedClans;
    // One row per readable found clan, a clan named twice once; skipped pieces keep their place.
    void PasteClans(const std::string& result);
    void SetToOverSize(const std::string& result);
    void ResetSize();
    // The join button: the backend first says whether the player may join.
    void JoinToClan();
    void SelectSearcher();
    // Accepting a join request: the backend checks the applicant is in no clan before the answer.
    void AcceptUserRequest(const std::string& nick);
    int JoinsRepeated = 0;
    // The player may join: the selected row's clan is asked.
    void JoinToClanCorrect();
    // Notices for the General and Recruiters, shown only while the chat panel is open.
    void ShowNotAcceptClanInvitation(const std::string& nick);
    void ShowAcceptClanInvitation(const std::string& nick);
    void ShowUserLeaveFromClan(const std::string& nick);
    // Fetch the clan and the war chat lines newer than the last held.
    void GetNewClanMessages();
    void GetNewClanWarMessages();

    // --- Administration. Every action re-checks the own record's role when it runs, whatever
    // buttons happen to be shown. ---
    // The action buttons for the selected member row, and for none.
    void SetButtonsWithMyRole();
    void SetDefaultButtonWithRole();
    void SetUserSoldier();
    void SetUserRecruit();
    void SetUserCommander();
    // Hands the General role to the selected member; the player becomes a Soldier.
    void SetAsGeneral();
    void SendExclusionFromClan();
    // The leave and the dismiss questions; their confirmations act.
    void SendILeaveFromClan();
    void DismissClan();
    // The declare buttons: the brigade battle tab's opponent search.
    void OnClickDeclareBattle();

private:
    bool ClanPanelActive() const;
    void ChangeSelectedRole(int role, bool (ClanUser::*allowed)(int) const, int limit, const char* limitLine);
    void ClearClan();
};

} // namespace zv
