#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "platform/realtime/RealtimeProtocol.h"
#include "platform/realtime/RealtimeValue.h"

namespace zv::platform {

enum class RealtimeRegion { Europe, Asia, Australia, Japan, USA, India, Korea, Best };
// "eu", "asia", "au", "jp", "us", "in", "kr"; Best reads as the first enabled region.
std::string RealtimeRegionCode(RealtimeRegion region);

enum class RealtimeState { Disconnected, Connecting, Connected, JoinedLobby, InRoom, Disconnecting };
enum class DisconnectCause { None, ServerTimeout, ClientTimeout, ExceptionOnConnect, Other };
const char* ToString(RealtimeState state);
const char* ToString(DisconnectCause cause);

using RealtimeMember = wire::Member;
using RealtimeRoomOptions = wire::RoomOptions;
using RealtimeRoomListing = wire::RoomListing;
using RealtimeAuthValues = wire::AuthValues;

// A networked object's handle: the same id on every member of the room. The client owns it; callers
// keep the shared pointer as long as they like, and it simply stops receiving once the view is gone.
class NetworkView {
public:
    enum class Synchronization { Off, Unreliable };

    int Id() const { return record_.viewId; }
    int OwnerNumber() const { return record_.ownerNumber; }
    // The member who instantiated it.
    int CreatorNumber() const { return record_.creatorNumber; }
    bool IsMine() const { return isMine_; }
    const std::vector<RealtimeValue>& InstantiationData() const { return record_.data; }
    const std::string& TemplatePath() const { return record_.templatePath; }
    engine::Vector3 Position() const { return record_.position; }
    engine::Quaternion Rotation() const { return record_.rotation; }
    int Group() const { return record_.group; }

    Synchronization synchronization = Synchronization::Unreliable;
    // Polled at the serialisation rate while this client owns the view; writing nothing sends nothing.
    std::function<void(std::vector<std::uint8_t>& out)> serialize;
    // Called with each state item the owner sent, on the other members.
    std::function<void(const std::vector<std::uint8_t>& item, int senderNumber)> deserialize;

private:
    friend class RealtimeClient;
    wire::InstantiationRecord record_;
    bool isMine_ = false;
    bool confirmed_ = false;
};

struct RemoteCall {
    int viewId = 0;
    // The local view with that id; null when this client holds none (scene-level calls).
    std::shared_ptr<NetworkView> view;
    std::string name;
    std::vector<RealtimeValue> args;
    // Stamped by the server; never taken from the payload.
    int senderNumber = 0;
    std::string senderName;
    bool senderIsModerator = false;
};

// Receives the client's callbacks, always on the main thread at step 6 of a frame. Every method is
// optional. A lost connection reports OnConnectionLost and then OnDisconnected; a connect that never
// succeeded reports only OnConnectFailed.
class RealtimeListener {
public:
    virtual ~RealtimeListener() = default;
    virtual void OnConnectedToMaster() {}
    virtual void OnJoinedLobby() {}
    virtual void OnRoomListUpdate() {}
    virtual void OnJoinedRoom() {}
    virtual void OnLeftRoom() {}
    virtual void OnCreateRoomFailed(int /*code*/, const std::string& /*message*/) {}
    virtual void OnJoinRoomFailed(int /*code*/, const std::string& /*message*/) {}
    virtual void OnJoinRandomFailed(int /*code*/, const std::string& /*message*/) {}
    virtual void OnConnectionLost(DisconnectCause /*cause*/) {}
    virtual void OnConnectFailed(DisconnectCause /*cause*/) {}
    virtual void OnDisconnected() {}
    virtual void OnMemberJoined(const RealtimeMember& /*member*/) {}
    virtual void OnMemberLeft(const RealtimeMember& /*member*/, bool /*timedOut*/) {}
    virtual void OnMasterClientSwitched(const RealtimeMember& /*newMaster*/) {}
    // Exactly the keys written (null values are removals).
    virtual void OnRoomPropertiesChanged(const ValueTable& /*changed*/) {}
    virtual void OnInstantiated(NetworkView& /*view*/) {}
    virtual void OnOwnershipRequested(NetworkView& /*view*/, const RealtimeMember& /*requester*/) {}
    virtual void OnOwnershipTransferred(NetworkView& /*view*/, int /*previousOwner*/) {}
    virtual void OnRemoteCall(const RemoteCall& /*call*/) {}
};

// Test-only network conditions between this client and the server. Lag and jitter delay both
// directions and keep each direction's order; loss drops state-stream items only, since the reliable
// channel's promise is that nothing is lost.
struct RealtimeShim {
    double lagMs = 0;
    double jitterMs = 0;
    double streamLossPercent = 0;
    std::uint32_t seed = 1;
};

// The room service's client over ENet. Many may live in one process; each registers its own pump
// with the current engine and services its socket there, so every callback runs on the main thread.
// The lobby connection stays up for the whole session; a create or join that the server answers
// with a room's address opens a second connection there, which carries the room's traffic until
// the client leaves. The listener sees one join either way.
// State-stream items of every client of this process since it started, for the program's run
// figures: what a benchmark compares with the room server's own counters.
struct RealtimeStreamTotals {
    std::uint64_t stateItemsSent = 0;
    std::uint64_t stateItemsReceived = 0;
};

class RealtimeClient {
public:
    static RealtimeStreamTotals StreamTotals();

    // Reads its defaults from the settings table; needs a current engine.
    RealtimeClient();
    ~RealtimeClient();
    RealtimeClient(const RealtimeClient&) = delete;
    RealtimeClient& operator=(const RealtimeClient&) = delete;

    void AddListener(RealtimeListener* listener);
    void RemoveListener(RealtimeListener* listener);

    // Connection.
    bool Connect(RealtimeRegion region, const std::string& version, bool autoJoinLobby);
    // The state becomes disconnecting at once; OnDisconnected follows.
    void Disconnect();
    RealtimeState State() const { return state_; }
    bool IsConnected() const;
    bool IsConnecting() const { return state_ == RealtimeState::Connecting; }
    bool InRoom() const { return state_ == RealtimeState::InRoom; }
    bool InLobby() const { return state_ == RealtimeState::JoinedLobby; }
    const std::string& Version() const { return version_; }
    const std::string& RegionCode() const { return regionCode_; }
    bool AutoJoinLobby() const { return autoJoinLobby_; }
    void AutoJoinLobby(bool value) { autoJoinLobby_ = value; }

    void SetPlayerName(const std::string& name);
    const std::string& PlayerName() const { return playerName_; }
    void SetAuthValues(const RealtimeAuthValues& values);
    const RealtimeAuthValues& AuthValues() const { return auth_; }

    // Seconds on the server's clock, the same for every member (0 before the first connection).
    double ServerTime() const;
    // Game seconds per real second that this client and the server's time both run at.
    int Pace() const { return pace_; }
    int PingMs() const { return pingMs_; }
    // Why the server last refused the connection (a wire::ErrorCode), 0 when it did not.
    int RefusedCode() const { return refusedCode_; }

    // Settings of the connection.
    void MaxResends(int value);
    int MaxResends() const { return maxResends_; }
    // Recorded for the game; the transport always checksums its packets, as the server requires.
    void CrcCheckEnabled(bool value) { crcEnabled_ = value; }
    bool CrcCheckEnabled() const { return crcEnabled_; }
    void DisconnectTimeoutMs(int value);
    int DisconnectTimeoutMs() const { return disconnectTimeoutMs_; }
    void SendRatePerSecond(int value);
    int SendRatePerSecond() const { return sendRate_; }
    void SerializationRatePerSecond(int value);
    int SerializationRatePerSecond() const { return serializationRate_; }
    // Removes a leaving member's views on this client; the game switches it off before each join.
    void AutoCleanUpPlayerObjects(bool value) { autoCleanUp_ = value; }
    bool AutoCleanUpPlayerObjects() const { return autoCleanUp_; }

    // Rooms. Each returns false (with a log line) when refused locally: not connected, already in a
    // room, or a join or create already in flight.
    bool JoinRandomRoom(const ValueTable& expectedProperties, int expectedMaxPlayers = 0);
    bool JoinRoom(const std::string& name);
    bool JoinOrCreateRoom(const std::string& name, const RealtimeRoomOptions& options);
    // An empty name lets the server choose a unique one.
    bool CreateRoom(const std::string& name, const RealtimeRoomOptions& options);
    bool LeaveRoom();
    bool RequestPending() const { return requestPending_; }

    const std::string& RoomName() const { return room_.name; }
    int RoomMemberCount() const { return static_cast<int>(room_.members.size()); }
    int RoomMaxPlayers() const { return room_.maxPlayers; }
    bool RoomVisible() const { return room_.visible; }
    bool RoomOpen() const { return room_.open; }
    const ValueTable& RoomProperties() const { return room_.properties; }
    const std::vector<std::string>& RoomLobbyKeys() const { return room_.lobbyKeys; }
    // Members in service order (rising member numbers), this client included.
    const std::vector<RealtimeMember>& Members() const { return room_.members; }
    std::vector<RealtimeMember> OtherMembers() const;
    const RealtimeMember* FindMember(int number) const;
    int LocalNumber() const { return room_.localNumber; }
    int MasterNumber() const;
    bool IsMasterClient() const;
    const std::vector<RealtimeRoomListing>& LobbyRooms() const { return lobbyRooms_; }
    // "host:port" of the worker that holds the room this client is in or on its way to; empty otherwise.
    const std::string& RoomServerAddress() const;

    bool SetRoomProperties(const ValueTable& properties);
    bool SetRoomProperties(const ValueTable& properties, const ValueTable& expected);

    // Network objects.
    std::shared_ptr<NetworkView> Instantiate(const std::string& templatePath, engine::Vector3 position,
                                             engine::Quaternion rotation, int group,
                                             const std::vector<RealtimeValue>& instantiationData);
    void LocalDestroyAll();
    std::shared_ptr<NetworkView> FindView(int viewId) const;
    std::vector<std::shared_ptr<NetworkView>> Views() const;
    // targetMember 0 sends to all others; otherwise to that member only. Arguments: int32, double,
    // bool, string, 3-float vector.
    bool Rpc(int viewId, const std::string& name, const std::vector<RealtimeValue>& args, int targetMember = 0);
    bool Rpc(const NetworkView& view, const std::string& name, const std::vector<RealtimeValue>& args,
             int targetMember = 0) {
        return Rpc(view.Id(), name, args, targetMember);
    }
    bool RequestOwnership(const NetworkView& view);
    bool TransferOwnership(const NetworkView& view, int memberNumber);

    // Everything that arrives while paused waits, in order, for ResumeDispatch.
    void PauseDispatch() { paused_ = true; }
    void ResumeDispatch() { paused_ = false; }
    bool DispatchPaused() const { return paused_; }

    // Services the socket and delivers callbacks; the engine pump calls it every frame.
    void Service();

    // Tests.
    void SetShim(const RealtimeShim& shim);
    // The connection vanishes without a word to the server, as when the process is killed.
    void DropConnectionSilently();

    struct Impl;

private:
    struct RoomState {
        std::string name;
        int localNumber = 0;
        int maxPlayers = 0;
        bool visible = true;
        bool open = true;
        std::vector<std::string> lobbyKeys;
        std::vector<RealtimeMember> members;
        ValueTable properties;
    };

    bool Ready(const char* operation, bool needRoom) const;
    bool Queue(WireWriter& w, bool reliable = true);
    void Post(std::function<void()> event);
    void Dispatch();
    // fromRoom: it came on the room's connection, not the lobby's.
    void Decode(const std::uint8_t* data, std::size_t size, bool fromRoom);
    void FollowRoom(const wire::RoomAddress& address);
    void RoomRequestFailed(int errorCode, const std::string& message);
    void HandleDisconnect(std::uint32_t data);
    void ClearRoom();
    void SetMaster(int number);
    void UpdateMine();
    void Emit(const std::function<void(RealtimeListener&)>& call);
    void SendTimeout();
    double ClockSeconds() const;
    double PacedSeconds() const;

    std::unique_ptr<Impl> impl_;
    std::vector<RealtimeListener*> listeners_;
    std::deque<std::function<void()>> pending_;
    std::shared_ptr<bool> alive_;
    RealtimeState state_ = RealtimeState::Disconnected;
    std::string version_;
    std::string regionCode_;
    bool autoJoinLobby_ = false;
    std::string playerName_;
    RealtimeAuthValues auth_;
    int maxResends_ = 5;
    bool crcEnabled_ = true;
    int disconnectTimeoutMs_ = 10000;
    int sendRate_ = 10;
    int serializationRate_ = 5;
    int pace_ = 1;
    bool autoCleanUp_ = true;
    bool requestPending_ = false;
    bool paused_ = false;
    bool dispatching_ = false;
    int pingMs_ = 0;
    double serverOffset_ = 0;
    bool haveServerTime_ = false;
    std::string refusedReason_;
    int refusedCode_ = 0;
    RoomState room_;
    std::vector<RealtimeRoomListing> lobbyRooms_;
    std::map<int, std::shared_ptr<NetworkView>> views_;
    int nextViewSerial_ = 1;
};

} // namespace zv::platform
