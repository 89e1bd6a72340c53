#pragma once

#include <cstdint>
#include <optional>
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

    // The presence room of the menu.
    static constexpr const char* allChatRoomName = "all_chat_room";
    // The highest private message id seen in this run, for every partner at once.
    static std::int32_t lastPrivateMessage();
    static void lastPrivateMessage(std::int32_t id);

    // The presence room's member whose name is the nick, blanks at both ends aside; none without one.
    std::optional<std::string> GetTargetPlayer(const std::string& nick) const;

    // A doorbell as the chat hands it to the real-time connection: the remote call's name, the one
    // member it goes to ("" when the chat picks the receivers) and its one string.
    struct SentCall {
        std::string method;
        std::string target;
        std::string text;
        bool operator==(const SentCall&) const = default;
    };
    // Oldest first. The connection that rings the other members comes with the chat.
    std::vector<SentCall> SentCalls;

    void RPC_SendAllChatMessage(const std::string& text);
    // sender, separator, receiver, separator, text.
    void RPC_SendPrivateMessage(const std::string& text);
    void RPC_SendPlatoonMessage(const std::string& text, const std::string& member);
    void RPC_SendClanMessage(const std::string& text);
    void RPC_SendBrigadeBattleMessage(const std::string& text);
    void RPC_SendClanInvitation(const std::string& text);
    // The id under which a brigade-war roster change is stored on the server.
    void RPC_AddedUserToBrigadeBattle(const std::string& randomId);
    void RPC_DeleteUserFromBrigadeBattle(const std::string& randomId);
    // The named call to the member called nick; nothing when nobody of that name is in the room.
    void RPC_SelectFunction(const std::string& method, const std::string& nick, const std::string& text);
    // One call to one member of the room, such as the clan join request's "SendClanRequest".
    void SendToMember(const std::string& method, const std::string& member, const std::string& text);

private:
    void RunNewsStepBeforeFirstJoin();
};

} // namespace zv
