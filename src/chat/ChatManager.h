#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "platform/realtime/RealtimeClient.h"

namespace zv {

// A chat signal as it arrived: its name, its one text and who the room server says sent it. The
// stamp is the only sender a handler may trust; the text's own sender field is a claim.
struct ChatSignal {
    std::string name;
    std::string text;
    std::string sender;
    int senderNumber = 0;
    bool senderIsModerator = false;
};

// The menu's own connection to the real-time service and its presence room "all_chat_room": a
// player is online while a member of that room carries the player's nick. Between players only
// chat signals travel here, one-text remote calls that make the receiver act or fetch a stored
// body from the backend. A component of the menu scene object "Manager".
class ChatManager : public engine::Component, public platform::RealtimeListener {
public:
    static constexpr const char* ThisObjectName = "Manager";
    static constexpr const char* allChatRoomName = "all_chat_room";
    static inline const std::string PlayerNameDelimiter = ".%$%.";
    // Longest signal text taken from a peer, when the settings table holds no other.
    static constexpr const char* MaxSignalBytesSetting = "chat-signal-max-bytes";

    // The cached instance, else the component on "Manager" (cached from then on); none without it.
    static ChatManager* Instance();

    // The version text the chat connects with.
    std::string ActualCommVersion = "2018090301";
    // Signals received, for the log.
    int RPCUsed = 1;
    // ---- the team-play hand-over: the platoon's two clients agree era and matchmaking id with
    // service messages (sender "&" target "#" command "#" arguments), meet in one match room and
    // load the lobby scene. Each flag names the next lobby or room step.
    static constexpr const char* separator = "&";
    static constexpr const char* serviceSeparator = "#";
    static constexpr const char* serviceMessageToAllFriends = "^all^";
    static constexpr const char* serviceMessageGetMakeMakingEra = "Get Era MM";
    static constexpr const char* serviceMessageSendMakeMakingEra = "Send Era MM";
    static constexpr const char* serviceMessagePrivateGameRoom = "Private room";
    static constexpr const char* serviceMessageOutRoom = "Out room";
    static constexpr const char* serviceMessageInRoom = "In room";
    static constexpr const char* serviceMessageMakeTeam = "Make team";
    static constexpr const char* serviceMessageRefuseTeam = "Refuse team";
    static constexpr const char* serviceMessageConfirmTeam = "Confirm team";
    static constexpr const char* serviceMessageGoToTeam = "Go to team";
    static constexpr const char* serviceMessageReady = "Ready";
    static constexpr const char* serviceMessageNotReady = "Not Ready";
    // A found room with more players than this is not used.
    static constexpr int maxPlayerForLoginTeamPlay = 8;
    int myMatchMaking = 0;
    int maxMatchMaking = 0;
    bool getingRoomForTeamPlay = false;
    bool IsJoiningToPrivateRoom = false;
    bool IsCreatingPrivateRoom = false;
    bool isSendingPrivateRoomName = false;
    bool IsPlatoonActual = false;
    bool PlatoonPlayPressed = false;
    std::string gameRoomName;
    // In decimal, 1 to 9998.
    std::string teamId;
    std::string playmate;
    // The public chat's repeat limit: lines similar to their predecessor (one holds the other)
    // in quick succession block the player for a while, and the second block bans from chat.
    std::string PublicPrevMessages;
    // Seconds since the game started of the similar lines since the last reset, oldest first.
    std::vector<double> PublicPrevMessageTimes;
    int PublicSameMessages = 0;
    bool PublicCanSendMessage = true;
    float PublicOneMessageDelay = 3;
    float PublicAllMessageDelay = 30;
    float PublicMaxMessageCount = 2;
    int MaxSpamCount = 2;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Connects unless the client is in the presence room already, and clears the hand-over flags.
    void Setup();
    void ConnectToChatRoom();
    // The nick field of a packed match name; any other name unchanged.
    static std::string CorrectPlayerName(const std::string& name);
    // Leaves the chat: the connection goes until the next Setup.
    void OnClickBackButton();
    void DeActivateChat() { OnClickBackButton(); }
    void ActivateChat() { Setup(); }
    // The platoon shares the chat's connection and room, so neither changes it.
    void ReconnectToPlatoon() {}
    void ReconnectToChat() {}
    // After every room join and on the menu's start: the hand-over's room steps, a brigade war's
    // lobby load, else "In room" and the user list shown refreshed.
    void SetupOnJoinedRoom();
    // The platoon's Play button: nothing while a hand-over runs.
    void OnClickMakeTeamPlay();
    void StartMakeTeamPlay();
    void StartBrigadeWar();
    void ClearTeamPlay();
    void ClearChatRoom();
    // The pair's matchmaking id: a novice (9) plays at the other's id, else the larger counts.
    static int GetMaxMatchMaking(int myMM, int youMM);
    // Leaves the current room 2 s later, so the master has made or reopened the pair's room.
    engine::Routine LeaveRoomFrom1sec();
    void SendMessageGetMatchMakkingEra(const std::string& friendNick);
    void SendMessageSendMatchMakingEra(const std::string& friendNick);
    void SendMessagePrivateGameRoom(const std::string& friendNick, const std::string& gameRoom);
    void SendMessageInRoom();
    void SendMessageOutRoom();
    // A service message whose sender the room server stamped: acted on only when addressed to
    // this player by nick, from the player the hand-over's state expects, and well formed.
    void DecodeMessage(const std::string& message);
    void ProcessServiceMessage(const std::string& message);
    void ServicesGetMatchMakingEra(const std::string& message);
    void ServicesSendMatchMakingEra(const std::string& message);
    void ServicesJoinToPrivateGame(const std::string& message);
    void ServicesOutRoom(const std::string& message);
    void ServicesMakeTeam(const std::string& message);
    void ServicesRefuseTeam(const std::string& message);
    void ServicesConfirmTeam(const std::string& message);

    // The other members of the current room.
    std::vector<platform::RealtimeMember> GetUserList() const;
    // Whether another member carries the nick, blanks at both ends of either aside.
    bool UserIsOnline(const std::string& user_name) const;
    // The first other member whose name is exactly user_name; none without one.
    std::optional<platform::RealtimeMember> GetTargetPlayer(const std::string& user_name) const;
    // A member's arrival (ONLINE) or departure (BUSY) applied to the user list shown.
    void RefreshStatus(const std::string& nick, const std::string& state);
    void RefreshActualList();

    // The highest private message id seen in this run, for every partner at once.
    static std::int32_t lastPrivateMessage();
    static void lastPrivateMessage(std::int32_t id);

    // ---- the public chat.
    // The player's public line (nick, separator, text): the repeat limit always runs, then a ban,
    // a block, a vulgar word or a repeated word refuses it, in that order; otherwise the backend
    // stores it and rings everybody, and the line shows at once in the own public chat.
    void SendAllChatMessage(const std::string& message);
    void CheckPublicMessage(const std::string& msg);
    // Lifts a block after PublicAllMessageDelay, when it still stands.
    engine::Routine CheckPublicAllMessageDelay();

    // ---- senders: each finds its addressees and rings them; an absent one is simply not rung.
    void RPC_SendAllChatMessage(const std::string& message);
    void RPC_SendPrivateRequest(const std::string& message);
    void RPC_IamActualInPrivateChat(const std::string& message);
    void RPC_IDisconnectFromPrivateChat(const std::string& message);
    void RPC_SendPrivateDenied(const std::string& message);
    void RPC_SendPrivateMessage(const std::string& message);
    void RPC_SendPlatoonRequest(const std::string& message);
    void RPC_IHavePlatoonRequest(const std::string& message);
    void RPC_IBusyForPlatoonRequest(const std::string& message);
    void RPC_NotAccept(const std::string& message);
    void RPC_SetNonCorrectVersion(const std::string& message);
    void RPC_IamActualInPlatoonChat(const std::string& message);
    void RPC_IDisconnectFromPlatoonChat(const std::string& message);
    void RPC_SendPlatoonDenied(const std::string& message);
    void RPC_SendCheckPlatoon(const std::string& message);
    void RPC_SendMyCheckPlatoon(const std::string& message);
    void RPC_SendReadyInfo(const std::string& message);
    void RPC_SendPlatoonMessage(const std::string& message, const std::string& member);
    void RPC_SendChatMessage(const std::string& message);
    void RPC_SendClanMessage(const std::string& message);
    // To the member named by the text's first field. The inbox poster rings the invited player
    // by the notice's addressee instead: the notice text names no member.
    void RPC_SendClanInvitation(const std::string& message);
    void RPC_SendExclusionFromClan(const std::string& message);
    void RPC_SendNotAcceptClanInvitation(const std::string& message);
    void RPC_AcceptClanInvitation(const std::string& message);
    void RPC_SendILeaveFromClan(const std::string& message);
    void RPC_ClanAcceptUserRequest(const std::string& message);
    void RPC_ClanNotAcceptUserRequest(const std::string& message);
    void RPC_ClanInvitationDone(const std::string& message);
    void RPC_SendRefreshClanUsers(const std::string& message);
    void RPC_SendDismissClan();
    void RPC_SendIAmReadyForBrigade(const std::string& message);
    void RPC_SendBrigadeWarInfoToOther(const std::string& message, const std::string& nick);
    void RPC_AddedUserToBrigadeBattle(const std::string& randomId);
    void RPC_DeleteUserFromBrigadeBattle(const std::string& randomId);
    void RPC_SendBrigadeBattleMessage(const std::string& message);
    void RPC_SendCheckEraInBrigadeWars(const std::string& message);
    void RPC_SendAnswerEraInBrigadeWars(const std::string& message);
    void RPC_SendILeftFromApp(const std::string& message);
    // The named signal to the member named by the trimmed nick, when present.
    void RPC_SelectFunction(const std::string& method_name, const std::string& user_nick, const std::string& message);
    // Stores an inbox notice for each clan member who may see join requests; each stored notice
    // rings its addressee.
    void RPC_SendClanRequest(const std::string& message);

    // ---- lines the backend stores before anyone is rung.
    void SendPlatoonMessageToBackend(const std::string& message);
    void SendClanMessage(const std::string& message);
    void SendClanWarMessage(const std::string& message);
    // Roster changes of a brigade war: stored first, then rung by the stored id.
    void SendRPC_AddedUserToBrigadeBattle(const std::string& message);
    void SendRPC_DeleteUserFromBrigadeBattle(const std::string& message);
    // Answers a member's "ready for the brigade" with the own roster.
    void SendBackBrigadeList(const std::string& message);

    // ---- the room service's events.
    void OnConnectedToMaster() override;
    void OnJoinedLobby() override;
    void OnJoinedRoom() override;
    void OnLeftRoom() override;
    void OnCreateRoomFailed(int code, const std::string& message) override;
    void OnJoinRoomFailed(int code, const std::string& message) override;
    void OnJoinRandomFailed(int code, const std::string& message) override;
    void OnConnectionLost(platform::DisconnectCause cause) override;
    void OnConnectFailed(platform::DisconnectCause cause) override;
    void OnDisconnected() override;
    void OnMemberJoined(const platform::RealtimeMember& member) override;
    void OnMemberLeft(const platform::RealtimeMember& member, bool timedOut) override;
    void OnRemoteCall(const platform::RemoteCall& call) override;

    // A received signal, taken apart from its remote call: checked, then handed to its handler.
    void Receive(const ChatSignal& signal);
    // An accepted join request reaches the request logic half a second after its signal.
    engine::Routine PostGetClanAccepteUserRequest(std::string message, std::string sender);

private:
    bool IsGame() const;
    void FailedBeforeFirstJoin(const std::string& what);
    // One call to one member (0: every other member); false when nothing went out.
    bool Ring(const std::string& method, int memberNumber, const std::string& text);
    void RingByName(const std::string& method, const std::string& memberName, const std::string& text);
    void RingField(const std::string& method, const std::string& message, const std::string& separator, int field,
                   bool gated, bool trimmed);
    void RingClanMembers(const std::string& method, const std::string& text);

    // The hand-over's lobby step; false when no hand-over step is due.
    bool TeamPlayLobbyStep();
    // A failed join of the hand-over's own; false when the join was no hand-over step.
    bool TeamPlayJoinFailed();

    bool listening_ = false;
    // The master waits for the partner's era answer; the partner waits for this master's room.
    bool waitingForEra_ = false;
    std::string answeredMaster_;
};

} // namespace zv
