// The platoon's hand-over from the chat to a match: the two clients agree era and matchmaking id
// with service messages, meet in one match room and load the lobby scene.

#include <string>
#include <vector>

#include "chat/ChatManager.h"
#include "chat/PlatoonController.h"
#include "chat/RequestController.h"
#include "core/AppManager.h"
#include "core/ConvertUtils.h"
#include "core/EnumEra.h"
#include "core/HVDebug.h"
#include "core/StringUtils.h"
#include "engine/Random.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/TeamPlay.h"
#include "platform/Preferences.h"

namespace zv {

namespace {
constexpr const char* kGreen = "#00ff00";
constexpr const char* kOrange = "#ff8000";

std::string EraName(EnumEra era) { return era == EnumEra::modernEra ? "modernEra" : "ww2"; }
std::string OwnEra() { return EraName(AppManager::era()); }

// The two names EraName can produce; an era received from the partner is compared as text, so both
// sides must spell them alike.
bool IsEraName(const std::string& text) { return text == "ww2" || text == "modernEra"; }

// Digits only, at most six of them, so the value stays at or below 999999 and fits an int when the
// callers convert it. A sign, a blank or an empty text fails.
bool IsWhole(const std::string& text) {
    if (text.empty() || text.size() > 6) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// A matchmaking id lies between the lowest WW2 level and the modern threshold plus the novice level.
bool IsMatchMakingId(const std::string& text) {
    if (!IsWhole(text)) return false;
    const int id = ConvertUtils::StringToInt(text);
    return id >= 0 && id <= GameNetwork::MatchMakingId_ModernEraThreshold + static_cast<int>(MatchMakingLevel::Novice);
}

// Nine ASCII letters, the length SetupOnJoinedRoom asks for when it draws a room name. The check
// runs before a name received from a peer is used to join a room.
bool IsRoomName(const std::string& text) {
    if (text.size() != 9) return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

// Zero is outside the range because ClearTeamPlay writes 0 to mean that no team play is on.
bool IsTeamId(const std::string& text) {
    if (!IsWhole(text)) return false;
    const int id = ConvertUtils::StringToInt(text);
    return id >= 1 && id <= 9998;
}

// A service message taken apart: the sender before "&", then the "#"-fields of the rest (target,
// command, arguments).
struct Service {
    std::string sender;
    std::vector<std::string> fields;
};
// "Ann&Bob#Get Era MM#ww2" gives the sender "Ann" and the fields "Bob", "Get Era MM" and "ww2".
// The cut is at the first "&"; without one, sender and fields stay empty, which callers notice by
// the field count.
Service Parse(const std::string& message) {
    Service s;
    const std::size_t amp = message.find(ChatManager::separator);
    if (amp == std::string::npos) return s;
    s.sender = message.substr(0, amp);
    s.fields = StringUtils::Split(message.substr(amp + 1), ChatManager::serviceSeparator);
    return s;
}

// The text comes from another player, so the log takes no more than its first 80 characters.
void Refuse(const std::string& command, const std::string& message, const std::string& why) {
    HVDebug::LogError("Service message \"" + command + "\" refused: " + why,
                      message.size() > 80 ? message.substr(0, 80) + "..." : message);
}

PlatoonController* Platoon() { return PlatoonController::Instance(); }
} // namespace

// The novice id 9 is tested before the comparison because it would otherwise win as the larger
// number: 9 and 4 give 4, 3 and 5 give 5, and two novices give 9.
int ChatManager::GetMaxMatchMaking(int myMM, int youMM) {
    if (myMM == 9) return youMM;
    if (youMM == 9) return myMM;
    return myMM > youMM ? myMM : youMM;
}

// ---- sending

void ChatManager::SendMessageGetMatchMakkingEra(const std::string& friendNick) {
    RPC_SendChatMessage(friendNick + serviceSeparator + serviceMessageGetMakeMakingEra + serviceSeparator + OwnEra());
}

// The era lands in field 2 and the id in field 3 on the receiving side, where
// ServicesSendMatchMakingEra requires at least four fields.
void ChatManager::SendMessageSendMatchMakingEra(const std::string& friendNick) {
    RPC_SendChatMessage(friendNick + serviceSeparator + serviceMessageSendMakeMakingEra + serviceSeparator + OwnEra() +
                        serviceSeparator + std::to_string(myMatchMaking));
}

void ChatManager::SendMessagePrivateGameRoom(const std::string& friendNick, const std::string& gameRoom) {
    // Each call draws a new team id and keeps it in teamId as well as sending it. Both clients
    // later hand that same number to TeamPlay in SetupOnJoinedRoom, which is what puts them in one
    // team.
    teamId = std::to_string(engine::Random::Range(1, 9999));
    const std::string message = friendNick + serviceSeparator + serviceMessagePrivateGameRoom + serviceSeparator +
                                gameRoom + serviceSeparator + teamId;
    HVDebug::Log(message);
    RPC_SendChatMessage(message);
}

void ChatManager::SendMessageInRoom() {
    RPC_SendChatMessage(std::string(serviceMessageToAllFriends) + serviceSeparator + serviceMessageInRoom);
}

void ChatManager::SendMessageOutRoom() {
    RPC_SendChatMessage(std::string(serviceMessageToAllFriends) + serviceSeparator + serviceMessageOutRoom);
}

// ---- receiving

void ChatManager::DecodeMessage(const std::string& message) {
    // Ordinary chat text without a "#" is no service message and is dropped without a log entry.
    if (message.find(serviceSeparator) == std::string::npos) return;
    const Service s = Parse(message);
    if (s.fields.empty()) {
        Refuse("?", message, "no target");
        return;
    }
    const std::string me = platform::Preferences::GetString("pnkn", "");
    // Messages for somebody else are normal traffic, so they end here quietly instead of being
    // logged as refused.
    if (s.fields[0] != me) return;
    ProcessServiceMessage(message);
}

void ChatManager::ProcessServiceMessage(const std::string& message) {
    const Service s = Parse(message);
    if (s.fields.size() < 2) {
        Refuse("?", message, "no command");
        return;
    }
    // The handlers get the whole message and parse it again, since each needs the sender and its
    // own arguments. A command without a branch below, such as "In room" or "Ready", has no
    // effect.
    const std::string& command = s.fields[1];
    if (command == serviceMessageMakeTeam) ServicesMakeTeam(message);
    else if (command == serviceMessageOutRoom) ServicesOutRoom(message);
    else if (command == serviceMessageRefuseTeam) ServicesRefuseTeam(message);
    else if (command == serviceMessageConfirmTeam) ServicesConfirmTeam(message);
    else if (command == serviceMessagePrivateGameRoom) ServicesJoinToPrivateGame(message);
    else if (command == serviceMessageGetMakeMakingEra) ServicesGetMatchMakingEra(message);
    else if (command == serviceMessageSendMakeMakingEra) ServicesSendMatchMakingEra(message);
}

// The partner's side of the first step: the question counts only while a platoon stands and only
// from its other member.
void ChatManager::ServicesGetMatchMakingEra(const std::string& message) {
    const Service s = Parse(message);
    PlatoonController* platoon = Platoon();
    if (!platoon || !platoon->IsInPlatoon || platoon->PlatoonFriendName != s.sender) {
        Refuse(serviceMessageGetMakeMakingEra, message, "not from the platoon partner");
        return;
    }
    if (s.fields.size() < 3 || !IsEraName(s.fields[2])) {
        Refuse(serviceMessageGetMakeMakingEra, message, "no era the game uses");
        return;
    }
    // The era decides only whether the start notice is shown. The answer goes out even when the
    // eras differ, because the master makes the comparison and would otherwise keep waiting.
    if (s.fields[2] == OwnEra()) RequestController::PasteSystemMessage("STARTING YOUR PLATOON, PLEASE WAIT...", kGreen);
    platoon->CanChangeState = false;
    TeamPlay::TeamFriend(s.sender);
    // Recorded before the answer is sent: ServicesJoinToPrivateGame accepts a room only from the
    // player named here.
    answeredMaster_ = s.sender;
    SendMessageSendMatchMakingEra(s.sender);
}

void ChatManager::ServicesSendMatchMakingEra(const std::string& message) {
    const Service s = Parse(message);
    HVDebug::Log("TeamFriend: " + s.sender);
    // The flag is set by the Play button and cleared just below, so one question takes one answer,
    // and only from the player it was put to.
    if (!waitingForEra_ || TeamPlay::TeamFriend().empty() || s.sender != TeamPlay::TeamFriend()) {
        Refuse(serviceMessageSendMakeMakingEra, message, "no era answer of this player is awaited");
        return;
    }
    // Cleared before the content is checked, so a malformed answer also uses up the wait and a
    // second one is refused.
    waitingForEra_ = false;
    const bool wellFormed = s.fields.size() >= 4 && IsEraName(s.fields[2]) && IsMatchMakingId(s.fields[3]);
    if (wellFormed) HVDebug::Log("Era: " + s.fields[2]);
    // The order of the two tests matters: field 2 may be read only once wellFormed has shown that
    // it exists.
    if (!wellFormed || s.fields[2] != OwnEra()) {
        if (!wellFormed) Refuse(serviceMessageSendMakeMakingEra, message, "no era and matchmaking id the game uses");
        RequestController::PasteSystemMessage("players can not have different eras", kOrange);
        if (PlatoonController* platoon = Platoon()) platoon->CanChangeState = true;
        return;
    }
    // Both levels merge into the id used for the room search: with 3 here and 5 from the partner,
    // the pair looks for a room at 5.
    maxMatchMaking = GetMaxMatchMaking(maxMatchMaking, ConvertUtils::StringToInt(s.fields[3]));
    StartMakeTeamPlay();
}

void ChatManager::ServicesJoinToPrivateGame(const std::string& message) {
    HVDebug::Log("986: ServiceJoinToPrivateGame: " + message);
    const Service s = Parse(message);
    // Both names must match. ClearChatRoom empties them, so a room message that arrives after a
    // reset is refused.
    if (answeredMaster_.empty() || s.sender != answeredMaster_ || s.sender != TeamPlay::TeamFriend()) {
        Refuse(serviceMessagePrivateGameRoom, message, "not from the master this client answered");
        return;
    }
    if (s.fields.size() < 4 || !IsRoomName(s.fields[2]) || !IsTeamId(s.fields[3])) {
        Refuse(serviceMessagePrivateGameRoom, message, "no room name of 9 letters and team id from 1 to 9998");
        return;
    }
    // Emptied on first use, so a repeated room message cannot redirect the client while it is on
    // its way.
    answeredMaster_.clear();
    gameRoomName = s.fields[2];
    teamId = s.fields[3];
    // From here the partner follows the flags: once it has left the current room,
    // TeamPlayLobbyStep finds this one set and joins gameRoomName.
    IsJoiningToPrivateRoom = true;
    TeamPlay::IsOpenTeamPlay(true);
    IsPlatoonActual = true;
    PlatoonPlayPressed = true;
    if (PlatoonController* platoon = Platoon()) platoon->CanChangeState = false;
    SendMessageOutRoom();
    StartRoutine(LeaveRoomFrom1sec());
}

void ChatManager::ServicesOutRoom(const std::string& message) {
    const Service s = Parse(message);
    if (!TeamPlay::TeamFriend().empty() && s.sender == TeamPlay::TeamFriend()) ClearChatRoom();
}

void ChatManager::ServicesMakeTeam(const std::string&) {}
void ChatManager::ServicesRefuseTeam(const std::string&) {}
void ChatManager::ServicesConfirmTeam(const std::string&) {}

engine::Routine ChatManager::LeaveRoomFrom1sec() {
    co_await engine::WaitSeconds(2.0f);
    // The client is looked up after the wait, not before, because the connection or the room may
    // have gone in those two seconds.
    if (platform::RealtimeClient* client = GameNetwork::ClientIfMade(); client && client->InRoom()) client->LeaveRoom();
}

// ---- the master's steps

void ChatManager::OnClickMakeTeamPlay() {
    if (PlatoonPlayPressed) return;
    PlatoonController* platoon = Platoon();
    if (!platoon) {
        HVDebug::LogError("no platoon OnClickMakeTeamPlay");
        return;
    }
    // The friend's name and waitingForEra_ are in place before the question is sent;
    // ServicesSendMatchMakingEra refuses an answer when either is missing.
    TeamPlay::TeamFriend(platoon->PlatoonFriendName);
    TeamPlay::IsOpenTeamPlay(true);
    TeamPlay::IsTeamPlayMaster(true);
    platoon->CanChangeState = false;
    IsPlatoonActual = true;
    waitingForEra_ = true;
    SendMessageGetMatchMakkingEra(platoon->PlatoonFriendName);
    RequestController::PasteSystemMessage("STARTING YOUR PLATOON, PLEASE WAIT...", kGreen);
    PlatoonPlayPressed = true;
}

void ChatManager::StartMakeTeamPlay() {
    TeamPlay::TeamMatchMaking(maxMatchMaking);
    // Set before leaving, because the flag is what makes the next lobby step search for a match
    // room instead of doing nothing.
    getingRoomForTeamPlay = true;
    if (platform::RealtimeClient* client = GameNetwork::ClientIfMade(); client && client->InRoom()) client->LeaveRoom();
}

// Takes the same steps as StartMakeTeamPlay. The paths part in SetupOnJoinedRoom, where the war
// branch comes first and loads the lobby scene straight from the room found.
void ChatManager::StartBrigadeWar() {
    TeamPlay::TeamMatchMaking(maxMatchMaking);
    getingRoomForTeamPlay = true;
    if (platform::RealtimeClient* client = GameNetwork::ClientIfMade(); client && client->InRoom()) client->LeaveRoom();
}

// Picks one step from the flags, and the order of the tests is part of the logic because two flags
// can be set together. A found room leads from the search to the presence room and back into that
// room; without a usable one, the master visits the presence room first and then creates its own.
bool ChatManager::TeamPlayLobbyStep() {
    platform::RealtimeClient& client = GameNetwork::Client();
    if (getingRoomForTeamPlay) {
        HVDebug::Log("251: Joint to random room for Team play---------------------------");
        GameNetwork::JoinRandomRoomForTeamPlay(maxMatchMaking);
        return true;
    }
    // Must stay ahead of the plain creating case: with both flags set the partner has not been
    // told the room's name yet, so the master goes to the presence room first.
    if (isSendingPrivateRoomName && IsCreatingPrivateRoom) {
        HVDebug::Log(std::string("246: Join to room ") + allChatRoomName + " ------------------------------");
        client.JoinRoom(allChatRoomName);
        return true;
    }
    if (IsCreatingPrivateRoom) {
        HVDebug::Log("262: Create chat room " + gameRoomName + " ------------------------------");
        // The creator enters its room through the same branch of SetupOnJoinedRoom as a player who
        // joins, so the joining flag replaces the creating one.
        IsJoiningToPrivateRoom = true;
        IsCreatingPrivateRoom = false;
        GameNetwork::CreateChatRoom(gameRoomName, true, GameNetwork::MaxGamePlayers, maxMatchMaking);
        return true;
    }
    if (isSendingPrivateRoomName) {
        client.JoinRoom(allChatRoomName);
        return true;
    }
    if (IsJoiningToPrivateRoom) {
        HVDebug::Log("256: Join to private room " + gameRoomName + " ------------------------------");
        client.LocalDestroyAll();
        GameNetwork::JoinPrivateRoom(gameRoomName);
        return true;
    }
    return false;
}

// The branches are tried in order, and those that move the hand-over on return early. The flags
// are changed before LeaveRoom, since the following lobby step reads them.
void ChatManager::SetupOnJoinedRoom() {
    platform::RealtimeClient* client = GameNetwork::ClientIfMade();
    const bool inRoom = client && client->InRoom();
    auto logRoom = [&] {
        if (!inRoom) return;
        HVDebug::Log("Open room for new players: " + client->RoomName() + " (" +
                     std::to_string(client->RoomMemberCount()) + " players)");
        HVDebug::Log("Room options: mm " + GameNetwork::GetRoomProperty("mm").value_or("") + ", mp " +
                     GameNetwork::GetRoomProperty("mp").value_or(""));
    };
    const bool inPresence = inRoom && client->RoomName() == allChatRoomName;
    // The war room itself; the presence room under a war flag is the menu after or before one.
    if (inRoom && !inPresence && TeamPlay::IsBrigadeWar() && !TeamPlay::IsBackFromBrigadeWar()) {
        logRoom();
        AppManager::LoadLobbyScene();
        return;
    }
    if (inRoom && getingRoomForTeamPlay) {
        getingRoomForTeamPlay = false;
        // With the limit of 8, a room of 8 is used and a room of 9 is given up. In the second case
        // both flags are set, which sends the master by way of the presence room to create its
        // own.
        if (GameNetwork::RoomPlayerCount() > maxPlayerForLoginTeamPlay) {
            IsCreatingPrivateRoom = true;
            isSendingPrivateRoomName = true;
            gameRoomName = StringUtils::RandomString(9);
            client->LeaveRoom();
            return;
        }
        // Closed while the master goes to fetch its partner, so strangers do not take the places;
        // the joining branch below opens it again.
        GameNetwork::CloseRoomForNewPlayers();
        gameRoomName = client->RoomName();
        isSendingPrivateRoomName = true;
        SendMessageInRoom();
        RefreshActualList();
        client->LeaveRoom();
        return;
    }
    // Reached by both clients, each with the teamId the master drew. The room's name is not
    // checked, so this flag must be down whenever the presence room is entered for ordinary chat,
    // or the lobby scene would load there.
    if (inRoom && IsJoiningToPrivateRoom) {
        TeamPlay::TeamPlayId(ConvertUtils::StringToInt(teamId));
        IsJoiningToPrivateRoom = false;
        IsCreatingPrivateRoom = false;
        GameNetwork::OpenRoomForNewPlayers();
        logRoom();
        AppManager::LoadLobbyScene();
        return;
    }
    if (inPresence && IsCreatingPrivateRoom) {
        gameRoomName = StringUtils::RandomString(9);
        // With this flag still up, the next lobby step would return to the presence room instead
        // of creating the match room.
        isSendingPrivateRoomName = false;
        SendMessagePrivateGameRoom(TeamPlay::TeamFriend(), gameRoomName);
        client->LeaveRoom();
        return;
    }
    if (inPresence && isSendingPrivateRoomName) {
        HVDebug::Log("sending message in joined room");
        isSendingPrivateRoomName = false;
        // The room already exists, so the master goes back to it by joining and the creating step
        // is skipped.
        IsJoiningToPrivateRoom = true;
        SendMessagePrivateGameRoom(TeamPlay::TeamFriend(), gameRoomName);
        client->LeaveRoom();
        return;
    }
    if (Platoon()) SendMessageInRoom();
    if (inPresence) RefreshActualList();
}

// A failed random search is not the end: the master turns to creating a room and enters the
// presence room to announce it. A failed join of the pair's room does end the hand-over.
bool ChatManager::TeamPlayJoinFailed() {
    if (getingRoomForTeamPlay) {
        getingRoomForTeamPlay = false;
        IsCreatingPrivateRoom = true;
        GameNetwork::Client().JoinRoom(allChatRoomName);
        return true;
    }
    if (IsJoiningToPrivateRoom) {
        // The pair's room is gone or full: the hand-over ends and the chat goes on in the presence
        // room, which exists, so creating it would fail and disconnect.
        HVDebug::LogWarning("Chat: the pair's room " + gameRoomName + " could not be joined; the team play ends");
        // Has to come before the presence room is entered, since a joining flag left up would load
        // the lobby scene there.
        ClearChatRoom();
        ClearTeamPlay();
        // ClearChatRoom does not touch these three. PlatoonPlayPressed in particular must fall, or
        // the Play button would stay without effect.
        IsPlatoonActual = PlatoonPlayPressed = IsCreatingPrivateRoom = false;
        if (PlatoonController* platoon = Platoon()) platoon->CanChangeState = true;
        GameNetwork::Client().JoinOrCreateRoom(allChatRoomName, platform::RealtimeRoomOptions{});
        return true;
    }
    return false;
}

// ---- resets

void ChatManager::ClearTeamPlay() {
    TeamPlay::IsOpenTeamPlay(false);
    TeamPlay::TeamFriend("");
    TeamPlay::IsTeamPlayMaster(false);
    TeamPlay::TeamMatchMaking(-1);
    TeamPlay::BackFromTeamGame(false);
    // A platoon's team id left behind would make the next match a team play; a war keeps its side.
    if (!TeamPlay::IsBrigadeWar()) TeamPlay::TeamPlayId(0);
}

// Drops the pending room steps and both halves of the era exchange, so late answers and room
// messages are refused. The team id and the matchmaking id are left to ClearTeamPlay.
void ChatManager::ClearChatRoom() {
    isSendingPrivateRoomName = getingRoomForTeamPlay = IsJoiningToPrivateRoom = false;
    playmate.clear();
    answeredMaster_.clear();
    waitingForEra_ = false;
    TeamPlay::TeamFriend("");
}

} // namespace zv
