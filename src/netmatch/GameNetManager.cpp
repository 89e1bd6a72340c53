/*
 * Runs the network side of a match from spawn to disconnect. Start begins listening to the
 * realtime client, lets held messages through and spawns the own vehicle and the bots; the
 * client's callbacks drive the rest. A lost connection goes from OnDisconnected to the match
 * manager, and a rejoin runs from ReconnectGame through OnConnectedToMaster to OnJoinedRoom, tied
 * together by one reconnecting flag. That flag, the shared instance and the count of departed
 * members live in file state, which outlasts the component, so Awake sets them anew.
 */
#include "netmatch/GameNetManager.h"

#include <cmath>
#include <optional>

#include "bots/MenuAiManager.h"
#include "core/TextForms.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/physics/Terrain.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "match/GameManager.h"
#include "match/StartPositions.h"
#include "match_hud/GameGuiManager.h"
#include "match_hud/PlayerCamera.h"
#include "menu/WindowGameReconnect.h"
#include "menu/WindowManager.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/RoomPropsManager.h"
#include "netmatch/TankInstantiation.h"
#include "netmatch/TankNetwork.h"
#include "vehicles/TankManager.h"
#include "vehicles/VehicleController.h"

namespace zv {

namespace {
struct State {
    engine::Ref<GameNetManager> instance;
    int disconnectedPlayers = 0;
    bool isReconnecting = false;
};
State state;
// The comma expression gives the constant a value, which makes the hook get added once, during
// static initialization.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

const char* BoolText(bool value) { return value ? "True" : "False"; }

// The view the match calls that belong to no vehicle event go out through: the own vehicle's.
int MyViewId() {
    // 0 stands for "no own vehicle", and SendToOthers takes it as the reason to send nothing.
    GameManager* gm = GameManager::IsReady() ? GameManager::Instance() : nullptr;
    TankNetwork* mine = gm ? gm->GetMyTankNetwork() : nullptr;
    return mine ? mine->NetId() : 0;
}

// A message is dropped, not queued, in an offline game, without an own vehicle or without a
// client, so a call made before the own vehicle exists reaches nobody.
void SendToOthers(const std::string& name, const std::vector<platform::RealtimeValue>& args) {
    if (GameNetwork::IsOfflineGame()) return;
    const int viewId = MyViewId();
    if (viewId == 0) return;
    if (platform::RealtimeClient* client = GameNetwork::ClientIfMade()) client->Rpc(viewId, name, args);
}
} // namespace

GameNetManager* GameNetManager::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject("GameManager");
    if (!object) return nullptr;
    GameNetManager* found = object->GetComponent<GameNetManager>();
    if (found) state.instance = found;
    return found;
}

// Does no lookup: it can be false while Instance() would still find the component on the scene
// object.
bool GameNetManager::IsReady() { return static_cast<bool>(state.instance); }

bool GameNetManager::IsReconnecting() { return state.isReconnecting; }
void GameNetManager::IsReconnecting(bool value) { state.isReconnecting = value; }
int GameNetManager::DisconnectedPlayers() { return state.disconnectedPlayers; }
void GameNetManager::DisconnectedPlayers(int value) { state.disconnectedPlayers = value; }

bool GameNetManager::IsAnyHumanPlayerInGame() {
    if (!MenuAiManager::IsActiveAI()) return true;
    GameManager* gm = GameManager::Instance();
    if (!gm) return true;
    int joined = 0;
    int bots = 0;
    for (auto& vehicle : gm->GetAllTankControllers()) {
        // Empty entries count neither as joined nor as bots. With 10 vehicles, 7 bots and 2
        // departed members, 9 < 10 still means a human; a third departure makes it 10 < 10 and the
        // answer turns false.
        if (!vehicle) continue;
        ++joined;
        if (vehicle->IsAI()) ++bots;
    }
    return state.disconnectedPlayers + bots < joined;
}

void GameNetManager::Awake() {
    state.instance = this;
    state.isReconnecting = false;
    state.disconnectedPlayers = 0;
}

void GameNetManager::OnDestroy() {
    // Start registers the listener in online games alone, so the flag keeps an offline match from
    // removing what it never added.
    if (listening) GameNetwork::RemoveListener(this);
    listening = false;
    // The instance is cleared when it is still this component; one that a newer component has
    // claimed in its Awake stays.
    if (state.instance.Get() == this) state.instance = {};
}

// ---- Spawn ----

void GameNetManager::Start() {
    if (MenuAiManager::IsActiveAI()) IsReconnectingAvailable = false;
    gameManager = GameManager::Instance();
    if (GameNetwork::IsOfflineGame()) return;
    // Listening starts before the held messages are released below, so a callback they cause finds
    // this component registered.
    GameNetwork::AddListener(this);
    listening = true;
    // Everything a member sent while the map loaded waited for the match scene's managers.
    TankInstantiation::ResumeDispatch();
    // A connection lost during loading was reported before this component listened, so
    // OnDisconnected will not come for it and the loss is handled here, before anything is
    // spawned.
    if (!GameNetwork::IsConnected()) {
        if (gameManager) gameManager->HandleDisconnection();
        return;
    }
    const GCPlayer player = GameConfig::Player();
    // An ID of 0 marks a player or bot that is not there, and nothing is spawned for it.
    if (player.ID != 0) {
        if (engine::Transform* startPos = ResolveStartPos(player.IsTeamA, player.OrderInTeam)) {
            if (gameManager && gameManager->playerCamera) gameManager->playerCamera->SetPositionByStartPos(*startPos);
            CreateNetTank(player, startPos);
        }
    }
    for (const GCPlayer& bot : GameConfig::AiPlayers()) {
        if (bot.ID == 0) continue;
        CreateNetTank(bot, ResolveStartPos(bot.IsTeamA, bot.OrderInTeam));
    }
    // Five seconds, set once the spawning is done and skipped in an offline or already
    // disconnected match.
    GameNetwork::Client().DisconnectTimeoutMs(NetServerTimeOut);
}

engine::Transform* GameNetManager::ResolveStartPos(bool isTeamA, int orderInTeam) {
    StartPositions* positions = StartPositions::Instance();
    if (positions) {
        // The group is set up on every call, since the lookups below depend on the layout the room
        // has chosen.
        positions->Setup(GameNetwork::GetRoomMapStartPositionsGroup());
        if (engine::Transform* found = positions->GetPositionForPlayer(isTeamA, orderInTeam)) return found;
        engine::Log::Warning(std::string("Trying resolve SPARE start position for ") + BoolText(isTeamA) + ", " +
                             std::to_string(orderInTeam));
        if (engine::Transform* spare = positions->GetSparePositionForPlayer(isTeamA)) return spare;
    }
    engine::Log::Error(std::string("Cannot resolve start position for ") + BoolText(isTeamA) + ", " +
                       std::to_string(orderInTeam));
    // The match is told of the failure here, so a caller that gets null needs to do no more than
    // skip its spawn, as CreateNetTank does.
    if (GameManager* gm = GameManager::Instance()) gm->HandleFatalError();
    return nullptr;
}

void GameNetManager::CreateNetTank(const GCPlayer& player, engine::Transform* startPos) {
    if (!startPos) return;
    GameNetwork::InstantiateTank(player, startPos->Position(), startPos->Rotation());
}

void GameNetManager::RemoveInstantiatedObject(engine::SceneObject* object) {
    if (object) engine::Destroy(object);
}

void GameNetManager::SetCustomRoomProperties(const platform::ValueTable& props, const platform::ValueTable& oldProps) {
    engine::Log::Info("SetCustomProperties:" + props.ToString());
    engine::Log::Info("SetCustomOldProperties:" + oldProps.ToString());
    GameNetwork::Client().SetRoomProperties(props, oldProps);
}

namespace {

// World height of the active terrain's surface under the point, if there is a terrain.
std::optional<float> TerrainHeightUnder(engine::Vector3 point) {
    const engine::Terrain* terrain = engine::Terrain::ActiveTerrain();
    if (!terrain) return std::nullopt;
    // The sampled height is relative to the terrain object, so the object's own y is added: a
    // sample of 12 on a terrain placed at y = -5 gives a world height of 7.
    return terrain->SampleHeight(point) + terrain->GetPosition().y;
}

} // namespace

engine::Transform* GameNetManager::RecalculateStartPosition(engine::Transform* startPoint) {
    if (!startPoint) return nullptr;
    engine::Vector3 position = startPoint->Position();
    std::optional<float> ground = TerrainHeightUnder(position);
    if (!ground) {
        engine::Log::Warning("RecalculateStartPosition: no terrain under the start point");
        return startPoint;
    }
    // Only the height changes; x and z stay. The transform itself is moved, so every later user of
    // this start point sees the new height. Ground at 7 puts it at 7.2.
    position.y = *ground + startingOffset;
    startPoint->SetPosition(position);
    return startPoint;
}

void GameNetManager::RecalculateStartPosition(const GCPlayer&, engine::Transform* startPoint) {
    if (!startPoint) return;
    RecalculateStartPosition(startPoint);
    const engine::Vector3 lifted = startPoint->Position();
    // Without a terrain the point's own height stands in, so the camera below goes to the start
    // point itself.
    const float ground = TerrainHeightUnder(lifted).value_or(lifted.y);
    engine::Log::Error("terrain height:" + TextForms::Float(ground) + " start position height:" +
                       TextForms::Float(lifted.y));
    if (gameManager && gameManager->playerCamera) {
        // The camera call takes a transform, and the start point's own is already lifted, so a
        // short-lived marker at ground level is made for it and destroyed right after the call.
        engine::SceneObject& atGround = engine::SceneObject::Create("StartPositionAtTerrain");
        atGround.GetTransform().SetPositionAndRotation({lifted.x, ground, lifted.z}, startPoint->Rotation());
        gameManager->playerCamera->SetPositionByStartPos(atGround.GetTransform());
        engine::Destroy(&atGround);
    }
    engine::Ref<engine::SceneObject> survey = engine::Resources::Load("Other/CorrectStartPosition");
    if (!survey) {
        engine::Log::Error("not find path: Other/CorrectStartPosition");
        return;
    }
    engine::SceneObject* corrector = engine::Instantiate(*survey.Get(), lifted, startPoint->Rotation());
    if (auto* correct = corrector ? corrector->GetComponent<CorrectStartPosition>() : nullptr) correct->StartUpdate();
}

// ---- Start time ----

void GameNetManager::GameStartTime(double value) {
    // The time and the flag are written together. A start time of 0 alone would look long past, so
    // the flag is what tells ShouldBeGameStarted that a time was agreed at all.
    gameStartTime = value;
    isGameStartCountDownActivated = true;
}

float GameNetManager::GetStartCountDown() const {
    // Before a time is agreed this also yields 0, so a countdown of 0 does not by itself mean the
    // match has begun; ShouldBeGameStarted answers that.
    const double left = gameStartTime - GameNetwork::GetTime();
    return left > 0 ? static_cast<float>(left) : 0.0f;
}

bool GameNetManager::ShouldBeGameStarted() const {
    return isGameStartCountDownActivated && GameNetwork::GetTime() >= gameStartTime;
}

// The subtraction is done in double and narrowed afterwards: near 2,000,000 seconds a float moves
// in steps of 0.125, which would make the match clock jump.
float GameNetManager::GetGameTimeElapsed() const { return static_cast<float>(GameNetwork::GetTime() - gameStartTime); }

// A forged time in the past would move every client's match clock forward, up to an instant draw:
// such a time counts as now, and nothing beyond one countdown from now is kept.
void GameNetManager::SetGameStartTime(double startTime) {
    if (!std::isfinite(startTime) || startTime < 0) {
        engine::Log::Warning("Ignored a start time that is not a time: " + std::to_string(startTime));
        return;
    }
    const double now = GameNetwork::GetTime();
    if (startTime < now) startTime = now;
    // The earlier time wins. With 120 agreed and now = 100, a proposal of 130 is dropped, while 90
    // is raised to 100 and replaces 120. Once the match runs, an incoming time is at least now and
    // so later than the start, which leaves the clock alone.
    if (isGameStartCountDownActivated && gameStartTime < startTime) return;
    GameStartTime(std::min(startTime, GameManager::GetGameStartTime()));
}

// Replaces whatever was agreed with the present moment, without the earliest-time rule that
// SetGameStartTime applies.
void GameNetManager::SetStartTimeElapsed() {
    engine::Log::Warning("SetStartTimeElapsed() called.");
    GameStartTime(GameNetwork::GetTime());
}

void GameNetManager::CallRPC_SetGameStartTime(double startTime) {
    const double now = GameNetwork::GetTime();
    // The finite test comes first because a NaN would pass both comparisons. With a countdown of
    // 10 s and now = 100, values up to 115 are proposed; 116 starts the match here at once and is
    // not sent to the others.
    if (!std::isfinite(startTime) || startTime < 0 ||
        startTime > now + GameManager::StartGameCountDownDelay() + StartTimeSlackSeconds) {
        SetStartTimeElapsed();
        return;
    }
    SetGameStartTime(startTime);
    SendToOthers("RPC_SetGameStartTime", {platform::RealtimeValue(startTime)});
}

void GameNetManager::CallRPC_SendCTBInfo(const std::string& message) {
    SendToOthers("RPC_SendCTBInfo", {platform::RealtimeValue(message)});
}

void GameNetManager::CallRPC_SendChatCommand(int msgInt) {
    SendToOthers("RPC_SendChatCommand", {platform::RealtimeValue(static_cast<std::int32_t>(msgInt))});
}

// ---- Connection ----

void GameNetManager::ReconnectGame() {
    engine::Log::Info("ReconnectGame");
    // Set before connecting: OnConnectedToMaster, OnJoinedRoom and OnConnectFailed do nothing for
    // a rejoin unless they find this flag.
    state.isReconnecting = true;
    if (GameGuiManager* gui = GameGuiManager::Instance(); gui && gui->IsActiveSniper())
        if (gameManager) gameManager->DeactivateSniper();
    // The old vehicles go before the room is entered again, so those met on the rejoin do not
    // stand beside stale copies.
    GameNetwork::PreviousGameCleanUp();
    if (gameManager) gameManager->RemoveAllJoinedTanks();
    GameNetwork::ConnectToServer();
}

void GameNetManager::LeaveTheGame() {
    // Set before disconnecting, so the OnDisconnected that follows sees a wanted exit and does not
    // begin a rejoin.
    hasUserQuitTheGame = true;
    if (GameNetwork::IsConnected()) GameNetwork::DisconnectFromServer();
}

void GameNetManager::OnRoomPropertiesChanged(const platform::ValueTable& changed) {
    if (RoomPropsManager* props = RoomPropsManager::InstanceIfAny()) props->NetCustomRoomPropertiesChanged(changed);
}

// Counts members who timed out as well as those who left; IsAnyHumanPlayerInGame sets this count
// against the joined vehicles.
void GameNetManager::OnMemberLeft(const platform::RealtimeMember& member, bool) {
    engine::Log::Info("PlayerDisconnected: " + member.name);
    ++state.disconnectedPlayers;
}

void GameNetManager::OnDisconnected() {
    GameManager* gm = gameManager.Get();
    // The end of a match and the player's own exit also close the connection, and neither calls
    // for a rejoin or an error. Start turns IsReconnectingAvailable off on a bot host, which
    // therefore takes the last branch.
    if ((gm && gm->IsGameOver()) || hasUserQuitTheGame) return;
    if (!gm) return;
    if (IsReconnectingAvailable)
        gm->NetIsLostTryToReconnect();
    else
        gm->HandleDisconnection();
}

void GameNetManager::OnConnectedToMaster() {
    // A first connect also ends up here and must not join by itself; a rejoin goes back by name to
    // the room remembered in GameConfig.
    if (!state.isReconnecting) return;
    const std::string room = GameConfig::JoinedRoomName().value_or("");
    engine::Log::Info("Joining Room: " + room);
    GameNetwork::Client().JoinRoom(room);
}

void GameNetManager::OnJoinedRoom() {
    if (!state.isReconnecting) return;
    WindowManager::HideWindowGameReconnect();
    // The room went on while this client was away, so the match figures are fetched afresh rather
    // than awaited through property changes.
    if (RoomPropsManager* props = RoomPropsManager::InstanceIfAny()) props->GetActualGameStats();
}

void GameNetManager::OnJoinRoomFailed(int code, const std::string& message) {
    engine::Log::Info("Join room failed: " + message + " (" + std::to_string(code) + ")");
    if (WindowGameReconnect* window = engine::FindObjectOfType<WindowGameReconnect>(true)) window->GameDoesNotExist();
}

// Logs the cause and no more; what follows from the loss is decided in OnDisconnected.
void GameNetManager::OnConnectionLost(platform::DisconnectCause cause) {
    engine::Log::Info(std::string("Connection failure: ") + platform::ToString(cause));
}

// A rejoin whose connect fails tries again a second later rather than leaving the player at the
// reconnect window for good.
void GameNetManager::OnConnectFailed(platform::DisconnectCause cause) {
    if (!state.isReconnecting) return;
    engine::Log::Info(std::string("Rejoin connect failed: ") + platform::ToString(cause));
    GameManager* gm = gameManager.Get();
    // A finished match or a player who has quit gets no further attempt, which is what ends the
    // chain of retries.
    if (gm && !gm->IsGameOver() && !hasUserQuitTheGame) gm->NetIsLostTryToReconnect();
}

} // namespace zv
