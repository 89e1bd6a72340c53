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
    void SendILeftFromApp() { ++LeftFromAppSent; }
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
};

} // namespace zv
