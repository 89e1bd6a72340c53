/*
 * Collects what each player does in a match and turns it into totals, badges and medals. Vehicles
 * are registered first, because the event methods find their record by player id and a write for
 * an unknown id is lost. GameIsOver then fixes the result and raises the two pending flags, and
 * the medal methods read the result and the records. The figures and the one shared instance sit
 * together in a single state object, which an engine reset replaces as a whole, while Reset clears
 * only the figures and the records.
 */
#include "match/GameStats.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "match/MedalResultController.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/RoomPropsManager.h"
#include "profile/PropertiesManager.h"
#include "vehicles/VehicleController.h"

namespace zv {

namespace {
// Everything in here goes back to its default with one assignment in Reset. A value that has to
// outlast the change to the next match belongs in State instead, as the ping and the room name do.
struct Figures {
    GameResultEnum gameResult = GameResultEnum::NA;
    int gameDuration = 0;
    float gameLoadingDuration = 0;
    float gameAvgFps = 0;
    bool isMyPlayerStatsValid = false;
    bool isMyPlayerInTeamPlay = false;
    bool hasToUploadToBackend = false;
    bool hasToSaveLifetimeStats = false;
    int totalEnemiesHP = 0;
};
struct State {
    Figures figures;
    int netPing = 0;
    std::string roomName;
    GameStats instance;
};
State state;
// The comma expression exists for its side effect: it adds the hook while the program's statics
// are initialised, and the bool only gives it a place to run. The hook empties the state in place,
// so a reference from Instance stays valid, but pointers to records do not.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

const char* ToString(GameResultEnum result) {
    switch (result) {
    case GameResultEnum::NA: return "NA";
    case GameResultEnum::Victory: return "Victory";
    case GameResultEnum::Defeat: return "Defeat";
    case GameResultEnum::Draw: return "Draw";
    case GameResultEnum::NetError: return "NetError";
    case GameResultEnum::Retreat: return "Retreat";
    case GameResultEnum::ForfeitChallenger: return "ForfeitChallenger";
    case GameResultEnum::ForfeitInviter: return "ForfeitInviter";
    }
    // A number outside the enum, for instance from a cast, ends here and reads as NA.
    return "NA";
}

GameStats& GameStats::Instance() { return state.instance; }

// Destroys the records, so pointers and references taken from the lookups and side lists must not
// be used afterwards. The two pending flags fall back to false as well, so the upload and the
// lifetime statistics have to be dealt with before this runs.
void GameStats::Reset() {
    state.figures = Figures{};
    records_.clear();
}

GameResultEnum GameStats::GameResult() { return state.figures.gameResult; }
void GameStats::GameResult(GameResultEnum value) { state.figures.gameResult = value; }
int GameStats::GameDuration() { return state.figures.gameDuration; }
float GameStats::GameLoadingDuration() { return state.figures.gameLoadingDuration; }
void GameStats::GameLoadingDuration(float value) { state.figures.gameLoadingDuration = value; }
float GameStats::GameAvgFps() { return state.figures.gameAvgFps; }
void GameStats::GameAvgFps(float value) { state.figures.gameAvgFps = value; }
int GameStats::NetPing() { return state.netPing; }
void GameStats::NetPing(int value) { state.netPing = value; }
const std::string& GameStats::RoomName() { return state.roomName; }
void GameStats::RoomName(const std::string& value) { state.roomName = value; }
bool GameStats::IsMyPlayerStatsValid() { return state.figures.isMyPlayerStatsValid; }
void GameStats::IsMyPlayerStatsValid(bool value) { state.figures.isMyPlayerStatsValid = value; }
bool GameStats::IsMyPlayerInTeamPlay() { return state.figures.isMyPlayerInTeamPlay; }
void GameStats::IsMyPlayerInTeamPlay(bool value) { state.figures.isMyPlayerInTeamPlay = value; }
bool GameStats::HasToUploadToBackend() { return state.figures.hasToUploadToBackend; }
void GameStats::HasToUploadToBackend(bool value) { state.figures.hasToUploadToBackend = value; }
bool GameStats::HasToSaveLifetimeStats() { return state.figures.hasToSaveLifetimeStats; }
void GameStats::HasToSaveLifetimeStats(bool value) { state.figures.hasToSaveLifetimeStats = value; }
int GameStats::TotalEnemiesHP() { return state.figures.totalEnemiesHP; }

// Can be repeated as vehicles join: known players are not registered twice, and the sum starts
// from 0 each time. Enemies of 1000 and 1500 hit points give 2500 after one call or after five.
void GameStats::RefreshPlayers(const std::vector<VehicleController*>& vehicles) {
    state.figures.totalEnemiesHP = 0;
    for (VehicleController* vehicle : vehicles) {
        if (!vehicle) continue;
        RegisterPlayer(vehicle);
        if (vehicle->IsEnemy()) state.figures.totalEnemiesHP += vehicle->MaxHP();
    }
}

void GameStats::RegisterPlayer(VehicleController* vehicle) {
    // Offline scene vehicles count from 1; 0 is nobody.
    if (!vehicle || vehicle->PlayerId() < 1) return;
    // Nick, tank and side are read only when the record is made; a later call for the same id
    // changes none of them and keeps the figures gathered so far.
    if (Find(vehicle->PlayerId())) return;
    engine::Log::Info("RegisterPlayer " + std::to_string(vehicle->PlayerId()) + " " + vehicle->NickName());
    // The own vehicle can join before the match manager knows the own side, when every side test
    // still reads "enemy"; it is never one.
    const bool enemy = !vehicle->isMine && vehicle->IsEnemy();
    // Adding at the end of a deque leaves references to the existing elements valid, so record
    // pointers already handed out survive a player joining late.
    records_.emplace_back(vehicle->PlayerId(), vehicle->NickName(), vehicle->TankId(), enemy, vehicle->isMine,
                          vehicle->IsPlatinum());
}

PlayerStats* GameStats::Find(int playerId) {
    for (PlayerStats& record : records_)
        if (record.PlayerId() == playerId) return &record;
    return nullptr;
}

PlayerStats& GameStats::GetPlayerStats(int playerId) {
    if (PlayerStats* record = Find(playerId)) return *record;
    if (!GameNetwork::IsOfflineGame()) engine::Log::Error("No PlayerStat for playerId=" + std::to_string(playerId));
    // One spare record serves every miss, so it is emptied each time; otherwise figures written
    // after an earlier miss would show up in this one. Two references obtained from misses are the
    // same object.
    notKept_ = PlayerStats();
    return notKept_;
}

PlayerStats& GameStats::GetMyPlayerStats() {
    for (PlayerStats& record : records_)
        if (record.IsMine()) return record;
    notKept_ = PlayerStats();
    return notKept_;
}

// The pointers lead into the stored records, not to copies, so a flag set through this list, as
// GetMedalsInRoster does, is seen by every later reader.
std::vector<PlayerStats*> GameStats::GetMyTeamPlayers() {
    std::vector<PlayerStats*> out;
    for (PlayerStats& record : records_)
        if (!record.IsEnemy()) out.push_back(&record);
    return out;
}

std::vector<PlayerStats*> GameStats::GetEnemyTeamPlayers() {
    std::vector<PlayerStats*> out;
    for (PlayerStats& record : records_)
        if (record.IsEnemy()) out.push_back(&record);
    return out;
}

std::vector<PlayerStats*> GameStats::GetMyTeamPlayersSortedByXP() {
    std::vector<PlayerStats*> out = GetMyTeamPlayers();
    // The stable sort keeps players with equal XP in registration order: 50, 80, 50 becomes 80,
    // the first 50, the second 50.
    std::stable_sort(out.begin(), out.end(), [](const PlayerStats* a, const PlayerStats* b) { return a->XP() > b->XP(); });
    return out;
}

int GameStats::TotalMyTeamKills() const {
    int total = 0;
    for (const PlayerStats& record : records_)
        if (!record.IsEnemy()) total += record.Kills();
    return total;
}

int GameStats::TotalMyTeamDamage() const {
    int total = 0;
    for (const PlayerStats& record : records_)
        if (!record.IsEnemy()) total += record.Damage();
    return total;
}

bool GameStats::HasMyTeamCapturedEnemyFlag() const {
    for (const PlayerStats& record : records_)
        if (!record.IsEnemy() && record.HasCapturedEnemyFlag()) return true;
    return false;
}

// ---- medals

namespace {

using Figure = int (PlayerStats::*)() const;

// The first value is taken whatever it is, so a side with only negative figures returns its true
// highest: -5 and -3 give -3, not 0. An empty side gives 0.
int Highest(const std::vector<PlayerStats*>& side, Figure figure) {
    int best = 0;
    bool any = false;
    for (const PlayerStats* record : side) {
        int value = (record->*figure)();
        if (!any || value > best) best = value;
        any = true;
    }
    return best;
}

// The own figure is above 0 and no teammate under another nick has more: a tie still awards.
bool IsBestOfSide(const PlayerStats& mine, const std::vector<PlayerStats*>& side, Figure figure) {
    const int own = (mine.*figure)();
    // Without this test a side on which nobody scored would tie at 0 and the medal would go to a
    // player who did nothing.
    if (own <= 0) return false;
    for (const PlayerStats* record : side)
        if (record->PlayerName() != mine.PlayerName() && (record->*figure)() > own) return false;
    return true;
}

// One more of the medal in the profile. At the top of the counter the next one starts again at 1;
// a counter already beyond it (written by something else) is left alone and shows nothing.
void CountMedal(MedalType type, int (*read)(), void (*write)(int)) {
    // Traced through: 9998 becomes 9999, 9999 becomes 1, and 10000 returns without a write.
    const int count = read();
    if (count > GameStats::MaxMedalCount) return;
    write(count == GameStats::MaxMedalCount ? 1 : count + 1);
    // The profile is written first and does not depend on the results screen; with no medal show
    // present the medal still counts.
    if (MedalResultController* show = MedalResultController::Instance()) show->AddMedal(type);
}

} // namespace

// Needs the final result and the final figures of the whole side, since the badges compare
// teammates with each other. It marks records only; the profile counters are the business of
// GetMedals.
void GameStats::GetMedalsInRoster() {
    std::vector<PlayerStats*> side = GetMyTeamPlayers();
    const bool victory = GameResult() == GameResultEnum::Victory;
    for (PlayerStats* record : side)
        if (victory && record->Kills() == PlayersForExecutionMedal) record->Executioner = true;
    // Pairs a figure with the flag it earns, so one loop handles the three badges that go to the
    // side's best.
    struct Badge {
        Figure figure;
        bool PlayerStats::*flag;
    };
    const Badge badges[] = {{&PlayerStats::Damage, &PlayerStats::AceGunner},
                            {&PlayerStats::Kills, &PlayerStats::TankKiller},
                            {&PlayerStats::DecapturedPoints, &PlayerStats::Defender}};
    for (const Badge& badge : badges) {
        const int best = Highest(side, badge.figure);
        // With a best of 0 the comparison below would match every player who has nothing. With
        // damage of 900, 900 and 400 the first two get the badge.
        if (best <= 0) continue;
        for (PlayerStats* record : side)
            if ((record->*badge.figure)() == best) record->*badge.flag = true;
    }
}

// Nothing here remembers that a match was already counted, so each call adds to the profile again;
// it has to run once per match, after GameIsOver. Setup comes last because the show must have
// received its medals before it is laid out.
void GameStats::GetMedals() {
    SetExecutioner();
    SetAceGunner();
    SetTankKiller();
    SetDefender();
    if (MedalResultController* show = MedalResultController::Instance()) show->Setup();
}

void GameStats::SetExecutioner() {
    const PlayerStats& mine = GetMyPlayerStats();
    // Exactly six kills are required, so seven do not qualify. This is the only one of the four
    // medals that depends on the result; the others can be earned in a defeat.
    if (mine.Kills() != PlayersForExecutionMedal || GameResult() != GameResultEnum::Victory) return;
    // The two arguments look alike but name different overloads: the parameter types of CountMedal
    // pick the getter for the first and the setter for the second.
    CountMedal(MedalType::Executioner, &PropertiesManager::MedalExecutioner, &PropertiesManager::MedalExecutioner);
}

void GameStats::SetAceGunner() {
    if (!IsBestOfSide(GetMyPlayerStats(), GetMyTeamPlayers(), &PlayerStats::Damage)) return;
    CountMedal(MedalType::AceGunner, &PropertiesManager::MedalAceGunner, &PropertiesManager::MedalAceGunner);
}

void GameStats::SetTankKiller() {
    if (!IsBestOfSide(GetMyPlayerStats(), GetMyTeamPlayers(), &PlayerStats::Kills)) return;
    CountMedal(MedalType::TankKiller, &PropertiesManager::MedalTankKiller, &PropertiesManager::MedalTankKiller);
}

void GameStats::SetDefender() {
    if (!IsBestOfSide(GetMyPlayerStats(), GetMyTeamPlayers(), &PlayerStats::DecapturedPoints)) return;
    CountMedal(MedalType::Defender, &PropertiesManager::MedalDefender, &PropertiesManager::MedalDefender);
}

// A hit that takes no hit points still counts as a hit: losses of 120 and 0 leave 2 hits and 120
// damage.
void GameStats::PlayerHitEnemy(int playerId, int enemyLostHP) {
    PlayerStats& record = GetPlayerStats(playerId);
    record.Hits(record.Hits() + 1);
    record.Damage(record.Damage() + enemyLostHP);
}

void GameStats::PlayerFireShell(int playerId) {
    PlayerStats& record = GetPlayerStats(playerId);
    record.Shots(record.Shots() + 1);
}

void GameStats::PlayerKilledEnemy(int playerId) {
    PlayerStats& record = GetPlayerStats(playerId);
    record.Kills(record.Kills() + 1);
}

// Overwrites rather than adds, so the last reported time stands.
void GameStats::PlayerIsKilled(int playerId, float gameTimeElapsed) { GetPlayerStats(playerId).TimeAlive(gameTimeElapsed); }

void GameStats::PlayerCapturedEnemyFlag(int playerId) { GetPlayerStats(playerId).HasCapturedEnemyFlag(true); }

void GameStats::PlayerReturnedYouFlag(int playerId) { GetPlayerStats(playerId).HasReturnedYouFlag(true); }

void GameStats::GameIsOver(GameResultEnum result, float elapsedTime, float avgFps) {
    // The room is read before the figures below are written, so the arguments of this call have
    // the last word on result, duration and frame rate.
    if (RoomPropsManager* props = RoomPropsManager::InstanceIfAny())
        props->GetResultGameFromRoom();
    else
        engine::Log::Info("Not RoomPropsManager");
    state.figures.gameResult = result;
    // The fraction is cut off, not rounded: 125.9 seconds are kept as 125.
    state.figures.gameDuration = engine::Mathf::TruncateToInt(elapsedTime);
    state.figures.gameAvgFps = avgFps;
    // Two separate flags let the upload and the lifetime statistics be completed independently of
    // each other. A second call raises both again.
    state.figures.hasToUploadToBackend = true;
    state.figures.hasToSaveLifetimeStats = true;
}

} // namespace zv
