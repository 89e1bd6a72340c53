#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "netmatch/NetGameResultEnum.h"
#include "platform/realtime/RealtimeValue.h"

namespace zv {

class TankNetDto;
class VehicleController;

// The match state that every client must agree on, kept in the room's properties: per-player
// values keyed "<player id>*<key>" and the room result "gmres". Check-and-set writes make the room
// the one referee of who destroyed a vehicle and which final result stands; every reported change
// is decoded into this client's match, and at the end the own side's values go into the match
// statistics.
class RoomPropsManager : public engine::Component {
public:
    // The entry count once taken for a vehicle's spawn write. Changes of this size are decoded like
    // any other: a kill or hit reported alongside must not be skipped for its size.
    static constexpr int CountCustomPropForMyTank = 17;
    static constexpr const char* GameResultKey = "gmres";
    static constexpr const char* StartingListKey = "sl";
    static constexpr const char* KeyPropsSeparator = "*";
    static constexpr const char* MyHpKey = "mhp";
    static constexpr const char* ActualHpKey = "hp";
    static constexpr const char* MagmaHit = "mh";
    static constexpr const char* HasCapturedEnemyFlagKey = "hce";
    static constexpr const char* HasReturnedYouFlagKey = "hry";
    static constexpr const char* IsPlatinumKey = "ip";
    static constexpr const char* ShotsKey = "sh";
    static constexpr const char* HitsKey = "hi";
    static constexpr const char* DamageKey = "da";
    static constexpr const char* KillsKey = "ki";
    static constexpr const char* SpottedEnemiesKey = "se";
    static constexpr const char* IsDestroyKey = "isdes";
    static constexpr const char* DestroyerKey = "dst";
    static constexpr const char* DecapKey = "deck";
    static constexpr const char* CapKey = "capk";
    static constexpr const char* MyCaptureProgressKey = "myck";
    static constexpr const char* EnemyCaptureProgressKey = "enck";
    static constexpr const char* TankSendPropKey = "tsp";
    // A Draw ends a match only once its clock has run this long.
    static float MinGameDurationInSeconds();

    // "<playerId>*<key>".
    static std::string Key(int playerId, const char* key);

    // The newest manager registered that still lives; a warning when there is none.
    static RoomPropsManager* Instance();
    // The same without the warning, for callers to whom a missing manager is a normal case.
    static RoomPropsManager* InstanceIfAny();

    // Writes.
    // The 16 spawn entries of the record's player, plain.
    void SetRoomCustomPropertiesForMyTank(const TankNetDto& dto);
    // The shooter's damage and the target's hit points, only while the room result is InGame; a
    // lethal hit also marks the target destroyed by the shooter, only if nobody has yet.
    void LocalTankHitTank(VehicleController* shooter, VehicleController* target, int shotHP, int decap);
    // The own vehicle's hazard damage, for the other clients to apply.
    void LocalTankInMagma(VehicleController* own, int damage);
    void SaveCapturePoints(int playerId, int points);
    // A player's capture progress of its own or the enemy base, then that base's bar.
    void SaveMyCaptureProgressKey(int playerId, float progress);
    void SaveEnemyCaptureProgressKey(int playerId, float progress);
    // "gmres" = result. InGame is written plain at the start of the match; a final result only
    // replaces InGame, so the room keeps the first one written and every client ends on it.
    void SetGameResultProperties(NetGameResultEnum result);

    // Reading.
    // A reported change of the room's properties: every change is decoded.
    void NetCustomRoomPropertiesChanged(const platform::ValueTable& changed);
    void DecodeCustomRoomProperties(const platform::ValueTable& changed);
    // The room's result seen by this client: ends its match, or is remembered.
    void SetGameResult(NetGameResultEnum result);
    // The bars of both bases from the room's current progress entries; a bar with no entry of 1 or
    // more keeps its value.
    void SetMyCaptureProgress();
    void SetEnemyCaptureProgress();
    // The own side's final kills, capture points, decapture points and damage into the match
    // statistics, from the room's current properties.
    void GetResultGameFromRoom();
    void CheckCapturePoints();
    // From the table kept at a rejoin: the player's hit points (-1 when unknown) and damage (0).
    int GetHPTankFromRoomProp(int playerId) const;
    int GetDamageTankFromRoomProp(int playerId) const;
    void GetActualGameStats() {}
    void LogRoomProperties(const std::string& /*message*/) {}

    // The last change that held the starting list: the whole table after a rejoin.
    std::optional<platform::ValueTable> actualHashTable;
    int lastHitTank = 0;
    int lastDekapPoint = 0;

    void Awake() override;
    void OnDestroy() override;

private:
    // The bar value of one base, or none when no entry counts.
    std::optional<float> CaptureProgress(bool ownBase) const;
};

} // namespace zv
