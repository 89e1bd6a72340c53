// A change of the room's properties as peers write it, decoded into a match of four vehicles: any
// table is decoded without a fault, a vehicle's hit points stay within 0 and its maximum, and the
// rejoin lookups of the table find -1 or more hit points.
#include "FuzzHarness.h"

#include "engine/SceneObject.h"
#include "match/GameManager.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/RoomPropsManager.h"
#include "platform/realtime/RealtimeValue.h"
#include "vehicles/VehicleController.h"

using namespace zv;

ZV_FUZZ_QUIET_LOG()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::WireReader reader(data, size);
    platform::ValueTable changed = reader.Table();
    if (!reader.Ok()) return 0;
    fuzz::FreshEngine fresh;
    GameNetwork::IsOfflineGame(false);
    engine::SceneObject& object = engine::SceneObject::Create("GameManager");
    GameManager& gm = object.AddComponent<GameManager>();
    gm.isMyTankInTeamA = true;
    RoomPropsManager& props = object.AddComponent<RoomPropsManager>();
    std::vector<VehicleController*> vehicles;
    for (int id = 1; id <= 4; ++id) {
        auto& v = engine::SceneObject::Create("Tank").AddComponent<VehicleController>();
        v.PlayerId(id);
        v.isTeamA = id <= 2;
        v.isMine = id == 1;
        v.MaxHP(100);
        gm.OnTankJoinedTheGame(&v);
        vehicles.push_back(&v);
    }
    props.lastHitTank = 2;
    changed.Set("sl", "a");  // kept as the rejoin table
    props.DecodeCustomRoomProperties(changed);
    for (VehicleController* v : vehicles)
        fuzz::Check(v->CurrentHP() >= 0 && v->CurrentHP() <= 100, "hit points stay within 0 and the maximum");
    for (int id = -1; id <= 5; ++id) fuzz::Check(props.GetHPTankFromRoomProp(id) >= -1, "a hit-point lookup is -1 or more");
    return 0;
}
