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
};

} // namespace zv
