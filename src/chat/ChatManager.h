#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

namespace zv {

// The chat connection to the real-time service and its presence room. The connection itself comes
// with the chat; here are the events on which the main menu's start-up depends.
class ChatManager : public engine::Component {
public:
    // The registered component, or none outside a scene that chats.
    static ChatManager* Instance();

    // The network version of the chat connection.
    std::string ActualCommVersion;
    // Nicknames of the other members of the presence room, as the connection reports them.
    std::vector<std::string> PresenceUsers;

    void Awake() override;
    void OnDestroy() override;

    // Connects the chat unless it is in its presence room already.
    void Setup();
    // Leaves the open conversation for the chat's start view; the views come with the chat panel.
    void OnClickBackButton() { ++backClicks; }
    int backClicks = 0;
    void SetupOnJoinedRoom() {}
    // Whether a member of the presence room has that nickname, blanks at both ends aside.
    bool UserIsOnline(const std::string& nick) const;

    // Connection events. The first successful join runs the menu's news step once; until a join has
    // succeeded, every failure runs it too, so that a player without a connection still gets a menu.
    void OnJoinedRoom();
    void OnCreateRoomFailed();
    void OnConnectionFail();
    void OnFailedToConnect();

    int setupCount = 0;

private:
    void RunNewsStepBeforeFirstJoin();
};

} // namespace zv
