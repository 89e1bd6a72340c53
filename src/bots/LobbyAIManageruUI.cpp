/*
 * Runs one visit of a bot host to the lobby, from connecting to loading the match map. Setup
 * prepares the host's identity, the network callbacks carry it from connection to room, and Update
 * decides when the match starts while a routine adds bots alongside. Every way out of the lobby
 * without a match goes through Leave, which empties the host's bot slots before disconnecting and
 * loading the next scene. The names in aiPlayers tie this together: they are written to the room,
 * looked up on the starting list and used to recognise the host's own slots. Once leaving_ is set,
 * callbacks and routines start nothing new.
 */
#include "bots/LobbyAIManageruUI.h"

#include <algorithm>

#include "bots/MenuAiManager.h"
#include "core/AppManager.h"
#include "core/HVDebug.h"
#include "core/StringUtils.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "match/GameConfig.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/LoadingPaneluUI.h"
#include "netmatch/RoomPropsManager.h"
#include "netmatch/StartingList.h"
#include "netmatch/TeamPlay.h"
#include "profile/UserName.h"
#include "vehicles/Tank.h"
#include "vehicles/TankManager.h"

namespace zv {

namespace {
struct State {
    engine::Ref<LobbyAIManageruUI> instance;
    // Kept outside the component because a failed visit sets it and the Start of the next visit
    // reads it.
    float reconnectDelay = 0;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);


float Now() { return engine::Time::TimeSinceStart(); }

// Vehicles a bot never plays, whatever its group draws.
constexpr int ExcludedBotTankIds[] = {10106, 10107, 10196, 10203, 10206, 10208, 10298, 10303, 10403};

// A bot on the starting list whose vehicle has no template would keep every client waiting for a
// vehicle that never joins.
bool CanSpawn(int tankId) {
    TankManager& tanks = TankManager::Instance();
    // Validity is tested first, so the resource path is resolved only for a known id.
    return tanks.IsTankIdValid(tankId) && engine::Resources::Has(tanks.ResolveTankResourcePathById(tankId));
}
} // namespace

LobbyAIManageruUI* LobbyAIManageruUI::Instance() { return state.instance.Get(); }
float LobbyAIManageruUI::ReconnectDelay() { return state.reconnectDelay; }

void LobbyAIManageruUI::Destroy() {
    LobbyAIManageruUI* lobby = Instance();
    if (!lobby) return;
    lobby->GetGameObject().SetActive(false);
    engine::Destroy(&lobby->GetGameObject());
}

void LobbyAIManageruUI::Awake() {
    state.instance = this;
    GameNetwork::AddListener(this);
    aiTankIds = TankManager::Instance().GetTankIDList();
    Setup();
}

void LobbyAIManageruUI::OnDestroy() {
    GameNetwork::RemoveListener(this);
    // Clears the reference only if it still points here, so a newer lobby that has already
    // registered itself is kept.
    if (state.instance.Get() == this) state.instance = {};
}

void LobbyAIManageruUI::Setup() {
    // Half of the 100 possible draws, 0 to 49, make the host premium.
    isPremium_ = engine::Random::Range(0, 100) < 50;
    MenuAiManager::PlayerName(UserName().CreateNickAI());
    const std::string nick = MenuAiManager::PlayerName();
    const int vehicleId = MenuAiManager::SelectedTankId();
    GameNetwork::SetupLobby(nick, vehicleId, isPremium_);
    // The host's own nick opens the list, so CreateUniqueNick does not hand it to a bot.
    aiNicks = {nick};
    // With a team play id set, no connection is requested and the wait for players begins at once.
    // The era check may already leave the lobby here, before Start has run.
    if (TeamPlay::TeamPlayId() != 0) {
        isWaitingForPlayers = true;
        hasToConnect = false;
        LeaveLobbyOnEraNotMatched();
    } else {
        isWaitingForPlayers = false;
        hasToConnect = true;
    }
    lobbyStartTime = Now();
}

// The scene data is set once the component exists, so the panels are set on the first frame.
void LobbyAIManageruUI::Start() {
    if (engine::SceneObject* panel = lobbyPanel.Get()) panel->SetActive(true);
    if (LoadingPaneluUI* panel = loadingPanel.Get()) panel->GetGameObject().SetActive(false);
    if (engine::Text* label = nextAIs.Get()) label->SetText("");
    TankManager& tanks = TankManager::Instance();
    const int vehicleId = MenuAiManager::SelectedTankId();
    const std::string templateName = tanks.IsTankIdValid(vehicleId) ? tanks.ResolvePrefabNameById(vehicleId) : "NA";
    if (engine::Text* label = tankLabel.Get()) label->SetText("Tank: " + templateName);
    if (engine::Text* label = nickLabel.Get()) label->SetText("Nick: " + MenuAiManager::PlayerName());
    if (engine::Text* label = gameStatsLabel.Get()) label->SetText("Games # " + std::to_string(MenuAiManager::GamesPlayed()));
    // Taking hasToConnect back keeps Update from connecting on the next frame; the delayed routine
    // makes the one connect instead. Without a delay the flag stays set and Update connects as
    // soon as it may.
    if (hasToConnect && state.reconnectDelay > 0) {
        hasToConnect = false;
        engine::Log::Info("LobbyAI: connecting again in " + std::to_string(static_cast<int>(state.reconnectDelay)) + " s");
        StartRoutine(ConnectAfter(state.reconnectDelay));
    }
    StartRoutine(AiPlayerFactory());
}

engine::Routine LobbyAIManageruUI::ConnectAfter(float delay) {
    co_await engine::WaitRealSeconds(delay);
    // The visit may have ended during the wait, and connecting then would open a connection for a
    // lobby that is on its way out.
    if (!leaving_) Connect();
}

// Two steps are driven from here: the pending connect, then the start of the match. For the start,
// a list already in the room is taken over as it is; otherwise this host waits until
// IsGameReadyToStart agrees, builds the list from the current players and publishes it. Both ways
// end in the same loading step.
void LobbyAIManageruUI::Update() {
    if (leaving_) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        GoBackToMenu();
        return;
    }
    if (engine::Text* label = timeLabel.Get()) label->SetText(DateTimeFormatter::ConvertTimeToMMSS(GetTimeElapsed()));
    // A connect asked for while the last connection is still closing waits until it has closed.
    if (hasToConnect && !GameNetwork::IsDisconnecting()) {
        hasToConnect = false;
        Connect();
    }
    if (!isWaitingForPlayers || !GameNetwork::IsInRoom()) return;
    platform::RealtimeClient& client = GameNetwork::Client();
    StartingList list;
    if (GameNetwork::IsReadyRoomStartingList()) {
        engine::Log::Info("Max players:" + std::to_string(client.RoomMaxPlayers()) + "Active players  " +
                          std::to_string(GameNetwork::RoomPlayerCount()));
        list = GameNetwork::GetRoomStartingList();
    } else {
        if (!IsGameReadyToStart()) {
            ShowWaitingForPlayersLabel();
            return;
        }
        list = StartingList(GameNetwork::NetPlayerName(), GameNetwork::GetPlayerListForTeamMaking());
        StartTheGameForAllPlayers(list);
    }
    // Cleared before loading is prepared, so no later frame prepares the match again, even when
    // the preparation fails and the lobby stays up for a few seconds.
    isWaitingForPlayers = false;
    PrepareGameAndStartLoading(list);
}

void LobbyAIManageruUI::Connect() {
    engine::Log::Info("AI connect");
    ShowConnectingLabel();
    GameNetwork::ConnectToServer(AppManager::aiNetRegion());
}

void LobbyAIManageruUI::TryToJoinRoom() {
    ShowJoiningGameLabel();
    GameNetwork::AiJoinRandomRoom();
}

// Counts the try before waiting, so the next failure sees the raised number. After the wait it
// joins only if the host is still connected and in no room, as either can change in the meantime.
engine::Routine LobbyAIManageruUI::TryNextJoinRoomDelayed(float delay) {
    ++joinTries;
    co_await engine::WaitSeconds(delay);
    if (!leaving_ && GameNetwork::IsConnected() && !GameNetwork::IsInRoom()) TryToJoinRoom();
}

void LobbyAIManageruUI::OnConnectedToMaster() {
    engine::Log::Info("LobbyAI: connected to the room service");
    if (!leaving_) TryToJoinRoom();
}

void LobbyAIManageruUI::OnJoinedRoom() {
    platform::RealtimeClient& client = GameNetwork::Client();
    engine::Log::Info("LobbyAI: joined room " + client.RoomName() + " " + client.RoomProperties().ToString());
    // A good join ends the row of failures, so the next connection problem starts again from the
    // shortest delay.
    state.reconnectDelay = 0;
    isWaitingForPlayers = true;
    // Restarts the clock, so the time limit for starting with few players counts from the join and
    // not from the time spent connecting.
    lobbyStartTime = Now();
    // Names from an earlier room must not be looked up in this one, so they go before the factory
    // adds new bots.
    ResetAiPlayers();
    GameNetwork::CloseRoomForNewAiPlayers();
    LeaveLobbyOnEraNotMatched();
}

void LobbyAIManageruUI::OnJoinRandomFailed(int /*code*/, const std::string& message) {
    engine::Log::Info("LobbyAI: random join failed (" + message + ")");
    // joinTries starts at 0 and grows by one with each retry. Failures one to four see 0, 1, 2 and
    // 3 and each schedule another join after 3 seconds; the fifth sees 4 and reloads the lobby.
    if (joinTries > MaxJoinTries) ReloadLobby();
    else StartRoutine(TryNextJoinRoomDelayed(JoinRetryDelay));
}

void LobbyAIManageruUI::OnCreateRoomFailed(int code, const std::string& message) {
    LogLobbyException("creating a room failed " + std::to_string(code) + " " + message);
    ReloadLobby();
}

void LobbyAIManageruUI::OnConnectFailed(platform::DisconnectCause cause) {
    ReconnectLater(std::string("the connection failed: ") + platform::ToString(cause));
}

void LobbyAIManageruUI::OnConnectionLost(platform::DisconnectCause cause) {
    ReconnectLater(std::string("the connection was lost: ") + platform::ToString(cause));
}

void LobbyAIManageruUI::OnDisconnected() {
    engine::Log::Info("LobbyAI: disconnected");
    // Leave sets both flags before it disconnects, so the host's own disconnect is not taken for a
    // failure and does not lengthen the delay.
    if (isDisconnectValid || leaving_) return;
    ReconnectLater("disconnected");
}

// Nobody is there to tap the disconnect window: the host goes back to a fresh lobby visit and
// connects again after a wait that doubles with every failure in a row.
void LobbyAIManageruUI::ReconnectLater(const std::string& reason) {
    if (leaving_) return;
    // Failures in a row give 1, 2, 4, 8, 16 and then 30 seconds, as 32 is cut to the maximum. The
    // value must be stored before the reload, because the next visit takes its wait from it.
    state.reconnectDelay =
        state.reconnectDelay <= 0 ? FirstReconnectDelay : std::min(state.reconnectDelay * 2, MaxReconnectDelay);
    LogLobbyException(reason + ", trying again in " + std::to_string(static_cast<int>(state.reconnectDelay)) + " s");
    ReloadLobby();
}

bool LobbyAIManageruUI::IsRoomFull() const {
    const int maxPlayers = GameNetwork::Client().RoomMaxPlayers();
    // A maximum of 0 means no usable limit, and the room then never counts as full.
    return maxPlayers > 0 && GameNetwork::RoomPlayerCount() >= maxPlayers;
}

// Measures how long the room has been full without a break. The first call that finds it full
// starts the timer, and a call that finds a free place resets it, so the 3 seconds begin anew
// after someone leaves. It has to be called repeatedly to work, which Update does through
// IsGameReadyToStart.
bool LobbyAIManageruUI::IsRoomFullTooLong() {
    if (!IsRoomFull()) {
        fullRoomTimer.Reset();
        return false;
    }
    if (!fullRoomTimer.IsStarted()) fullRoomTimer.Start();
    // Both tick counts become doubles before the division, so fractions of a second are kept.
    const double running =
        static_cast<double>(engine::Engine::Current().GetClock().LocalTicks() - fullRoomTimer.startTicks) /
        static_cast<double>(engine::Clock::TicksPerSecond);
    return running > HowLongWaitForSlowMaster;
}

// The master starts a full room at once. Any other client gives the master 3 seconds to do so and
// then starts the match itself. A room that is not full needs at least 2 players and more than 45
// seconds since lobbyStartTime.
bool LobbyAIManageruUI::IsGameReadyToStart() {
    if (GameNetwork::IsMaster() && IsRoomFull()) {
        engine::Log::Info(" Game started - room is full and IsMaster");
        return true;
    }
    if (IsRoomFullTooLong()) {
        engine::Log::Info(" Game started - room is full to long");
        return true;
    }
    if (GameNetwork::RoomPlayerCount() < MinPlayersForGame) return false;
    if (GetTimeElapsed() > StartGameWithMinPlayersInTime) {
        engine::Log::Info(" Game started - Start Game With MinPlayers In Time" +
                          std::to_string(static_cast<int>(StartGameWithMinPlayersInTime)));
        return true;
    }
    return false;
}

// Adds at most one bot per pass, with a random pause of 2 to 4 seconds before each. Passes outside
// a room or after the wait for players has ended do nothing but keep the routine alive. Reaching
// the player limit ends it for the rest of the visit, so a place that becomes free later is not
// filled again.
engine::Routine LobbyAIManageruUI::AiPlayerFactory() {
    bool alienCheckArmed = true;
    while (true) {
        co_await engine::WaitSeconds(engine::Random::Range(2.0f, 4.0f));
        if (leaving_) co_return;
        if (!isWaitingForPlayers || !GameNetwork::IsInRoom()) continue;
        if (GameNetwork::RoomPlayerCount() > GameNetwork::MaxGamePlayers - 1) co_return;
        if (alienCheckArmed) {
            alienCheckArmed = false;
            const std::optional<std::string> slot = GameNetwork::GetFreeRoomAiPlayerParam();
            // Checked once, before this host's first bot. If the first free slot is not slot 0,
            // someone else's bot already sits there and the room belongs to another host. With no
            // free slot at all the check passes, and AddLobbyAiPlayer gives up on its own.
            if (slot && *slot != GameNetwork::RoomParam_AiPlayerPref + "0") {
                HVDebug::LogWarning("Alien BOT detected, reloading lobby..");
                // No bot goes into a room this host is leaving.
                ReloadLobby();
                co_return;
            }
        }
        AddLobbyAiPlayer();
    }
}

void LobbyAIManageruUI::AddLobbyAiPlayer() {
    // In the editor the host stops at maxAIPlayers - 1 bots, 10 with the default of 11.
    if (engine::Application::IsEditor() && static_cast<int>(aiPlayers.size()) >= maxAIPlayers - 1) return;
    HVDebug::Log("AddLobbyAiPlayer");
    const std::optional<std::string> slot = GameNetwork::GetFreeRoomAiPlayerParam();
    if (!slot) {
        HVDebug::LogWarning("Failed GameNetwork.GetFreeRoomAiPlayerParam().");
        return;
    }
    const std::string nick = CreateUniqueNick();
    const int vehicle = RandomTankId(MenuAiManager::SelectedTankId());
    const std::string name = GameNetwork::BuildAiPlayerName(nick, vehicle);
    HVDebug::Log("SetRoomAiPlayer " + *slot + " = " + name);
    GameNetwork::SetRoomAiPlayer(*slot, name);
    // The packed name is stored exactly as written to the slot; later lookups on the starting list
    // and in the slots compare the whole string.
    aiPlayers.push_back(name);
    if (engine::Text* label = nextAIs.Get())
        label->SetText(label->GetText() + "New AI: " + nick + " " + TankManager::Instance().ResolvePrefabNameById(vehicle) +
                       "\n");
}

// Draws until the nick differs from the host's and from those of all bots made in this visit, then
// remembers it. Should 1000 redraws all be taken, the last one is used although it is a duplicate.
std::string LobbyAIManageruUI::CreateUniqueNick() {
    UserName names;
    std::string nick = names.CreateNickAI();
    // The generator draws from a large set; the bound only keeps a broken one from spinning.
    for (int i = 0; i < 1000 && std::find(aiNicks.begin(), aiNicks.end(), nick) != aiNicks.end(); ++i)
        nick = names.CreateNickAI();
    aiNicks.push_back(nick);
    return nick;
}

int LobbyAIManageruUI::RandomTankId(int tankId) {
    // The fallback for every case without a candidate: the host's vehicle, or the default one when
    // the host's cannot spawn. The group below still comes from the id passed in, not from this
    // fallback.
    const int own = CanSpawn(tankId) ? tankId : MenuAiManager::DefaultTankId;
    if (MenuAiManager::IsOnlyOneTankSelected()) return own;
    const int group = GameNetwork::ResolveMatchMakingId(tankId);
    std::vector<int> candidates;
    for (int id : aiTankIds) {
        if (std::find(std::begin(ExcludedBotTankIds), std::end(ExcludedBotTankIds), id) != std::end(ExcludedBotTankIds))
            continue;
        // The cheaper group comparison comes first, so the template lookup runs only for vehicles
        // of the right group.
        if (GameNetwork::ResolveMatchMakingId(id) == group && CanSpawn(id)) candidates.push_back(id);
    }
    if (candidates.empty()) return own;
    return candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

// Clears both the names this lobby holds and the bots kept for the match, so neither carries over
// from an earlier room.
void LobbyAIManageruUI::ResetAiPlayers() {
    aiPlayers.clear();
    GameConfig::ResetAiPlayers();
}

bool LobbyAIManageruUI::IsPlayerAndRoomEraEqual() const {
    TankManager& tanks = TankManager::Instance();
    const int id = MenuAiManager::SelectedTankId();
    // An id that is not valid counts as not modern, so such a host only fits a room that is not
    // modern either.
    const bool modern = tanks.IsTankIdValid(id) && tanks.GetTank(id).IsModernEra();
    return GameNetwork::IsRoomModernEra() == modern;
}

bool LobbyAIManageruUI::LeaveLobbyOnEraNotMatched() {
    if (IsPlayerAndRoomEraEqual()) return false;
    LogLobbyException("LeaveLobbyOnEraNotMatched");
    ReloadLobby();
    return true;
}

void LobbyAIManageruUI::StartTheGameForAllPlayers(const StartingList& list) {
    // The room leaves matchmaking before it holds a list, and holds the list before the match counts
    // as running.
    GameNetwork::PrepareGameToStart();
    GameNetwork::SetRoomStartingList(list);
    if (RoomPropsManager* props = RoomPropsManager::Instance()) props->SetGameResultProperties(NetGameResultEnum::InGame);
}

void LobbyAIManageruUI::PrepareGameAndStartLoading(const StartingList& list) {
    GCPlayer& player = GameConfig::Player();
    const std::string ownName = GameNetwork::NetPlayerName();
    const bool ownOnList = list.IsPlayerOnList(ownName);
    // A host missing from the list gets ID 0 but does not stop the match: its bots may still be on
    // the list and need it to run them. Only when neither the host nor any bot is listed is the
    // list treated as bad.
    if (ownOnList) {
        player.ID = list.GetPlayerId(ownName);
        player.IsTeamA = list.IsPlayerInTeamA(player.ID);
        player.OrderInTeam = list.GetPlayerOrderInTeam(player.ID);
        player.TankId = GameNetwork::DepackTankIdFromNetPlayerName(ownName);
        player.NickName = GameNetwork::DepackNickNameFromNetPlayerName(ownName);
        player.IsPlatinum = GameNetwork::DepackIsPlatinumFromNetPlayerName(ownName);
    } else {
        player.ID = 0;
    }
    if (LoadingPaneluUI* panel = loadingPanel.Get()) {
        panel->Setup(list);
        panel->GetGameObject().SetActive(true);
    }
    if (engine::SceneObject* panel = lobbyPanel.Get()) panel->SetActive(false);
    GameConfig::startingList() = list;
    GameConfig::JoinedRoomName(GameNetwork::GetJoinedRoomName());
    // Only the match's bots are cleared here. The member ResetAiPlayers would also empty
    // aiPlayers, which the loop below reads.
    GameConfig::ResetAiPlayers();
    for (const std::string& name : aiPlayers) {
        const int id = list.GetPlayerId(name);
        const int tankId = GameNetwork::DepackTankIdFromNetPlayerName(name);
        // A bot whose slot was written too late for the list has no valid id there and is left out
        // of the match, as is a name without a vehicle id.
        if (id <= 0 || tankId == GameNetwork::NoTankId) continue;
        GCPlayer bot;
        bot.ID = id;
        bot.IsTeamA = list.IsPlayerInTeamA(id);
        bot.IsPlatinum = GameNetwork::DepackIsPlatinumFromNetPlayerName(name);
        bot.OrderInTeam = list.GetPlayerOrderInTeam(id);
        bot.TankId = tankId;
        bot.NickName = GameNetwork::DepackNickNameFromNetPlayerName(name);
        GameConfig::AiPlayers().push_back(bot);
    }
    if (!ownOnList && GameConfig::AiPlayers().empty()) {
        StartRoutine(HandleBadStartingListException());
        return;
    }
    // From here the bots belong to a match, so ClearOwnBotSlots leaves their slots alone, even if
    // the missing scene below sends the host back to the lobby.
    startedMatch_ = true;
    const std::optional<std::string> scene = GameNetwork::GetRoomGameScene();
    if (!scene) {
        LogLobbyException("Failed gameScene is null");
        ReloadLobby();
        return;
    }
    GameConfig::PrepareGameSceneForLoading(*scene);
    MenuAiManager::GamesPlayed(MenuAiManager::GamesPlayed() + 1);
    engine::Log::Info("LobbyAI: game # " + std::to_string(MenuAiManager::GamesPlayed()) + " on " + *scene + " with " +
                      std::to_string(GameConfig::AiPlayers().size()) + " bots");
    // Set directly instead of through Leave, because the match needs the connection that Leave
    // would close. It still stops Update, the bot factory and the reconnect handling while the map
    // loads.
    leaving_ = true;
    AppManager::LoadGameScene(*scene);
}

engine::Routine LobbyAIManageruUI::HandleBadStartingListException() {
    LogLobbyException("Sorry AI player is not on StartingList.");
    // The room is closed to new players before the pause, so nobody joins a room whose list cannot
    // be used. The reload follows 3 seconds later.
    PreventIssue_BlockedLobbyByUnclosedRoom();
    co_await engine::WaitSeconds(3.0f);
    ReloadLobby();
}

void LobbyAIManageruUI::PreventIssue_BlockedLobbyByUnclosedRoom() {
    HVDebug::LogWarning("PreventIssue_BlockedLobbyByUnclosedRoom");
    GameNetwork::CloseRoomForNewPlayers();
}

std::vector<std::string> LobbyAIManageruUI::ClearOwnBotSlots() {
    std::vector<std::string> cleared;
    // Nothing is touched once a match has its list, whether this host or another client published
    // it, because the names in the slots may then be in use. The empty result tells Leave that
    // there is nothing to wait for.
    if (startedMatch_ || aiPlayers.empty() || !GameNetwork::IsInRoom() || GameNetwork::IsReadyRoomStartingList())
        return cleared;
    platform::RealtimeClient& client = GameNetwork::Client();
    for (int slot = 0; slot < GameNetwork::AiPlayerSlots; ++slot) {
        const std::string key = GameNetwork::RoomParam_AiPlayerPref + std::to_string(slot);
        const platform::RealtimeValue* value = client.RoomProperties().Find(key);
        const std::string* name = value ? value->AsStringPtr() : nullptr;
        // Slots holding a name that this host did not write are skipped, so another host's bots
        // stay in the room.
        if (!name || std::find(aiPlayers.begin(), aiPlayers.end(), *name) == aiPlayers.end()) continue;
        GameNetwork::SetRoomAiPlayer(key, "");
        cleared.push_back(key);
    }
    engine::Log::Info("LobbyAI: cleared " + std::to_string(cleared.size()) + " bot slots of the room it leaves");
    aiPlayers.clear();
    return cleared;
}

// The flags come first, so callbacks arriving during the exit are ignored. The running routines
// are stopped before the clearing routine starts, as the other order would stop that one too. With
// no slots to empty, the host leaves in the same call.
void LobbyAIManageruUI::Leave(bool toMenu) {
    leaving_ = true;
    isDisconnectValid = true;
    StopAllRoutines();
    std::vector<std::string> cleared = ClearOwnBotSlots();
    if (cleared.empty()) {
        FinishLeaving(toMenu);
        return;
    }
    StartRoutine(LeaveWhenSlotsCleared(std::move(cleared), toMenu));
}

// A disconnect drops what the service has not yet taken in: the host stays until the room shows
// its slots empty, or a short while has passed.
engine::Routine LobbyAIManageruUI::LeaveWhenSlotsCleared(std::vector<std::string> keys, bool toMenu) {
    const float until = engine::Time::RealtimeSinceStartup() + SlotClearWaitSeconds;
    // Checks once per frame for up to 2 seconds and gives up early if the room is gone. It then
    // leaves in any case, so a service that does not answer cannot hold the host here.
    while (engine::Time::RealtimeSinceStartup() <= until && GameNetwork::IsInRoom()) {
        bool cleared = true;
        for (const std::string& key : keys) {
            const std::optional<std::string> value = GameNetwork::GetRoomProperty(key);
            // A property that is missing counts as cleared, just like an empty one.
            if (value && !value->empty()) cleared = false;
        }
        if (cleared) break;
        co_await engine::NextFrame();
    }
    FinishLeaving(toMenu);
}

void LobbyAIManageruUI::FinishLeaving(bool toMenu) {
    // The disconnect may still be running when the next lobby comes up, which is why Update holds
    // its connect back until it has finished.
    GameNetwork::DisconnectFromServer();
    if (toMenu) AppManager::LoadMenuAiScene();
    else AppManager::LoadLobbyAiScene();
}

void LobbyAIManageruUI::ReloadLobby() {
    // Several failures can ask for a reload in a row; only the first request to leave takes
    // effect, and its target scene stays the chosen one.
    if (!leaving_) Leave(false);
}

void LobbyAIManageruUI::GoBackToMenu() {
    if (!leaving_) Leave(true);
}

void LobbyAIManageruUI::OnClickBackButton() { GoBackToMenu(); }

float LobbyAIManageruUI::GetTimeElapsed() const { return Now() - lobbyStartTime; }

void LobbyAIManageruUI::ShowWaitingForPlayersLabel() {
    StatusLabels().ShowWaiting(tankistsQueueText, GameNetwork::RoomPlayerCount());
}

void LobbyAIManageruUI::ShowConnectingLabel() { StatusLabels().ShowOnly(connectingLabel.Get()); }

void LobbyAIManageruUI::ShowJoiningGameLabel() { StatusLabels().ShowOnly(joiningGameLabel.Get()); }

void LobbyAIManageruUI::HideAllStatusLabels() { StatusLabels().HideAll(); }

// Built anew for each use from the current label references, so it holds no pointers of its own
// between frames. A label the scene does not provide is passed on as null.
LobbyStatusLabels LobbyAIManageruUI::StatusLabels() const {
    return {connectingLabel.Get(), waitingForPlayersLabel.Get(), tankistsQueueLabel.Get(), joiningGameLabel.Get()};
}

void LobbyAIManageruUI::LogLobbyException(const std::string& msg) { HVDebug::LogError("LobbyAI: " + msg); }

} // namespace zv
