#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/realtime/RealtimeValue.h"

// The messages the room server and its clients exchange. Channel 0 is reliable and ordered; channel 1
// carries state streams unreliable and sequenced. Every message starts with one byte of MessageCode.
namespace zv::platform::wire {

constexpr std::uint8_t ReliableChannel = 0;
constexpr std::uint8_t StreamChannel = 1;
constexpr int ChannelCount = 2;
// The first view id a member may allocate is member number × this; scene views live below it.
constexpr int ViewIdsPerMember = 1000;

enum class MessageCode : std::uint8_t {
    // client -> server
    Hello = 1, SetName, SetAuth, SetTimeout, JoinLobby, LeaveLobby, CreateRoom, JoinRoom, JoinOrCreateRoom,
    JoinRandomRoom, LeaveRoom, SetProperties, Instantiate, Rpc, State, RequestOwnership, TransferOwnership, Ping,
    // The first message on a room worker's port: the ticket the lobby handed out.
    EnterRoom,
    // server -> client
    Welcome = 64, Refused, LobbyJoined, RoomList, JoinedRoom, JoinFailed, CreateFailed, RandomJoinFailed, LeftRoom,
    MemberJoined, MemberLeft, MemberChanged, MasterChanged, PropertiesChanged, Instantiated, RpcEvent, StateEvent,
    OwnershipRequested, OwnershipChanged, Pong,
    // A request past one of the server's limits, or not allowed to this sender: the request's code,
    // the error code and the server's message. Nothing changed.
    RequestRefused,
    // The lobby's answer to a create or join: the room lives behind this address; the client
    // connects there and enters with the ticket. The join's outcome comes from that address.
    RoomAddress,
};

// Messages that belong to a room, sent on the connection to the room's worker. Names change on
// the room's connection while in a room, so a call after a rename carries the new name.
bool IsRoomMessage(MessageCode code);

// Codes of failed joins and creates, with the server's message.
enum class ErrorCode : std::int32_t {
    RoomMissing = 1,
    RoomFull = 2,
    RoomClosed = 3,
    NameTaken = 4,
    NoMatch = 5,
    NotAllowed = 6,
    // A size or count past the server's limits.
    LimitExceeded = 7,
    // The backend did not confirm the account, or the name is not the verified nick's.
    AuthenticationFailed = 8,
    // The room's worker could not be reached, or did not know the ticket.
    RoomUnreachable = 9,
};

// Disconnect data the server gives ENet when it ends a connection itself.
enum class DisconnectReason : std::uint32_t {
    None = 0, Refused = 1, ShuttingDown = 2, Malformed = 3, HelloDeadline = 4, TooManyConnections = 5,
};

using AuthValues = std::vector<std::pair<std::string, std::string>>;

struct RoomOptions {
    bool visible = true;
    bool open = true;
    // 0: no limit.
    std::int32_t maxPlayers = 0;
    ValueTable initialProperties;
    std::vector<std::string> lobbyKeys;
    // Keep the instantiations of members who left in the room's cache.
    bool keepCachedEventsOfLeft = true;
};

struct Member {
    std::int32_t number = 0;
    std::string name;
    bool isMaster = false;
    bool isModerator = false;
};

struct RoomListing {
    std::string name;
    std::int32_t memberCount = 0;
    std::int32_t maxPlayers = 0;
    bool open = true;
    ValueTable listedProperties;
};

struct InstantiationRecord {
    std::int32_t viewId = 0;
    std::int32_t ownerNumber = 0;
    std::int32_t creatorNumber = 0;
    std::string templatePath;
    engine::Vector3 position;
    engine::Quaternion rotation;
    std::uint8_t group = 0;
    std::vector<RealtimeValue> data;
};

// Where a room lives. An empty host means the host of the lobby connection itself.
struct RoomAddress {
    std::string host;
    std::int32_t port = 0;
    std::uint64_t ticket = 0;
};

void Write(WireWriter& w, const RoomAddress& a);
// Fails the reader on a port outside 1-65535 or a host name longer than a DNS name may be.
RoomAddress ReadRoomAddress(WireReader& r);
void WriteTicket(WireWriter& w, std::uint64_t ticket);
std::uint64_t ReadTicket(WireReader& r);

void Write(WireWriter& w, const AuthValues& a);
AuthValues ReadAuth(WireReader& r);
void Write(WireWriter& w, const RoomOptions& o);
RoomOptions ReadRoomOptions(WireReader& r);
void Write(WireWriter& w, const Member& m);
Member ReadMember(WireReader& r);
void Write(WireWriter& w, const RoomListing& l);
RoomListing ReadRoomListing(WireReader& r);
void Write(WireWriter& w, const InstantiationRecord& rec);
InstantiationRecord ReadInstantiation(WireReader& r);
void Write(WireWriter& w, const std::vector<std::string>& list);
std::vector<std::string> ReadStringList(WireReader& r);

// A writer that starts with the message code.
WireWriter Begin(MessageCode code);

} // namespace zv::platform::wire
