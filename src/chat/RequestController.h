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
    // Puts a system line on top of the current chat panel's message text.
    static void PasteSystemMessage(const std::string& text, const std::string& colour);

    // --- What the backend's replies hand over, oldest first; the conversations and the requests'
    // checks come with the chat. ---
    // sender, separator, receiver, separator, text.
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
    void MyFriendHasLeftFromApp(const std::string& text) { HandedSignals.push_back({"MyFriendHasLeftFromApp", text}); }
    void DeleteLeftUserFromPrivate(const std::string& text) { HandedSignals.push_back({"DeleteLeftUserFromPrivate", text}); }
    void GetClanInvitation() { HandedSignals.push_back({"GetClanInvitation", ""}); }
    void GetClanRequest() { HandedSignals.push_back({"GetClanRequest", ""}); }
    void GetClanNotAcceptUserRequest() { HandedSignals.push_back({"GetClanNotAcceptUserRequest", ""}); }
    void GetDismissClan() { HandedSignals.push_back({"GetDismissClan", ""}); }
    void GetCheckWars() { HandedSignals.push_back({"GetCheckWars", ""}); }
};

} // namespace zv
