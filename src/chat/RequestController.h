#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "community/ClanUser.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/presentation/Animator.h"

namespace zv {

// Turns the player's chat actions towards another player into chat signals and announces them
// with system lines in the chat panel. A component of the menu's scene object "CommCenter".
class RequestController : public engine::Component {
public:
    static constexpr const char* ThisObjectName = "CommCenter";
    // The colour of the chat's notices.
    static constexpr const char* SystemColour = "#ff8000";
    // Between the two nicks of a platoon signal.
    static constexpr const char* PlatoonSeparator = "*%&%*";

    // The stored instance, else the component of the scene object "CommCenter"; none without it.
    static RequestController* Instance();

    // Seconds after which a started indicator stops by itself.
    int IndicatorWaitingInSeconds = 30;
    // The tab marks of private, platoon and brigade-war events; each plays by its integer "State".
    engine::Ref<engine::Animator> PrivateIndicator;
    engine::Ref<engine::Animator> PlatoonIndicator;
    engine::Ref<engine::Animator> BrigadeWarIndicator;
    bool PrivateIndicatorIsPlaying = false;
    bool PlatoonIndicatorIsPlaying = false;
    bool BrigadeWarIndicatorIsPlaying = false;
    static constexpr const char* STATE_NAME = "State";
    static constexpr int PLAY = 1;
    static constexpr int STOP = 0;

    void Awake() override;
    void OnDestroy() override;

    // --- Requests towards another player. Each text starts with the own nick and rings its signal
    // when the target is in the presence room; each is also recorded here as "operation:nick",
    // oldest first, for the user lists that call them. ---
    std::vector<std::string> Requests;
    void SendPrivateRequest(const std::string& nick);
    void AcceptPrivateRequest(const std::string& nick);
    void SendPrivateDenied(const std::string& nick);
    void LeftFromPrivateChat(const std::string& nick);
    void SendPlatoonRequest(const std::string& nick);
    // Then the platoon shares the chat's room, and "you are now in platoon" shows 0.2 s later.
    void AcceptPlatoonRequest(const std::string& nick);
    void SendPlatoonDenied(const std::string& nick);
    void LeftFromPlatoonChat(const std::string& nick);
    // Declines the pending partner and resets the platoon; nothing without a partner.
    void SendNotAcceptPlatoon();
    void SendIWaitingForPlatoonAccept(const std::string& inviter);
    void SendIAmInPlatoon(const std::string& inviter);
    void SetReady();
    void SetNotReady();
    void SetNonCorrectVersion(const std::string& inviter);
    // Asks the former partner, after a platoon match, whom he plays with.
    void SendCheckPlatoon(const std::string& nick);
    // The answer: the asker, and the own team friend.
    void SendMyCheckPlatoon(const std::string& asker);
    void SendPrivateMessage(const std::string& target, const std::string& text);
    void SendPlatoonMessage(const std::string& text);
    void SendBattleBrigadeMessage(const std::string& text) { Requests.push_back("SendBattleBrigadeMessage:" + text); }
    // Tells every other member of the chat room that this player leaves the game.
    int LeftFromAppSent = 0;
    void SendILeftFromApp();
    // Tells the clan's members about a changed member list, and that the player left the clan.
    std::vector<std::string> SentRefreshClan;
    std::vector<std::string> SentILeaveFromClan;
    void SendRefreshClan(const std::string& members);
    // The answers to a clan's invitation; the membership change comes with the clan flows.
    // The player joins the inviting clan at the backend, its members present add him at once, and
    // its General and Recruiters get the notice.
    void AcceptClanInvitation(const std::string& clan);
    void SendNotAcceptClanInvitation(const std::string& clan);
    // The player's own line of the clan chat.
    void SendClanMessage(const std::string& text);
    void SendILeaveFromClan(const std::string& clanName);
    // Tells the excluded player, when present, that he is out of the player's clan.
    void SendExclusionFromClan(const std::string& nick);

    // Puts a system line on top of the current chat panel's message text; without a current panel
    // the line is dropped.
    static void PasteSystemMessage(const std::string& text, const std::string& colour);
    engine::Routine PostPasteSystemMessage(float delay);
    void DeleteSystemMessage(const std::string&) {}

    // --- The indicators: a play writes 1 and stops by itself IndicatorWaitingInSeconds later
    // unless stopped before; every play waits on its own, so the earliest decides. ---
    void PlayPrivateIndicator();
    void StopPrivateIndicator();
    void PlayPlatoonIndicator();
    void StopPlatoonIndicator();
    void PlayBrigadeWarIndicator();
    void StopBrigadeWarIndicator();
    engine::Routine StopPrivateIndicatorWithDelay();
    // A platoon invitation not taken up in time is declined; an accepted platoon only loses the mark.
    engine::Routine StopPlatoonIndicatorWithDelay();
    engine::Routine StopBrigadeWarIndicatorWithDelay();

    // --- Rows and panels of the requests. ---
    void SetAsHasPrivateRequest(const std::string& nick);
    void SetPrivateRequestInPrivatePanel(const std::string& nick);
    void SetPrivateRequestOutOfPrivatePanel(const std::string& nick);
    void SetAsHasPlatoonRequest(const std::string& nick);
    void SetPlatoonRequestInPlatoonPanel(const std::string& nick);
    void SetPlatoonRequestOutOfPlatoonPanel(const std::string& nick);
    void SetAsAcceptedPrivateRequest(const std::string& nick);
    void SetAsAcceptedPlatoonRequest(const std::string& nick);
    void SetAsAcceptedPlatoonRequestInPlatoon(const std::string& nick);
    void SetAsAcceptedPlatoonRequestOutPlatoon(const std::string& nick);
    void SetAsAcceptedPrivateRequestInPrivate(const std::string&) {}
    void SetAsAcceptedPrivateRequestOutPrivate(const std::string&) {}
    void DeleteLeftUserFromPrivate(const std::string& nick);
    // Ends the platoon or the pending request shown as the one row of the current list.
    void DeleteLeftUserFromPlatoon(const std::string& nick);
    void SetReadyInfo(const std::string& nick, const std::string& state);

    // --- What the backend's replies hand over, each recorded oldest first. ---
    // sender, separator, receiver, separator, text. A line for the player from a sender who is
    // not blacklisted is filed into the conversation, which a new sender's line opens as a request.
    std::vector<std::string> PrivateMessages;
    void RecievePrivateMessage(const std::string& text);
    // sender, platoon separator, receiver, platoon separator, the inviter's network version.
    std::vector<std::string> PlatoonRequests;
    void RecievePlatoonRequest(const std::string& text);
    // sender, private separator, receiver. A new sender's request opens a waiting conversation; a
    // repeated one from an accepted partner is answered at once.
    std::vector<std::string> PrivateRequests;
    void RecievePrivateRequest(const std::string& text);
    // The players whose join request the clan answered.
    std::vector<std::string> AcceptedClanRequests;
    std::vector<std::string> RejectedClanRequests;
    void AcceptUserClanRequest(const std::string& nick);
    void RejectUserClanRequest(const std::string& nick);
    // Brigade-war roster changes relayed through the server.
    std::vector<std::string> RosterAdditions;
    std::vector<std::string> RosterDeletions;
    // Announces the whole new roster to the clan's members present: an addition names the added
    // player, a removal sends the roster alone.
    void AddUserToBrigadeBattle(const std::string& nick, const std::string& roster);
    void DeleteUserFromBrigadeBattle(const std::string& roster);
    // The stored announcement and the player who stored it.
    void UserAddedToBrigadeBattle(const std::string& text, const std::string& fromUser);
    void UserDeletedFromBrigadeBattle(const std::string& text, const std::string& fromUser);
    // Tells the clan's members that the clan is dissolved.
    int DismissClanSent = 0;
    void SendDismissClan();

    // --- What other players' chat signals hand over, recorded oldest first as the operation and
    // its text before the operation's own checks. A platoon or conversation changes only for the
    // player it concerns: the invitee this client waits for, the platoon partner, the partner of
    // the conversation; anything else is dropped with a log line. ---
    struct Handed {
        std::string operation;
        std::string text;
        bool operator==(const Handed&) const = default;
    };
    std::vector<Handed> HandedSignals;
    void UserAcceptedPrivateRequest(const std::string& text);
    void UserLeftFromPrivateChat(const std::string& text);
    void AcceptPrivateDenied(const std::string& text);
    void UserWaitingForPlatoonAccept(const std::string& text);
    void UserIsBusyForPlatoon(const std::string& text);
    void UserNotAcceptPlatoon(const std::string& text);
    void RecieveNonCorrectVersion(const std::string& text);
    void UserAcceptedPlatoonRequest(const std::string& text);
    void UserLeftFromPlatoonChat(const std::string& text);
    void AcceptPlatoonDenied(const std::string& text);
    void AcceptCheckPlatoon(const std::string& text);
    void GetCheckPlatoon(const std::string& text);
    void UserSendReadyInfo(const std::string& text);
    // The clan signals. Each counts only from a stamped sender whose role in the loaded clan
    // allows the change it asks for; a refused one is dropped with a log line and changes nothing,
    // and where the clan is reloaded the backend's answer decides.
    void GetExclusionFromClan(const std::string& text, const std::string& sender);
    void GetNotAcceptClanInvitation(const std::string& text);
    void GetAcceptClanInvitation(const std::string& text, const std::string& sender);
    void GetUserLeaveFromClan(const std::string& text);
    // Half a second after its signal; only for a clan this client asked to join in this run.
    void GetClanAcceptUserRequest(const std::string& text, const std::string& sender);
    void GetClanInvitationDone(const std::string& text, const std::string& sender);
    void RefreshClanUsers(const std::string& text, const std::string& sender);
    void GetDismissClan(const std::string& sender);
    // A clan chat doorbell: the chat is fetched only for a member of the loaded clan.
    void GetClanChatDoorbell(const std::string& sender);
    // Whether the list may replace the loaded one when the member `sender` sends it; why not, else.
    static std::optional<std::string> RefusedClanListChange(const std::vector<ClanUser>& loaded,
                                                            const std::vector<ClanUser>& received,
                                                            const std::string& sender);
    // A join request to the named clan's General and Recruiters, read from the clan's member list
    // the request was made with; that list is kept for the clan's answer.
    void SendClanRequest(const std::string& clanName);
    // The clans asked to join in this run, each with its member list as the request read it.
    std::map<std::string, std::vector<ClanUser>> ClanJoinRequests;
    // The war side: a roster or an era check counts only from the General or a Commander of the
    // loaded clan; a roster answer also from the player who answers this client's readiness; an
    // era answer only from the entry's own player, for a check this client sent and waits for.
    void RefreshBrigadeWarList(const std::string& text, const std::string& sender);
    void GetCheckErasForBrigadeWar(const std::string& text, const std::string& sender);
    void GetAnswerErasForBrigadeWar(const std::string& text, const std::string& sender);
    void SendIAmReadyToBrigade();
    void SendCheckErasForBrigadeWar(const std::string& entry);
    // Answers an era check of this player's entry with his current era, to his clan's General and
    // every Commander.
    void SendAnswerErasForBrigadeWar(const std::string& text);
    // A clan line or a war line handed over directly, beside the backend's fetches that carry them.
    void RecieveClanMessage(const std::string& line);
    void GetBrigadeBattlesMessage(const std::string& text);
    // The roster entries whose era check waits for its answer.
    std::vector<std::string> PendingEraChecks;
    std::vector<std::string> AcceptedEraAnswers;
    bool AwaitingBrigadeLists = false;
    // A friend left the application: his rows of the friend list shown turn "left".
    void MyFriendHasLeftFromApp(const std::string& text);

private:
    void Trace(const char* operation, const std::string& text);
    // Hands a roster from a sender who may give one to the tab; true when the tab took it.
    bool TakeRoster(const std::string& roster);
public:
    void GetClanInvitation() { HandedSignals.push_back({"GetClanInvitation", ""}); }
    void GetClanRequest() { HandedSignals.push_back({"GetClanRequest", ""}); }
    void GetClanNotAcceptUserRequest() { HandedSignals.push_back({"GetClanNotAcceptUserRequest", ""}); }
    // A clan declared a war on the player's clan, or the player's clan on another: the war list is
    // asked for again and the news counted or marked.
    void GetCheckWars();
    // Declares a war of the player's clan on that clan; the backend's answer tells the outcome.
    void SendDeclareBattle(const std::string& clanName, const std::string& clanTag);
};

} // namespace zv
