/*
 * Drives one realtime client from connecting through matchmaking and rooms to spawning vehicles.
 * The client is made on first use and shared through file state, together with the identity it is
 * given. What members agree on lies in room properties, and readers fall back to a default when a
 * value is absent or of the wrong type. Who a member is travels in a packed name of five parts,
 * whose leading strength lets a plain text sort rank players for team making. The name has to be
 * set before a random join or CreateRoom, because both derive the matchmaking id from the vehicle
 * in it.
 */
#include "netmatch/GameNetwork.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "backend/GamePropertiesManager.h"
#include "chat/BadWords.h"
#include "core/AppConstant.h"
#include "core/AppManager.h"
#include "core/ConvertUtils.h"
#include "core/StringUtils.h"
#include "core/TextForms.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "garage/BoosterManagerUUI.h"
#include "garage/TankUpgrades.h"
#include "garage/TankVR.h"
#include "match/GameConfig.h"
#include "netmatch/StartingList.h"
#include "netmatch/TankInstantiation.h"
#include "netmatch/TankNetDto.h"
#include "netmatch/TeamList.h"
#include "netmatch/TeamPlay.h"
#include "profile/PropertiesManager.h"
#include "profile/UserManager.h"
#include "profile/UserSettings.h"
#include "vehicles/TankManager.h"

namespace zv {

namespace {
// The game counts as offline until the first connect call. The auth values and the name are kept
// here because they may be set before a client exists; Client() hands them over when it makes one.
struct State {
    bool IsOfflineGame = true;
    platform::RealtimeAuthValues authValues;
    std::string playerName;
    std::unique_ptr<platform::RealtimeClient> client;
    // The room whose unreadable starting list has been logged, so a frame loop logs it once.
    std::string badListLoggedRoom;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

const char* const kNetVersion = "2018090301";

// The first enabled region, in the order the game prefers them; the measured best one when known.
platform::RealtimeRegion BestEnabledRegion() {
    using R = platform::RealtimeRegion;
    const std::pair<int, R> order[] = {
        {GamePropertiesManager::RegionEurope, R::Europe}, {GamePropertiesManager::RegionUnitedStates, R::USA},
        {GamePropertiesManager::RegionAsia, R::Asia},     {GamePropertiesManager::RegionJapan, R::Japan},
        {GamePropertiesManager::RegionAustralia, R::Australia}, {GamePropertiesManager::RegionKorea, R::Korea},
        {GamePropertiesManager::RegionIndia, R::India},
    };
    // The cached code is looked up in the whole table, without regard to the enabled bits, and an
    // unknown code falls through to the enabled regions.
    const std::string cached = GamePropertiesManager::CachedBestRegion();
    for (auto& [bit, region] : order)
        if (!cached.empty() && platform::RealtimeRegionCode(region) == cached) return region;
    const int enabled = GamePropertiesManager::EnabledRegions();
    // The sign test keeps a mask of 0 or below from choosing: -1 would have every bit set. With
    // Europe and Asia both enabled, Europe wins by coming first in the table.
    for (auto& [bit, region] : order)
        if (enabled > 0 && (enabled & bit) != 0) return region;
    return R::Europe;
}

void ConnectWith(const std::string& version, platform::RealtimeRegion region, bool autoJoinLobby) {
    // Set before the state check, so the game leaves offline mode even when the client is already
    // connected and the call ends early.
    state.IsOfflineGame = false;
    platform::RealtimeClient& client = GameNetwork::Client();
    // Anything but a fully disconnected client keeps its present connection: the requested region
    // and version are dropped, also while a disconnect is still under way.
    if (client.State() != platform::RealtimeState::Disconnected) {
        engine::Log::Info(std::string("Connect: already ") + platform::ToString(client.State()) + ", room '" +
                          client.RoomName() + "'");
        return;
    }
    // Both settings go in before Connect, so the connection has them from its start.
    client.MaxResends(10);
    client.CrcCheckEnabled(true);
    engine::Log::Info("Connect " + platform::RealtimeRegionCode(region) + " " + version);
    client.Connect(region, version, autoJoinLobby);
}

// A room made here: open, listed in the lobby with the game's keys, and the objects of a member
// who left kept for the member's return.
platform::RealtimeRoomOptions Options(bool isVisible, int maxPlayers, platform::ValueTable properties) {
    platform::RealtimeRoomOptions options;
    options.visible = isVisible;
    options.open = true;
    options.maxPlayers = maxPlayers;
    options.initialProperties = std::move(properties);
    // A room listing carries the keys named here; IsEqualMatchMaking reads the matchmaking id from
    // such a listing and turns down a room without it.
    options.lobbyKeys = GameNetwork::LobbyListedKeys();
    options.keepCachedEventsOfLeft = true;
    return options;
}

// The gate for the room readers and writers below: null without a client and also with one that is
// connected but in no room. It never makes a client.
platform::RealtimeClient* RoomClient() {
    platform::RealtimeClient* client = GameNetwork::ClientIfMade();
    return client && client->InRoom() ? client : nullptr;
}

void SetRoomProperty(const std::string& key, platform::RealtimeValue value) {
    platform::RealtimeClient* client = RoomClient();
    // A write outside a room is lost with a warning; it is not kept for the next room.
    if (!client) {
        engine::Log::Warning("Room property " + key + " not written: not in a room");
        return;
    }
    client->SetRoomProperties(platform::ValueTable{{key, std::move(value)}});
}

// An integer property as the room holds it (an int or a decimal text); none when absent or not one.
std::optional<int> RoomInt(const std::string& key) {
    platform::RealtimeClient* client = RoomClient();
    const platform::RealtimeValue* value = client ? client->RoomProperties().Find(key) : nullptr;
    if (!value) return std::nullopt;
    if (value->Is(platform::RealtimeValue::Type::Int)) return value->AsInt();
    if (const std::string* text = value->AsStringPtr()) return ConvertUtils::TryParseInt(*text);
    return std::nullopt;
}

// The non-empty text of a bot slot; "" when absent, empty or not a text.
std::string AiSlot(const platform::ValueTable& props, int slot) {
    const platform::RealtimeValue* value = props.Find(GameNetwork::RoomParam_AiPlayerPref + std::to_string(slot));
    const std::string* text = value ? value->AsStringPtr() : nullptr;
    return text ? *text : "";
}

void BeforeJoinOrCreate(platform::RealtimeClient& client) {
    // A vehicle survives its owner's lost connection, so a rejoining client finds it again.
    client.AutoCleanUpPlayerObjects(GameNetwork::autoCleanUpPlayerObjects);
}

// Decimal with an optional sign, fitting 32 bits; nothing else.
std::optional<int> ParseInt32(const std::string& text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Catches the empty text and a lone sign, which would otherwise come out as 0.
    if (i == text.size()) return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
        // Checked after each digit, so the value is at most 2147483648 before the next
        // multiplication and cannot overflow 64 bits however long the text is. That limit lets the
        // digits of -2147483648 through.
        if (value > 2147483648LL) return std::nullopt;
    }
    if (negative) value = -value;
    // The sign decides the last case: -2147483648 fits, while +2147483648 passed the digit check
    // and is refused here.
    if (value > 2147483647LL || value < -2147483648LL) return std::nullopt;
    return static_cast<int>(value);
}

// The separator inside a nick would shift every later part for every member, and a line feed
// would split the starting list, so neither may stay in it. Removing one can join the text around
// it into a new separator, hence the loop.
std::string CleanNick(std::string nick) {
    // Were the separator "ab", the nick "aabb" would lose its middle and become "ab". The inner
    // search goes on from the cut and misses that one, so another full round starts, until a round
    // removes nothing.
    for (bool changed = true; changed;) {
        changed = false;
        for (const std::string& bad : {GameNetwork::PlayerNameDelimiter, std::string("\n")})
            for (std::size_t at = nick.find(bad); at != std::string::npos; at = nick.find(bad, at)) {
                nick.erase(at, bad.size());
                changed = true;
            }
    }
    return nick;
}

std::string StrengthKey(int vehicleId) {
    const float scaled = TankVR(vehicleId).CurrentVR() * 10.0f;
    // A strength that is not finite or not above 0 becomes 0, and the cap keeps the cast to int
    // defined and the text within the buffer.
    const int strength = std::isfinite(scaled) && scaled > 0 ? static_cast<int>(std::min(scaled, 1e8f)) : 0;
    char text[16];
    // Zero padding makes text order equal number order up to 99999: a rating of 8.5 gives "00085"
    // and sorts before "00123" from 12.34. SortPlayersForTeamMaking depends on this.
    std::snprintf(text, sizeof text, "%05d", strength);
    return text;
}

// The order is a contract with the Depack functions, which read by position: 0 key, 1 nick, 2
// vehicle id, 3 side, 4 premium. The nick is the one part that comes from outside, so it alone is
// cleaned.
std::string Pack(const std::string& key, const std::string& nick, int vehicleId, int teamId, const std::string& premium) {
    const std::string& d = GameNetwork::PlayerNameDelimiter;
    return key + d + CleanNick(nick) + d + std::to_string(vehicleId) + d + std::to_string(teamId) + d + premium;
}
} // namespace

std::string GameNetwork::GameNetVersion() { return AppManager::IsBetaTesting() ? "beta" : kNetVersion; }

const std::vector<std::string>& GameNetwork::LobbyListedKeys() {
    static const std::vector<std::string> keys = {"mp", "mm", "ic", "sl", "ct", "ip", "p0", "p1",
                                                  "p2", "p3", "p4", "p5", "p6", "p7", "p8", "p9"};
    return keys;
}

platform::RealtimeClient& GameNetwork::Client() {
    if (!state.client) {
        state.client = std::make_unique<platform::RealtimeClient>();
        // Identity set before the client existed reaches it here, before any caller can connect
        // with it.
        ApplyIdentityTo(*state.client);
    }
    return *state.client;
}

// Null until Client() has run once; for callers that must not bring a client into being as a side
// effect, such as RemoveListener's kind of cleanup.
platform::RealtimeClient* GameNetwork::ClientIfMade() { return state.client.get(); }
void GameNetwork::AddListener(platform::RealtimeListener* listener) { Client().AddListener(listener); }
void GameNetwork::RemoveListener(platform::RealtimeListener* listener) {
    if (state.client) state.client->RemoveListener(listener);
}

void GameNetwork::SetCustomAuthValues(const platform::RealtimeAuthValues& values) {
    state.authValues = values;
    // An existing client gets the values at once, a later one gets them from ApplyIdentityTo.
    if (state.client) state.client->SetAuthValues(values);
}
const platform::RealtimeAuthValues& GameNetwork::CustomAuthValues() { return state.authValues; }
// Stores the name without passing it to an existing client; SetNetPlayerName is what renames that
// one, and NetPlayerName then prefers the client's name to this one.
void GameNetwork::PlayerName(const std::string& name) { state.playerName = name; }
const std::string& GameNetwork::PlayerName() { return state.playerName; }

void GameNetwork::ApplyIdentityTo(platform::RealtimeClient& client) {
    // Empty values are skipped, so they do not overwrite what the client already has.
    if (!state.authValues.empty()) client.SetAuthValues(state.authValues);
    if (!state.playerName.empty()) client.SetPlayerName(state.playerName);
}

void GameNetwork::Connect() { ConnectWith(GameNetVersion(), BestEnabledRegion(), false); }
void GameNetwork::ConnectToServer() { ConnectWith(GameNetVersion(), BestEnabledRegion(), false); }
void GameNetwork::ConnectToServer(platform::RealtimeRegion region) { ConnectWith(GameNetVersion(), region, false); }
// The suffix gives these players a version string of their own, in the same region the normal
// connect would choose.
void GameNetwork::ConnectToBadPingServer() {
    ConnectWith(GameNetVersion() + AppManager::BadPingNetVersionSuffix(), BestEnabledRegion(), false);
}
// The lobby variants pass true for autoJoinLobby. The plain connects pass false, and a rejoin then
// enters its room by name from OnConnectedToMaster.
void GameNetwork::ConnectToServerAndJoinLobby(platform::RealtimeRegion region, const std::string& version) {
    engine::Log::Info("VERSION: " + version);
    ConnectWith(version, region, true);
}
void GameNetwork::ConnectToServerAndJoinLobby() { ConnectWith(GameNetVersion(), BestEnabledRegion(), true); }

void GameNetwork::DisconnectFromServer() {
    if (state.client) state.client->Disconnect();
}

bool GameNetwork::IsConnected() { return state.client && state.client->IsConnected(); }
bool GameNetwork::IsConnecting() { return state.client && state.client->IsConnecting(); }
bool GameNetwork::IsDisconnecting() {
    return state.client && state.client->State() == platform::RealtimeState::Disconnecting;
}
bool GameNetwork::IsInRoom() { return RoomClient() != nullptr; }
bool GameNetwork::IsOfflineGame() { return state.IsOfflineGame; }
void GameNetwork::IsOfflineGame(bool value) { state.IsOfflineGame = value; }
// The room check comes first: it makes the answer false outside a room and guarantees that the
// client exists for the second half.
bool GameNetwork::IsMaster() { return RoomClient() && state.client->IsMasterClient(); }
// 0 without a client, so times taken before the first connect are not server times.
double GameNetwork::GetTime() { return state.client ? state.client->ServerTime() : 0.0; }
int GameNetwork::GetNetPing() { return IsConnected() ? state.client->PingMs() : 0; }
std::string GameNetwork::NetPlayerName() { return state.client ? state.client->PlayerName() : state.playerName; }

int GameNetwork::NetPlayerId() {
    platform::RealtimeClient* client = RoomClient();
    if (!client) return 0;
    // The own member is found by its full packed name. BuildNetPlayerName puts a random number and
    // the running time into it, so two players with the same nick and vehicle still differ. 0
    // means not in a room or not found.
    for (const platform::RealtimeMember& member : client->Members())
        if (member.name == client->PlayerName()) return member.number;
    return 0;
}

// Read back from the packed name, so the result is NoTankId until a packed name has been set.
int GameNetwork::TankId() { return DepackTankIdFromNetPlayerName(NetPlayerName()); }
void GameNetwork::LoadLevel(const std::string& sceneName) { engine::SceneManager::LoadScene(sceneName); }

void GameNetwork::PreviousGameCleanUp() {
    engine::Log::Info("CleanUp Previous Game");
    if (state.client) state.client->LocalDestroyAll();
    TankInstantiation::DestroyAll();
}

void GameNetwork::SetupLobby(const std::string& nick, int vehicleId, bool isPremium) {
    // The old match's objects are cleared before the new name is set for the next room.
    PreviousGameCleanUp();
    SetNetPlayerName(nick, vehicleId, isPremium);
}

void GameNetwork::SetupLobby(const std::string& nick, int vehicleId, int teamId, bool isPremium) {
    PreviousGameCleanUp();
    SetNetPlayerName(nick, vehicleId, teamId, isPremium);
}

void GameNetwork::SetNetPlayerName(const std::string& nick, int vehicleId, bool isPremium) {
    Client().SetPlayerName(BuildNetPlayerName(nick, vehicleId, isPremium));
}

void GameNetwork::SetNetPlayerName(const std::string& nick, int vehicleId, int teamId, bool isPremium) {
    engine::Log::Info("NET name: " + BuildNetPlayerName(nick, vehicleId, teamId, isPremium));
    Client().SetPlayerName(BuildNetPlayerName(nick, vehicleId, teamId, isPremium));
}

void GameNetwork::PrepareGameToStart() {
    PreviousGameCleanUp();
    // Runs after the cleanup while still in the room; from then on random joins pass this room by.
    CloseRoomForNewPlayers();
}

// Serves both as the filter of a random join and as the base of a new room in CreateRoom, so a
// room one player creates matches the search of the next player with the same id. The id comes
// from the own packed name and can differ between two calls, since one tier draws it at random.
platform::ValueTable GameNetwork::MatchMakingRoomProperties() {
    return platform::ValueTable{{RoomParam_MatchMakingId, ResolveMatchMakingId(TankId())},
                                {RoomParam_IsClosed, 0},
                                {RoomParam_StartingList, ""}};
}

void GameNetwork::JoinRandomRoom() {
    const platform::ValueTable expected = MatchMakingRoomProperties();
    engine::Log::Info("JoinRandomRoom with: " + expected.ToString());
    platform::RealtimeClient& client = Client();
    BeforeJoinOrCreate(client);
    client.JoinRandomRoom(expected, 0);
}

void GameNetwork::AiJoinRandomRoom() {
    platform::ValueTable expected = MatchMakingRoomProperties();
    // The one search that asks for this mark, so CloseRoomForNewAiPlayers stops these joins and
    // leaves those of JoinRandomRoom alone.
    expected.Set(RoomParam_IsAiPlayer, 0);
    platform::RealtimeClient& client = Client();
    BeforeJoinOrCreate(client);
    client.JoinRandomRoom(expected, 0);
}

void GameNetwork::JoinRandomRoomForTeamPlay(int matchMaking) {
    engine::Log::Info("JoinRandomRoomForTeamPlay");
    platform::RealtimeClient& client = Client();
    BeforeJoinOrCreate(client);
    // The matchmaking id comes from the caller, not from the own vehicle, so mates with different
    // vehicles can search for the same kind of room.
    client.JoinRandomRoom({{RoomParam_MatchMakingId, matchMaking}, {RoomParam_IsClosed, 0}, {RoomParam_StartingList, ""}}, 0);
}

void GameNetwork::JoinPrivateRoom(const std::string& roomName) {
    platform::RealtimeClient& client = Client();
    BeforeJoinOrCreate(client);
    client.JoinRoom(roomName);
}

void GameNetwork::CreateRoom(int maxPlayers) { CreateRoom("", true, maxPlayers); }

void GameNetwork::CreateRoom(const std::string& roomName, bool isVisible, int maxPlayers) {
    platform::ValueTable properties = MatchMakingRoomProperties();
    // The base table from MatchMakingRoomProperties is completed here with what the search does
    // not ask for: the map, its start group and the creation time.
    properties.Set(RoomParam_MapId, ResolveMapIdButLastMap());
    properties.Set(RoomParam_MapStartPositionsGroup, ResolveMapStartPositionsGroup());
    properties.Set(RoomParam_IsAiPlayer, 0);
    properties.Set(RoomParam_CreatedTime, GetTime());
    platform::RealtimeClient& client = Client();
    BeforeJoinOrCreate(client);
    client.CreateRoom(roomName, Options(isVisible, maxPlayers, std::move(properties)));
}

void GameNetwork::JoinOrCreateRoomForBrigadeWar(const std::string& roomName, bool isVisible, int maxPlayers,
                                                int matchMaking, int mapIndex) {
    platform::ValueTable properties{{RoomParam_MatchMakingId, matchMaking},
                                    {RoomParam_MapId, mapIndex},
                                    {RoomParam_MapStartPositionsGroup, ResolveMapStartPositionsGroup()},
                                    {RoomParam_IsClosed, 1},
                                    {RoomParam_IsAiPlayer, 0},
                                    {RoomParam_StartingList, ""},
                                    {RoomParam_CreatedTime, GetTime()}};
    platform::RealtimeClient& client = Client();
    BeforeJoinOrCreate(client);
    client.JoinOrCreateRoom(roomName, Options(isVisible, maxPlayers, std::move(properties)));
}

void GameNetwork::CreateChatRoom(const std::string& roomName, bool isVisible, int maxPlayers, int matchMaking) {
    platform::ValueTable properties{{RoomParam_MatchMakingId, matchMaking},
                                    {RoomParam_MapId, ResolveMapId()},
                                    {RoomParam_MapStartPositionsGroup, ResolveMapStartPositionsGroup()},
                                    {RoomParam_IsClosed, 1},
                                    {RoomParam_IsAiPlayer, 0},
                                    {RoomParam_StartingList, ""},
                                    {RoomParam_CreatedTime, GetTime()}};
    platform::RealtimeClient& client = Client();
    BeforeJoinOrCreate(client);
    client.CreateRoom(roomName, Options(isVisible, maxPlayers, std::move(properties)));
}

int GameNetwork::ResolveMapId() {
    // A brigade war has its map fixed beforehand. A beta tester's chosen scene comes next and,
    // when it is not among the known scenes, the choice falls back to a random one.
    if (TeamPlay::IsBrigadeWar()) return TeamPlay::MapID();
    if (AppManager::IsBetaTesting()) {
        const std::vector<std::string>& games = AppConstant::SceneGames();
        auto it = std::find(games.begin(), games.end(), PropertiesManager::BetaScene());
        if (it != games.end()) return static_cast<int>(it - games.begin());
    }
    return RandomMapId();
}

int GameNetwork::RandomMapId() {
    // The number is a position in SceneGames. It travels through the room property and is looked
    // up in the same list by GetRoomGameScene, so reordering that list changes which map a room
    // means.
    const int index = engine::Random::Range(0, static_cast<int>(AppConstant::SceneGames().size()));
    engine::Log::Info("RandomMapId " + std::to_string(index));
    return index;
}

int GameNetwork::ResolveMapIdButLastMap() {
    const int previous = GameConfig::MapId();
    // Five tries to avoid the last map, then a sixth draw is taken as it comes. The limit matters
    // where ResolveMapId keeps giving one map, as in a brigade war. With 4 equally likely maps a
    // repeat gets through once in 4^6 = 4096 times.
    for (int i = 0; i < 5; ++i) {
        const int id = ResolveMapId();
        if (id != previous) return id;
    }
    return ResolveMapId();
}

int GameNetwork::ResolveMapStartPositionsGroup() {
    if (AppManager::IsBetaTesting()) return PropertiesManager::BetaStartPositionsGroup();
    return engine::Random::Range(0, 2);
}

// Closing is a room property, not the room's open option: the random searches skip the room, while
// a join by name does not ask for it, so a player who lost the connection can still return.
void GameNetwork::CloseRoomForNewPlayers() { SetRoomProperty(RoomParam_IsClosed, 1); }
void GameNetwork::OpenRoomForNewPlayers() { SetRoomProperty(RoomParam_IsClosed, 0); }
void GameNetwork::CloseRoomForNewAiPlayers() { SetRoomProperty(RoomParam_IsAiPlayer, 1); }

std::optional<std::string> GameNetwork::GetRoomProperty(const std::string& key) {
    platform::RealtimeClient* client = RoomClient();
    const platform::RealtimeValue* value = client ? client->RoomProperties().Find(key) : nullptr;
    // No value and an empty text are kept apart: none means no room or no such key. Values that
    // are not texts come back in their printed form.
    if (!value) return std::nullopt;
    if (const std::string* text = value->AsStringPtr()) return *text;
    return value->ToString();
}

std::optional<std::string> GameNetwork::GetRoomGameScene() {
    platform::RealtimeClient* client = RoomClient();
    // A room whose map is not set is an ordinary case and gives none without an error in the log.
    if (!client || !client->RoomProperties().Has(RoomParam_MapId)) return std::nullopt;
    const std::optional<int> index = RoomInt(RoomParam_MapId);
    const std::vector<std::string>& games = AppConstant::SceneGames();
    // The index may have been written by another member, so both ends are checked before it is
    // used on the list: with 8 scenes, 0 to 7 pass and 8 is logged and refused.
    if (!index || *index < 0 || static_cast<std::size_t>(*index) >= games.size()) {
        engine::Log::Error("Room map index is not a map: " + client->RoomProperties().Get(RoomParam_MapId).ToString());
        return std::nullopt;
    }
    return games[static_cast<std::size_t>(*index)];
}

int GameNetwork::GetRoomMapStartPositionsGroup() { return RoomInt(RoomParam_MapStartPositionsGroup).value_or(0); }

int GameNetwork::GetRoomMatchMaking() {
    // Outside a room the answer is 1, while a room without a readable id gives 0.
    if (!RoomClient()) return 1;
    return RoomInt(RoomParam_MatchMakingId).value_or(0);
}

bool GameNetwork::IsRoomModernEra() {
    // Modern ids are the threshold plus a level, as ResolveMatchMakingId builds them, so one
    // comparison tells the eras apart. An unreadable id counts as 0.
    return RoomInt(RoomParam_MatchMakingId).value_or(0) >= MatchMakingId_ModernEraThreshold;
}

bool GameNetwork::IsEqualMatchMaking(const platform::RealtimeRoomListing& room, int matchMaking) {
    const platform::RealtimeValue* value = room.listedProperties.Find(RoomParam_MatchMakingId);
    // Stricter than RoomInt: an id listed as a text does not match here, even when its digits are
    // equal.
    if (!value || !value->Is(platform::RealtimeValue::Type::Int) || value->AsInt() != matchMaking) return false;
    engine::Log::Info("Selected room - " + room.name);
    return true;
}

void GameNetwork::SetRoomStartingList(const StartingList& startingList) {
    SetRoomProperty(RoomParam_StartingList, startingList.Serialize());
}

namespace {
// The room's starting list text; a value that is not a text reads as no list.
std::string RoomStartingListText() {
    platform::RealtimeClient* client = RoomClient();
    const platform::RealtimeValue* value = client ? client->RoomProperties().Find(GameNetwork::RoomParam_StartingList) : nullptr;
    if (!value) return "";
    if (const std::string* text = value->AsStringPtr()) return *text;
    // The client cannot be null here, because a value was found through it. Entering a different
    // room lets the error be logged once more.
    if (state.badListLoggedRoom != client->RoomName()) {
        state.badListLoggedRoom = client->RoomName();
        engine::Log::Error("Room starting list is not a text: " + value->ToString());
    }
    return "";
}
} // namespace

// True for any non-empty text; whether it can be read as a list shows in GetRoomStartingList.
bool GameNetwork::IsReadyRoomStartingList() { return !RoomStartingListText().empty(); }

StartingList GameNetwork::GetRoomStartingList() {
    const std::string text = RoomStartingListText();
    engine::Log::Info("-----------------" + text);
    return StartingList::DeSerialize(NetPlayerName(), text);
}

std::string GameNetwork::GetJoinedRoomName() { return state.client ? state.client->RoomName() : ""; }

int GameNetwork::RoomPlayerCount() {
    platform::RealtimeClient* client = RoomClient();
    if (!client) return 0;
    // Capped at the same MaxGamePlayers that CollectPlayersForTeamMaking applies to members and
    // bots together.
    return std::min(client->RoomMemberCount() + LobbyAiPlayerCount(), MaxGamePlayers);
}

std::vector<std::string> GameNetwork::LobbyAiPlayers() {
    std::vector<std::string> out;
    platform::RealtimeClient* client = RoomClient();
    if (!client) return out;
    for (int slot = 0; slot < AiPlayerSlots; ++slot) {
        // Empty slots are left out, so a position in the result is not a slot number: with slots 0
        // and 3 filled, the bot of slot 3 comes back at position 1.
        std::string name = AiSlot(client->RoomProperties(), slot);
        if (!name.empty()) out.push_back(std::move(name));
    }
    return out;
}

int GameNetwork::LobbyAiPlayerCount() { return static_cast<int>(LobbyAiPlayers().size()); }

std::optional<std::string> GameNetwork::GetFreeRoomAiPlayerParam() {
    platform::RealtimeClient* client = RoomClient();
    if (!client) return std::nullopt;
    for (int slot = 0; slot < AiPlayerSlots; ++slot)
        if (AiSlot(client->RoomProperties(), slot).empty()) return RoomParam_AiPlayerPref + std::to_string(slot);
    return std::nullopt;
}

void GameNetwork::SetRoomAiPlayer(const std::string& key, const std::string& aiPlayer) { SetRoomProperty(key, aiPlayer); }

std::string GameNetwork::BuildNetPlayerName(const std::string& nick, int vehicleId, int teamId, bool isPremium) {
    // Strength 123, a random 482913 and 73.25 s of running time give the key "00123_48291373.250".
    // The strength must stay in front of the underscore, where DepackStrenghtFromNetPlayerName
    // cuts. The remainder by 1000 keeps the time part short.
    const std::string key = StrengthKey(vehicleId) + "_" + std::to_string(engine::Random::Range(100000, 999999)) +
                            TextForms::Fixed(std::fmod(engine::Time::TimeSinceStartDouble(), 1000.0), 3);
    return Pack(key, UserSettings::CreateClanNick(nick), vehicleId, teamId, isPremium ? "1" : "0");
}

std::string GameNetwork::BuildNetPlayerName(const std::string& nick, int vehicleId, bool isPremium) {
    // Side 0 means no side: GetTeamList leaves such a player out and the sort treats him as a
    // solo.
    return BuildNetPlayerName(nick, vehicleId, 0, isPremium);
}

std::string GameNetwork::BuildAiPlayerName(const std::string& nick, int vehicleId) {
    // The own member number takes the place of the running time, so bots named by different
    // members get different keys; the random part separates bots of one member. About half of the
    // bots carry the premium mark.
    const std::string key = StrengthKey(vehicleId) + "_" + std::to_string(NetPlayerId()) + "." +
                            std::to_string(engine::Random::Range(100, 999));
    return Pack(key, nick, vehicleId, 0, engine::Random::Range(0, 100) > 49 ? "0" : "1");
}

std::string GameNetwork::DepackNickNameFromNetPlayerName(const std::string& name) {
    const std::vector<std::string> parts = StringUtils::Split(name, GameNetwork::PlayerNameDelimiter);
    if (parts.size() < 2) {
        engine::Log::Error("Not a packed player name DepackNick: " + name);
        return "";
    }
    // The own nick is shown as typed apart from MakeNickNameValid; other members' nicks also go
    // through the bad word filter first.
    if (name == NetPlayerName()) return UserManager::MakeNickNameValid(parts[1]);
    return UserManager::MakeNickNameValid(BadWords::ReplaceBadWordsWithGoodOnes(parts[1]));
}

int GameNetwork::DepackTankIdFromNetPlayerName(const std::string& name) {
    const std::vector<std::string> parts = StringUtils::Split(name, GameNetwork::PlayerNameDelimiter);
    // The conditional keeps parts[2] from being read when the name has fewer than three parts; a
    // short name and an unreadable number then end in the same error and NoTankId.
    const std::optional<int> id = parts.size() >= 3 ? ParseInt32(parts[2]) : std::nullopt;
    if (!id) {
        engine::Log::Error("Not a packed player name DepackTankId: " + name);
        return NoTankId;
    }
    return *id;
}

int GameNetwork::DepackTeamIdFromNetPlayerName(const std::string& name) {
    const std::vector<std::string> parts = StringUtils::Split(name, GameNetwork::PlayerNameDelimiter);
    // A name without a side part is no error and means no side; a part that is there but is not a
    // number is logged and also reads as 0.
    if (parts.size() < 4) return 0;
    const std::optional<int> id = ParseInt32(parts[3]);
    if (!id) engine::Log::Error("Not a side id DepackTeamId: " + name);
    return id.value_or(0);
}

int GameNetwork::DepackStrenghtFromNetPlayerName(const std::string& name) {
    const std::vector<std::string> parts = StringUtils::Split(name, GameNetwork::PlayerNameDelimiter);
    if (parts.size() < 3) return 0;
    // Takes the text before the underscore: "00123_48291373.250" gives "00123" and so 123. Without
    // an underscore the whole first part is tried.
    const std::optional<int> strength = ParseInt32(parts[0].substr(0, parts[0].find('_')));
    if (!strength) engine::Log::Error("Not a strength DepackStrenght: " + name);
    return strength.value_or(0);
}

bool GameNetwork::DepackIsPlatinumFromNetPlayerName(const std::string& name) {
    const std::vector<std::string> parts = StringUtils::Split(name, GameNetwork::PlayerNameDelimiter);
    if (parts.size() < 5) {
        engine::Log::Error("Not a packed player name DepackIsPlatinum: " + name);
        return true;
    }
    return ConvertUtils::StringToInt(parts[4]) != 0;
}

int GameNetwork::ResolveMatchMakingId(int vehicleId) {
    // The threshold lifts modern ids above the plain levels, so the two eras do not meet in one
    // room, and IsRoomModernEra can read the era back from the id.
    if (TankManager::Instance().GetTank(vehicleId).IsModernEra())
        return MatchMakingId_ModernEraThreshold + ResolveMatchMakingLevelModerna(vehicleId);
    return ResolveMatchMakingLevelWW2(vehicleId);
}

int GameNetwork::ResolveMatchMakingLevelModerna(int vehicleId) {
    const int tier = TankManager::Instance().ResolveTierById(vehicleId);
    // Modern vehicles use three levels: Rookie is never given. Tier 1 is Novice, the tiers up to
    // just below TierVeteran are Skilled and the rest Veteran.
    if (tier == 1) return static_cast<int>(MatchMakingLevel::Novice);
    if (tier < TierVeteran) return static_cast<int>(MatchMakingLevel::Skilled);
    return static_cast<int>(MatchMakingLevel::Veteran);
}

int GameNetwork::ResolveMatchMakingLevelWW2(int vehicleId) {
    return ResolveMatchMakingLevelWW2(TankManager::Instance().ResolveTierById(vehicleId),
                                      TankUpgrades(vehicleId).TotalUpgradesNormalized());
}

int GameNetwork::ResolveMatchMakingLevelWW2(int tier, float upgrades) {
    using L = MatchMakingLevel;
    if (tier == 1) return static_cast<int>(L::Novice);
    // Upgrades split this tier: 0.49 stays with the novices, 0.5 already plays with the rookies.
    if (tier == 2) return static_cast<int>(upgrades < 0.5f ? L::Novice : L::Rookie);
    // The named tiers are tested before the plain numbers further down, so where they overlap the
    // earlier line decides.
    if (tier > TierVeteranZelvantor) return static_cast<int>(L::Veteran);
    if (tier == TierVeteranZelvantor) return static_cast<int>(L::Skilled);
    if (tier == TierSkilled) {
        if (upgrades < 0.7f) return static_cast<int>(L::Rookie);
        // A well upgraded vehicle of this tier meets the higher level in about 16 of 100 draws.
        // The same vehicle can thus get another level on the next call, so a result that must stay
        // the same has to be kept.
        return static_cast<int>(engine::Random::Value() < 0.16f ? L::Skilled : L::Rookie);
    }
    if (tier == 4 || tier == 5) return static_cast<int>(L::Skilled);
    return static_cast<int>(L::Rookie);
}

std::vector<std::string> GameNetwork::CollectPlayersForTeamMaking(const std::vector<std::string>& memberNames,
                                                                  const std::vector<std::string>& botNames) {
    std::vector<std::string> names;
    int sideA = 0;
    int sideB = 0;
    for (const std::string& name : memberNames) {
        // Members are taken before bots, so when places run out it is the bots that stay outside.
        if (names.size() >= static_cast<std::size_t>(MaxGamePlayers)) break;
        if (!TeamPlay::IsBrigadeWar()) {
            names.push_back(name);
            continue;
        }
        // In a brigade war a member needs side 1 or 2 and one of that side's six places; others
        // are left out. Seven members of side 1 and five of side 2 give 6 + 5 = 11 names, and bots
        // may then fill up to MaxGamePlayers.
        const int side = DepackTeamIdFromNetPlayerName(StringUtils::Trim(name));
        if (side == 1 && sideA < 6) {
            ++sideA;
            names.push_back(name);
        } else if (side == 2 && sideB < 6) {
            ++sideB;
            names.push_back(name);
        }
    }
    for (const std::string& bot : botNames) {
        if (names.size() >= static_cast<std::size_t>(MaxGamePlayers)) break;
        names.push_back(bot);
    }
    return names;
}

std::vector<std::string> GameNetwork::GetPlayerListForTeamMaking() {
    std::vector<std::string> members;
    if (platform::RealtimeClient* client = RoomClient())
        for (const platform::RealtimeMember& member : client->Members()) members.push_back(member.name);
    // The sort makes the result independent of the order in which members and bots are listed.
    return SortPlayersForTeamMaking(CollectPlayersForTeamMaking(members, LobbyAiPlayers()));
}

TeamList GameNetwork::GetTeamList(const std::vector<std::string>& names) {
    TeamList teams;
    for (const std::string& name : names) {
        const int teamId = DepackTeamIdFromNetPlayerName(name);
        // Only names with a side above 0 form teams; SortPlayersForTeamMaking collects the rest
        // with the opposite test, and the two must stay complementary.
        if (teamId > 0) teams.AddPlayer(name, teamId, DepackStrenghtFromNetPlayerName(name));
    }
    teams.SortByStrenght();
    return teams;
}

int GameNetwork::GetTeamAMaxPlayersInBrigadeWar(const std::vector<std::string>& names) {
    return static_cast<int>(std::count_if(names.begin(), names.end(), [](const std::string& n) {
        return DepackTeamIdFromNetPlayerName(n) == 1;
    }));
}

int GameNetwork::GetTeamBMaxPlayersInBrigadeWar(const std::vector<std::string>& names) {
    return static_cast<int>(std::count_if(names.begin(), names.end(), [](const std::string& n) {
        return DepackTeamIdFromNetPlayerName(n) == 2;
    }));
}

std::vector<std::string> GameNetwork::SortPlayersForTeamMaking(std::vector<std::string> names) {
    // Names begin with the padded strength, so this is an ascending sort by strength, with the
    // rest of the key deciding ties. Nothing below draws at random, so the same names give the
    // same line-up.
    std::sort(names.begin(), names.end());
    const std::size_t n = names.size();
    if (n <= 2) return names;
    const TeamList teams = GetTeamList(names);
    std::vector<std::string> solos;
    for (const std::string& name : names)
        if (DepackTeamIdFromNetPlayerName(name) <= 0) solos.push_back(name);
    // Now the strongest solo comes first, which lets the weaker ones even out the sums at the end.
    std::reverse(solos.begin(), solos.end());
    // The sides of a brigade war are already in the names, so the sorted list goes back without
    // being dealt out.
    if (TeamPlay::IsBrigadeWar()) return names;

    // Side A gets the odd place: 5 names make 3 and 2. A then writes positions 0, 2, 4 and B 1, 3,
    // which fills the list exactly. The capacities add up to n, so each name has a place as long
    // as it is placed once.
    const std::size_t capacity[2] = {(n + 1) / 2, n / 2};
    std::size_t used[2] = {0, 0};
    long long sum[2] = {0, 0};
    std::vector<std::string> out(n);
    // Side 0 (A) fills positions 0, 2, 4, ...; side 1 (B) positions 1, 3, 5, ...
    auto place = [&](int side, const std::string& name) {
        out[2 * used[side] + static_cast<std::size_t>(side)] = name;
        ++used[side];
        sum[side] += DepackStrenghtFromNetPlayerName(name);
    };
    auto freePlaces = [&](int side) { return capacity[side] - used[side]; };
    int turn = 0;
    for (const Team& team : teams.GetTeamList()) {
        const std::vector<std::string>& members = team.GetPlayersNetNameTeam();
        // A team that does not fit its turn's side goes whole to the other side when it fits
        // there; otherwise it fills its side and the rest go over, so no place is written twice
        // and none beyond the list.
        int side = turn;
        // With 6 names in three teams of 2, the first team goes to A and the second to B. Each
        // side then has one place left, so the third fits nowhere whole and is split, one member
        // to each side.
        if (members.size() > freePlaces(turn) && members.size() <= freePlaces(1 - turn)) side = 1 - turn;
        for (const std::string& member : members) place(freePlaces(side) > 0 ? side : 1 - side, member);
        // The turn passes on even when the team went to the other side.
        turn = 1 - turn;
    }
    for (const std::string& solo : solos) {
        // A solo goes to the weaker side, to A on a tie, and to whichever side has room once the
        // other is full. Strengths 90, 70, 60, 40 go A, B, B, A: after 90 against 130 B is full,
        // and both sides end at 130.
        const bool toA = freePlaces(1) == 0 || (freePlaces(0) > 0 && sum[0] <= sum[1]);
        place(toA ? 0 : 1, solo);
    }
    return out;
}

engine::SceneObject* GameNetwork::InstantiateTank(const GCPlayer& player, engine::Vector3 position,
                                                  engine::Quaternion rotation) {
    // The record travels with the spawn as its instantiation data, so whoever builds the vehicle
    // from it gets nick, side, place and settings together with the object.
    TankNetDto record;
    record.NickName(UserSettings::CreateClanNick(player.NickName));
    record.PlayerId(player.ID);
    record.TankId(player.TankId);
    record.IsTeamA(player.IsTeamA);
    record.IsPlatinum(player.IsPlatinum);
    record.PlayerOrderInTeam(player.OrderInTeam);
    TankSettings settings = TankManager::Instance().GetCurrentTankSettingsById(player.TankId);
    // Boosters are worked into the settings before these go into the record; applied later, they
    // would be missing from the serialized data.
    BoosterManagerUUI(player.TankId).ApplyBoosters(settings);
    record.CurrentTankSettings(settings);
    const std::vector<platform::RealtimeValue> data{platform::RealtimeValue(record.Serialize())};
    return TankInstantiation::Instantiate(TankManager::Instance().ResolveTankResourcePathById(player.TankId), position,
                                         rotation, data);
}

} // namespace zv
