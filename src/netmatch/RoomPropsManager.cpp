/*
 * Shares a match's state through the room's property table. Spawn values, hits, kills, capture
 * progress and the match result are written there under keys made of player id, separator and
 * name, or under one key for the whole room. Kills and final results carry an expected old value,
 * so the first of several competing writes wins. Changes reported by the room run through
 * DecodeCustomRoomProperties, which updates vehicles and HUD and passes results to SetGameResult;
 * GetResultGameFromRoom later rebuilds the own side's statistics from the table. Outside a room
 * the writes are dropped.
 */
#include "netmatch/RoomPropsManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/ConvertUtils.h"
#include "core/HVDebug.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "match/CtbBase.h"
#include "match/CtfManager.h"
#include "match/GameConfig.h"
#include "match/GameManager.h"
#include "match/GameStats.h"
#include "match_hud/HealthBar.h"
#include "match_hud/PlayerCamera.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/TankNetDto.h"
#include "platform/realtime/RealtimeClient.h"
#include "vehicles/VehicleController.h"

namespace zv {

using platform::RealtimeValue;
using platform::ValueTable;

namespace {
struct State {
    // Registration order; the lobby's manager and the map scene's live side by side while the map
    // loads additively, and the map's, registered later, is the one that counts.
    std::vector<engine::Ref<RoomPropsManager>> registered;
};
State state;
// Evaluated for its side effect: an engine reset empties the list of managers.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

// Null stands both for no client and for a client outside a room, so callers need a single check.
platform::RealtimeClient* RoomClient() {
    platform::RealtimeClient* client = GameNetwork::ClientIfMade();
    return client && client->InRoom() ? client : nullptr;
}

// Room values are peer data: an entry of another type is skipped with a line, never read as 0.
std::optional<int> IntEntry(const ValueTable& table, const std::string& key) {
    const RealtimeValue* v = table.Find(key);
    // A change table need not hold the key asked for, so a missing one is normal and logs nothing.
    if (!v) return std::nullopt;
    if (!v->Is(RealtimeValue::Type::Int)) {
        HVDebug::LogError("Room property is not an integer: " + key, v->ToString());
        return std::nullopt;
    }
    return v->AsInt();
}

// Progress entries start as the integer 1 and become 32-bit floats once a player writes one.
std::optional<float> NumberEntry(const ValueTable& table, const std::string& key) {
    const RealtimeValue* v = table.Find(key);
    if (!v) return std::nullopt;
    float value;
    if (v->Is(RealtimeValue::Type::Int))
        value = static_cast<float>(v->AsInt());
    else if (v->Is(RealtimeValue::Type::Float))
        value = v->AsFloat();
    else if (v->Is(RealtimeValue::Type::Double))
        value = static_cast<float>(v->AsDouble());
    else
        value = NAN;
    // Other types were turned into NaN above, so they and non-finite numbers from a peer share
    // this one refusal.
    if (!std::isfinite(value)) {
        HVDebug::LogError("Room property is not a number: " + key, v->ToString());
        return std::nullopt;
    }
    return value;
}

// The spawn write of one player: exactly its sixteen spawn keys.
bool IsSpawnWrite(const ValueTable& changed) {
    static const char* const keys[] = {
        RoomPropsManager::MyHpKey, RoomPropsManager::ActualHpKey, RoomPropsManager::HasCapturedEnemyFlagKey,
        RoomPropsManager::HasReturnedYouFlagKey, RoomPropsManager::IsPlatinumKey, RoomPropsManager::ShotsKey,
        RoomPropsManager::HitsKey, RoomPropsManager::DamageKey, RoomPropsManager::KillsKey,
        RoomPropsManager::SpottedEnemiesKey, RoomPropsManager::IsDestroyKey, RoomPropsManager::DestroyerKey,
        RoomPropsManager::DecapKey, RoomPropsManager::CapKey, RoomPropsManager::MyCaptureProgressKey,
        RoomPropsManager::EnemyCaptureProgressKey};
    // The count is tested first: it keeps front() off an empty table, and together with the
    // sixteen lookups it proves that no other key is present.
    if (changed.Size() != std::size(keys)) return false;
    const std::string& first = changed.Entries().front().first;
    const std::size_t star = first.find(RoomPropsManager::KeyPropsSeparator);
    if (star == std::string::npos) return false;
    // Id and separator of the first entry; all sixteen keys must carry the same prefix, so a mix
    // of two players does not match.
    const std::string prefix = first.substr(0, star + 1);
    for (const char* key : keys)
        if (!changed.Has(prefix + key)) return false;
    return true;
}

// Gives the bar just when the camera's target bar is showing this very vehicle; otherwise a hit on
// one vehicle would move the bar of another.
HealthBar* ShownHealthBarFor(VehicleController* vehicle) {
    GameManager* gm = GameManager::Instance();
    PlayerCamera* camera = gm ? gm->playerCamera.Get() : nullptr;
    if (!vehicle || !camera || camera->TankToHealtProgressbar() != vehicle) return nullptr;
    return HealthBar::Instance();
}
} // namespace

std::string RoomPropsManager::Key(int playerId, const char* key) {
    return std::to_string(playerId) + KeyPropsSeparator + key;
}

RoomPropsManager* RoomPropsManager::InstanceIfAny() {
    // Walks backwards, so the latest registered manager that is still alive wins.
    for (auto it = state.registered.rbegin(); it != state.registered.rend(); ++it)
        if (*it) return it->Get();
    return nullptr;
}

RoomPropsManager* RoomPropsManager::Instance() {
    if (RoomPropsManager* found = InstanceIfAny()) return found;
    engine::Log::Warning("RoomPropsManager.instance is null! Either bad RoomPropsManager.Instance call or "
                         "RoomPropsManager is not in the scene.");
    return nullptr;
}

void RoomPropsManager::Awake() {
    // Dead references are dropped on the way, so the list does not grow from scene to scene.
    std::erase_if(state.registered, [](const engine::Ref<RoomPropsManager>& r) { return !r; });
    state.registered.emplace_back(this);
}

void RoomPropsManager::OnDestroy() {
    std::erase_if(state.registered, [this](const engine::Ref<RoomPropsManager>& r) { return !r || r.Get() == this; });
}

// ---- writes ----

void RoomPropsManager::SetRoomCustomPropertiesForMyTank(const TankNetDto& dto) {
    // Writes all start values of one vehicle in a single table. IsSpawnWrite recognises it by its
    // exact sixteen keys, so a key added or removed here must change there as well.
    platform::RealtimeClient* client = RoomClient();
    if (!client) {
        HVDebug::LogError("SetRoomCustomPropertiesForMyTank - not joined in room");
        return;
    }
    const int id = dto.PlayerId();
    const int hp = dto.CurrentTankSettings().HP();
    ValueTable spawn;
    spawn.Set(Key(id, MyHpKey), hp);
    spawn.Set(Key(id, ActualHpKey), hp);
    spawn.Set(Key(id, HasCapturedEnemyFlagKey), 0);
    spawn.Set(Key(id, HasReturnedYouFlagKey), 0);
    // Sent as text, unlike the numeric entries around it, so IntEntry would refuse this key.
    spawn.Set(Key(id, IsPlatinumKey), dto.IsPlatinum() ? "True" : "False");
    // The zeros matter to others: a kill write expects the destroy entry to be 0, and a destroyer
    // of 0 reads as nobody.
    for (const char* key : {ShotsKey, HitsKey, DamageKey, KillsKey, SpottedEnemiesKey, IsDestroyKey, DestroyerKey,
                            DecapKey, CapKey})
        spawn.Set(Key(id, key), 0);
    // Progress starts at 1, the lowest value CaptureProgress counts, so a player who has captured
    // nothing still weighs in the average.
    spawn.Set(Key(id, MyCaptureProgressKey), 1);
    spawn.Set(Key(id, EnemyCaptureProgressKey), 1);
    client->SetRoomProperties(spawn);
    HVDebug::Log("set custom tank start properties:", spawn.ToString());
}

// Reports a hit by this client's shot. Damage and remaining hit points go out in one write, and a
// lethal shot adds a second one that claims the kill.
void RoomPropsManager::LocalTankHitTank(VehicleController* shooter, VehicleController* target, int shotHP, int decap) {
    platform::RealtimeClient* client = RoomClient();
    if (!client) {
        HVDebug::LogError("SetRoomCustomPropertiesLocalTankHitTank - not joined in room");
        return;
    }
    if (!shooter || !target) return;
    if (HealthBar* bar = ShownHealthBarFor(target)) bar->UpdateValue(shotHP);
    const int hp = target->CurrentHP();
    // A shot counts for no more than the hit points left: against 300, a shot of 400 deals 300 and
    // leaves 0, while one of 120 deals 120 and leaves 180.
    const bool lethal = shotHP >= hp;
    const int dealt = lethal ? hp : shotHP;
    const int hpLeft = lethal ? 0 : hp - shotHP;
    // Remembered for DecodeCustomRoomProperties, which looks for this vehicle's hit points in
    // later changes.
    lastHitTank = target->PlayerId();
    PlayerStats& shooterStats = GameStats::Instance().GetPlayerStats(shooter->PlayerId());
    if (decap > 0) shooterStats.DecapturedPoints(shooterStats.DecapturedPoints() + decap);

    ValueTable hit;
    hit.Set(Key(shooter->PlayerId(), DamageKey), shooterStats.Damage() + dealt);
    // The total is sent when it differs from the last one sent, so hits that take no capture
    // points away do not repeat it.
    if (shooterStats.DecapturedPoints() != lastDekapPoint) {
        lastDekapPoint = shooterStats.DecapturedPoints();
        hit.Set(Key(shooter->PlayerId(), DecapKey), lastDekapPoint);
    }
    hit.Set(Key(target->PlayerId(), ActualHpKey), hpLeft);
    // Once the room result has left InGame the room refuses the whole hit.
    client->SetRoomProperties(hit, {{GameResultKey, static_cast<std::int32_t>(NetGameResultEnum::InGame)}});

    if (!lethal) return;
    HVDebug::LogWarning(std::to_string(target->PlayerId()) + " " + std::to_string(shooter->PlayerId()));
    // Only the first kill write for a vehicle is applied, so exactly one client is its destroyer.
    // It does not depend on the room result: a vehicle killed in the last moment stays dead.
    ValueTable kill;
    kill.Set(Key(target->PlayerId(), IsDestroyKey), 1);
    kill.Set(Key(target->PlayerId(), DestroyerKey), shooter->PlayerId());
    client->SetRoomProperties(kill, {{Key(target->PlayerId(), IsDestroyKey), 0}});
}

// Just publishes the damage; the other clients apply it to their copy of the vehicle when they
// decode the change.
void RoomPropsManager::LocalTankInMagma(VehicleController* own, int damage) {
    platform::RealtimeClient* client = RoomClient();
    if (!client) {
        HVDebug::LogError("SetRoomCustomPropertiesLocalTankHitTank - not joined in room");
        return;
    }
    if (!own) return;
    client->SetRoomProperties({{Key(own->PlayerId(), MagmaHit), damage}});
}

void RoomPropsManager::SaveCapturePoints(int playerId, int points) {
    if (platform::RealtimeClient* client = RoomClient()) client->SetRoomProperties({{Key(playerId, CapKey), points}});
}

// Writes the player's progress and then shows the average of the room's entries, not this single
// value.
void RoomPropsManager::SaveMyCaptureProgressKey(int playerId, float progress) {
    if (platform::RealtimeClient* client = RoomClient())
        client->SetRoomProperties({{Key(playerId, MyCaptureProgressKey), progress}});
    SetMyCaptureProgress();
}

void RoomPropsManager::SaveEnemyCaptureProgressKey(int playerId, float progress) {
    if (platform::RealtimeClient* client = RoomClient())
        client->SetRoomProperties({{Key(playerId, EnemyCaptureProgressKey), progress}});
    SetEnemyCaptureProgress();
}

void RoomPropsManager::SetGameResultProperties(NetGameResultEnum result) {
    platform::RealtimeClient* client = RoomClient();
    if (!client) {
        HVDebug::LogError("SetGameResultProperties - not joined in room", ToString(result));
        return;
    }
    const ValueTable write{{GameResultKey, static_cast<std::int32_t>(result)}};
    // The start of a match is written without a condition, since there is no earlier state it must
    // find. A final result must find InGame: if VictoryA lands first, a later VictoryB finds 1
    // instead of 4 and is refused.
    if (result == NetGameResultEnum::InGame) {
        client->SetRoomProperties(write);
        return;
    }
    // Every final result expects InGame, not the last result this client remembered: a client
    // that remembered one side's victory could otherwise overwrite it with the other's after
    // other clients had already ended on the first.
    client->SetRoomProperties(write, {{GameResultKey, static_cast<std::int32_t>(NetGameResultEnum::InGame)}});
}

// ---- reading ----

void RoomPropsManager::NetCustomRoomPropertiesChanged(const ValueTable& changed) { DecodeCustomRoomProperties(changed); }

// Applies one reported change in a set order. The result and the starting list come first, since
// the list has to be kept even while no GameManager exists; the vehicle parts need one.
void RoomPropsManager::DecodeCustomRoomProperties(const ValueTable& changed) {
    if (changed.Empty()) return;
    if (IsSpawnWrite(changed)) HVDebug::Log("Decode ChangeCustomProperties set for new tank:", changed.ToString());

    if (std::optional<int> result = IntEntry(changed, GameResultKey)) {
        // The number comes from a peer, so it is checked against the enum's range before the cast.
        if (*result >= 1 && *result <= 4)
            SetGameResult(static_cast<NetGameResultEnum>(*result));
        else
            HVDebug::LogError("Room result out of range", std::to_string(*result));
    }
    if (changed.Has(StartingListKey)) {
        HVDebug::Log("Save starting list :", changed.ToString());
        // Keeps the whole change, not just the list; the two lookups by player at the end read hit
        // points and damage from this copy.
        actualHashTable = changed;
    }

    GameManager* gm = GameManager::Instance();
    if (!gm) return;

    // The HUD's target bar follows a hit point report of the vehicle it shows.
    if (changed.Has(Key(gm->GetMyPlayerId(), TankSendPropKey)) && changed.Has(Key(lastHitTank, ActualHpKey))) {
        for (const auto& entry : changed.Entries()) {
            const std::string& key = entry.first;
            const std::size_t star = key.find(KeyPropsSeparator);
            // Skips keys without a player prefix and keys of other kinds; the loop ends after the
            // first usable hit point entry.
            if (star == std::string::npos || key.substr(star + 1) != ActualHpKey) continue;
            const std::optional<int> id = ConvertUtils::TryParseInt(key.substr(0, star));
            const std::optional<int> reported = IntEntry(changed, key);
            if (!id || !reported) continue;
            // The bar takes the loss, not the new value: a vehicle at 300 that is reported at 180
            // gives 120.
            for (auto& vehicle : gm->GetAllTankControllers())
                if (vehicle && vehicle->PlayerId() == *id)
                    if (HealthBar* bar = ShownHealthBarFor(vehicle.Get())) bar->UpdateValue(vehicle->CurrentHP() - *reported);
            break;
        }
    }

    // Hazard damage that another client applied to its own vehicle.
    for (auto& vehicle : gm->GetAllTankControllers()) {
        if (!vehicle) continue;
        const std::optional<int> damage = IntEntry(changed, Key(vehicle->PlayerId(), MagmaHit));
        // The own vehicle is skipped because its entry was written by this client itself.
        if (damage && *damage > 0 && !vehicle->IsMyVehicle()) gm->HitTankByMagma(vehicle.Get(), *damage);
    }

    for (VehicleController* vehicle : gm->GetLiveTank()) {
        const std::optional<int> destroyed = IntEntry(changed, Key(vehicle->PlayerId(), IsDestroyKey));
        // An absent entry compares unequal to 1, and the second test keeps a repeated report from
        // destroying a vehicle twice.
        if (destroyed == 1 && !vehicle->IsDestroyed()) {
            HVDebug::LogError("Destroy tank: " + vehicle->NickName());
            vehicle->DestroyTank();
        }
    }
}

// The match length less 120 seconds, never below zero: 600 gives 480, and 90 gives 0.
float RoomPropsManager::MinGameDurationInSeconds() {
    return static_cast<float>(std::max(0, GameConfig::GameDurationInSeconds() - 120));
}

// Ends the match on the room's result, or parks it in lastGameResult when this client's own view
// does not support it yet.
void RoomPropsManager::SetGameResult(NetGameResultEnum result) {
    if (result == NetGameResultEnum::InGame) return;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (result == NetGameResultEnum::Draw) {
        // A draw that comes earlier than the least match time is put aside, unless this client has
        // already written a result itself.
        if (gm->GetGameTimeElapsed() >= MinGameDurationInSeconds() || gm->isOwnResultWritten)
            gm->GameOverFromPropsChange(GameResultEnum::Draw);
        else
            gm->lastGameResult = result;
        return;
    }
    VehicleController* mine = gm->GetMyTankController();
    // Compares two yes-or-no answers: for a player on side B, VictoryB gives false == false, which
    // is a win. Without an own vehicle the manager supplies the side.
    const bool mySideWon = (result == NetGameResultEnum::VictoryA) == (mine ? mine->isTeamA : gm->IsMyTankInTeamA());
    int myteamAlive = 0;
    int enemiesAlive = 0;
    for (VehicleController* vehicle : gm->GetLiveTank()) (vehicle->IsEnemy() ? enemiesAlive : myteamAlive) += 1;
    // The losing side may still count one vehicle here that its own client already saw destroyed.
    const int losersAlive = mySideWon ? enemiesAlive : myteamAlive;
    CtfManager* ctf = CtfManager::Instance();
    const bool flagDecided = ctf && ctf->CtfGameResult != GameResultEnum::NA;
    // Once this client has written its own result, the room's is the first one written: it ends
    // on that even while it still counts the losing side alive, or it would never end.
    if (losersAlive < 2 || flagDecided || gm->isOwnResultWritten)
        gm->GameOverFromPropsChange(mySideWon ? GameResultEnum::Victory : GameResultEnum::Defeat);
    else
        gm->lastGameResult = result;
}

// Averages the progress entries of both sides for one base and yields nothing outside a room or
// without a usable entry.
std::optional<float> RoomPropsManager::CaptureProgress(bool ownBase) const {
    platform::RealtimeClient* client = RoomClient();
    if (!client) return std::nullopt;
    const ValueTable& room = client->RoomProperties();
    // The own base is taken by the enemy side's "my" progress and the own side's "enemy" progress.
    const char* ownSideKey = ownBase ? MyCaptureProgressKey : EnemyCaptureProgressKey;
    const char* enemySideKey = ownBase ? EnemyCaptureProgressKey : MyCaptureProgressKey;
    float sum = 0;
    int count = 0;
    auto add = [&](const std::vector<PlayerStats*>& players, const char* key) {
        for (PlayerStats* player : players) {
            const std::optional<float> value = NumberEntry(room, Key(player->PlayerId(), key));
            // Values below 1 are left out of both sum and count. Entries of 1 and 60 give 61 / 2 =
            // 30.5.
            if (value && *value >= 1) {
                sum += *value;
                ++count;
            }
        }
    };
    add(GameStats::Instance().GetMyTeamPlayers(), ownSideKey);
    add(GameStats::Instance().GetEnemyTeamPlayers(), enemySideKey);
    if (count == 0) return std::nullopt;
    return std::clamp(sum / static_cast<float>(count), 0.0f, 100.0f);
}

namespace {
// Finds a base by whose it is, not by colour. If green is the enemy's, the own base is red; if
// green is the own one, asking for the enemy's compares false with false and gives red too. With
// either portal missing there is no answer.
CtbBase* Base(bool ownBase) {
    CtfManager* ctf = CtfManager::Instance();
    if (!ctf || !ctf->CTBColliderPortalGreen || !ctf->CTBColliderPortalRed) return nullptr;
    const bool greenIsEnemy = ctf->CTBColliderPortalGreen->isEnemyPortal;
    return ownBase == greenIsEnemy ? ctf->CTBColliderPortalRed.Get() : ctf->CTBColliderPortalGreen.Get();
}
} // namespace

void RoomPropsManager::SetMyCaptureProgress() {
    const std::optional<float> value = CaptureProgress(true);
    // Without a value the base keeps the progress it shows.
    if (CtbBase* base = Base(true); base && value) base->SetProgressValue(*value);
}

void RoomPropsManager::SetEnemyCaptureProgress() {
    const std::optional<float> value = CaptureProgress(false);
    if (CtbBase* base = Base(false); base && value) base->SetProgressValue(*value);
}

// Replaces the own side's locally counted figures with the room's, so that clients reading the
// same table reach the same numbers.
void RoomPropsManager::GetResultGameFromRoom() {
    platform::RealtimeClient* client = RoomClient();
    if (!client) return;
    const ValueTable& room = client->RoomProperties();
    GameStats& stats = GameStats::Instance();
    const std::vector<PlayerStats*> mySide = stats.GetMyTeamPlayers();
    // Kills come from the destroyer entries, which only the first kill write of each vehicle set.
    for (PlayerStats* player : mySide) player->Kills(0);
    for (PlayerStats* enemy : stats.GetEnemyTeamPlayers()) {
        const std::string key = Key(enemy->PlayerId(), DestroyerKey);
        const std::optional<int> destroyer = IntEntry(room, key);
        // 0 is the spawn value and means that nobody destroyed this vehicle.
        if (!destroyer || *destroyer < 1) continue;
        engine::Log::Info("result: " + key + ":" + std::to_string(*destroyer));
        PlayerStats& credited = stats.GetPlayerStats(*destroyer);
        credited.Kills(credited.Kills() + 1);
    }
    CheckCapturePoints();
    for (PlayerStats* player : mySide) {
        // A zero leaves the local count alone, whereas a damage entry is taken over whatever its
        // value.
        if (std::optional<int> decap = IntEntry(room, Key(player->PlayerId(), DecapKey)); decap && *decap > 0)
            player->DecapturedPoints(*decap);
        if (std::optional<int> damage = IntEntry(room, Key(player->PlayerId(), DamageKey))) player->Damage(*damage);
    }
}

// Turns capture points into percentages in two passes, because the total must be known before the
// first share. Points of 30 and 90 make 120 and become 25 and 75. Each share is rounded by itself,
// so three equal ones give 33 each and 99 together.
void RoomPropsManager::CheckCapturePoints() {
    platform::RealtimeClient* client = RoomClient();
    if (!client) return;
    const ValueTable& room = client->RoomProperties();
    CtfManager* ctf = CtfManager::Instance();
    const bool captured = ctf && ctf->PortalCaptured;
    const std::vector<PlayerStats*> mySide = GameStats::Instance().GetMyTeamPlayers();
    // Wider than the entries, so a sum of large peer values does not overflow.
    long long total = 0;
    for (PlayerStats* player : mySide) {
        const std::optional<int> points = IntEntry(room, Key(player->PlayerId(), CapKey));
        if (!points || *points < 1) continue;
        player->CapturedPoints(captured ? *points : 0);
        total += *points;
    }
    // Without a captured portal the points read above were set to 0, and there is nothing to share
    // out.
    if (!captured) return;
    for (PlayerStats* player : mySide) {
        // A side that captured without a single point shares nothing rather than 0/0.
        const float share = total > 0 ? static_cast<float>(player->CapturedPoints()) * 100.0f / static_cast<float>(total) : 0.0f;
        player->CapturedPoints(engine::Mathf::RoundToInt(share));
    }
}

// Reads the copy kept with the starting list, not the live room. -1 means unknown, and any lower
// reported value is raised to it, while 0 stays a real reading.
int RoomPropsManager::GetHPTankFromRoomProp(int playerId) const {
    if (!actualHashTable) return -1;
    const std::optional<int> hp = IntEntry(*actualHashTable, Key(playerId, ActualHpKey));
    return hp ? std::max(*hp, -1) : -1;
}

// Here unknown and no damage both read as 0, so a caller cannot tell them apart.
int RoomPropsManager::GetDamageTankFromRoomProp(int playerId) const {
    if (!actualHashTable) return 0;
    return IntEntry(*actualHashTable, Key(playerId, DamageKey)).value_or(0);
}

} // namespace zv
