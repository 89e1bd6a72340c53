#pragma once

#include "engine/Component.h"
#include "netmatch/NetGameResultEnum.h"

namespace zv {

// The match state that every client must agree on, kept in the room's properties: per-player
// values and the room result. Check-and-set writes make the room the one referee of who destroyed
// a vehicle and which final result stands.
class RoomPropsManager : public engine::Component {
public:
    static constexpr const char* GameResultKey = "gmres";

    // The newest manager registered that still lives; a warning when there is none.
    static RoomPropsManager* Instance();

    // "gmres" = result. InGame is written plain at the start of the match; a final result only
    // replaces InGame, so the room keeps the first one written.
    void SetGameResultProperties(NetGameResultEnum result);

    void Awake() override;
    void OnDestroy() override;
};

} // namespace zv
