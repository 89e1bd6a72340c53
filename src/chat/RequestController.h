#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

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

    // Signals handed to the chat connection, oldest first.
    std::vector<std::string> SentCheckPlatoon;

    void Awake() override;
    void OnDestroy() override;

    // Asks the partner to confirm the platoon: the own nick and the partner's, joined.
    void SendCheckPlatoon(const std::string& nick);
    // Tells the chat room's members that this player leaves the game; the remote calls come with
    // the chat's requests.
    int LeftFromAppSent = 0;
    void SendILeftFromApp();
    // Tells the clan's members about a changed member list, and that the player left the clan.
    std::vector<std::string> SentRefreshClan;
    std::vector<std::string> SentILeaveFromClan;
    void SendRefreshClan(const std::string& members);
    void SendILeaveFromClan(const std::string& clanName);
    // Puts a system line on top of the current chat panel's message text; without a current panel
    // the line is dropped.
    static void PasteSystemMessage(const std::string& text, const std::string& colour);

    // --- The user lists' private and platoon requests, recorded as "operation:nick" oldest first;
    // the rings they send and the partners' answers come with the chat's requests. ---
    std::vector<std::string> Requests;
    void SendPrivateRequest(const std::string& nick) { Requests.push_back("SendPrivateRequest:" + nick); }
    void AcceptPrivateRequest(const std::string& nick) { Requests.push_back("AcceptPrivateRequest:" + nick); }
    void SendPrivateDenied(const std::string& nick) { Requests.push_back("SendPrivateDenied:" + nick); }
    void LeftFromPrivateChat(const std::string& nick) { Requests.push_back("LeftFromPrivateChat:" + nick); }
    void SendPlatoonRequest(const std::string& nick) { Requests.push_back("SendPlatoonRequest:" + nick); }
    void AcceptPlatoonRequest(const std::string& nick) { Requests.push_back("AcceptPlatoonRequest:" + nick); }
    void SendPlatoonDenied(const std::string& nick) { Requests.push_back("SendPlatoonDenied:" + nick); }
    void LeftFromPlatoonChat(const std::string& nick) { Requests.push_back("LeftFromPlatoonChat:" + nick); }
    void SetReady() { Requests.push_back("SetReady:"); }
    void SetNotReady() { Requests.push_back("SetNotReady:"); }
    void SendPlatoonMessage(const std::string& text) { Requests.push_back("SendPlatoonMessage:" + text); }
    void SendBattleBrigadeMessage(const std::string& text) { Requests.push_back("SendBattleBrigadeMessage:" + text); }
    // The tab marks of private, platoon and brigade-war events.
    bool PrivateIndicatorPlaying = false;
    bool PlatoonIndicatorPlaying = false;
    bool BrigadeWarIndicatorPlaying = false;
    bool PrivateIndicatorIsPlaying() const { return PrivateIndicatorPlaying; }
    void PlayPrivateIndicator() { PrivateIndicatorPlaying = true; }
    void StopPrivateIndicator() { PrivateIndicatorPlaying = false; }
    void PlayPlatoonIndicator() { PlatoonIndicatorPlaying = true; }
    void StopPlatoonIndicator() { PlatoonIndicatorPlaying = false; }
    void PlayBrigadeWarIndicator() { BrigadeWarIndicatorPlaying = true; }
    void StopBrigadeWarIndicator() { BrigadeWarIndicatorPlaying = false; }

    // --- What the backend's replies hand over, oldest first; the conversations and the requests'
    // checks come with the chat. ---
    // sender, separator, receiver, separator, text. A line for the player from a sender who is
    // not blacklisted and has a conversation is filed into it and shown; opening a conversation for
    // a new sender comes with the chat's requests.
    std::vector<std::string> PrivateMessages;
    void RecievePrivateMessage(const std::string& text);
    // sender, platoon separator, receiver, platoon separator, the inviter's network version.
    std::vector<std::string> PlatoonRequests;
    void RecievePlatoonRequest(const std::string& text);
    // sender, private separator, receiver.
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
    void UserAddedToBrigadeBattle(const std::string& text);
    void UserDeletedFromBrigadeBattle(const std::string& text);
    // Tells the clan's members that the clan is dissolved.
    int DismissClanSent = 0;
    void SendDismissClan();

    // --- What other players' chat signals hand over, oldest first: the operation and its text.
    // The requests' own checks and views come with the conversations, the platoon and the clans. ---
    struct Handed {
        std::string operation;
        std::string text;
        bool operator==(const Handed&) const = default;
    };
    std::vector<Handed> HandedSignals;
    void UserAcceptedPrivateRequest(const std::string& text) { HandedSignals.push_back({"UserAcceptedPrivateRequest", text}); }
    void UserLeftFromPrivateChat(const std::string& text) { HandedSignals.push_back({"UserLeftFromPrivateChat", text}); }
    void AcceptPrivateDenied(const std::string& text) { HandedSignals.push_back({"AcceptPrivateDenied", text}); }
    void UserWaitingForPlatoonAccept(const std::string& text) { HandedSignals.push_back({"UserWaitingForPlatoonAccept", text}); }
    void UserIsBusyForPlatoon(const std::string& text) { HandedSignals.push_back({"UserIsBusyForPlatoon", text}); }
    void UserNotAcceptPlatoon(const std::string& text) { HandedSignals.push_back({"UserNotAcceptPlatoon", text}); }
    void RecieveNonCorrectVersion(const std::string& text) { HandedSignals.push_back({"RecieveNonCorrectVersion", text}); }
    void UserAcceptedPlatoonRequest(const std::string& text) { HandedSignals.push_back({"UserAcceptedPlatoonRequest", text}); }
    void UserLeftFromPlatoonChat(const std::string& text) { HandedSignals.push_back({"UserLeftFromPlatoonChat", text}); }
    void AcceptPlatoonDenied(const std::string& text) { HandedSignals.push_back({"AcceptPlatoonDenied", text}); }
    void AcceptCheckPlatoon(const std::string& text) { HandedSignals.push_back({"AcceptCheckPlatoon", text}); }
    void GetCheckPlatoon(const std::string& text) { HandedSignals.push_back({"GetCheckPlatoon", text}); }
    void UserSendReadyInfo(const std::string& text) { HandedSignals.push_back({"UserSendReadyInfo", text}); }
    void GetExclusionFromClan(const std::string& text) { HandedSignals.push_back({"GetExclusionFromClan", text}); }
    void GetNotAcceptClanInvitation(const std::string& text) { HandedSignals.push_back({"GetNotAcceptClanInvitation", text}); }
    void GetAcceptClanInvitation(const std::string& text) { HandedSignals.push_back({"GetAcceptClanInvitation", text}); }
    void GetUserLeaveFromClan(const std::string& text) { HandedSignals.push_back({"GetUserLeaveFromClan", text}); }
    void GetClanAcceptUserRequest(const std::string& text) { HandedSignals.push_back({"GetClanAcceptUserRequest", text}); }
    void GetClanInvitationDone(const std::string& text) { HandedSignals.push_back({"GetClanInvitationDone", text}); }
    void RefreshClanUsers(const std::string& text) { HandedSignals.push_back({"RefreshClanUsers", text}); }
    void RefreshBrigadeWarList(const std::string& text) { HandedSignals.push_back({"RefreshBrigadeWarList", text}); }
    void GetCheckErasForBrigadeWar(const std::string& text) { HandedSignals.push_back({"GetCheckErasForBrigadeWar", text}); }
    void GetAnswerErasForBrigadeWar(const std::string& text) { HandedSignals.push_back({"GetAnswerErasForBrigadeWar", text}); }
    // A friend left the application: his rows of the friend list shown turn "left".
    void MyFriendHasLeftFromApp(const std::string& text);
    void DeleteLeftUserFromPrivate(const std::string& text) { HandedSignals.push_back({"DeleteLeftUserFromPrivate", text}); }
    void GetClanInvitation() { HandedSignals.push_back({"GetClanInvitation", ""}); }
    void GetClanRequest() { HandedSignals.push_back({"GetClanRequest", ""}); }
    void GetClanNotAcceptUserRequest() { HandedSignals.push_back({"GetClanNotAcceptUserRequest", ""}); }
    void GetDismissClan() { HandedSignals.push_back({"GetDismissClan", ""}); }
    void GetCheckWars() { HandedSignals.push_back({"GetCheckWars", ""}); }
};

} // namespace zv
