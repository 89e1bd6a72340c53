#pragma once

namespace zv {

// The game's physics layers, looked up by name in the engine's layer table on every call, and the
// ray masks built from them. A name missing from the table looks up as -1, whose bit is taken as
// bit 31 (shift count modulo 32), so such a mask leaves out layer 31 instead.
class GameLayerUtils {
public:
    static int GetDefaultLayer() { return 0; }
    static int GetTransparentFxLayer();
    static int GetWheelColliderLayer();
    static int GetIgnoreWheelColliderLayer();
    static int GetIgnoreRaycastLayer();
    static int GetIgnoreProjectileLayer();
    static int GetTankClashColliderLayer();
    static int GetMyTankColliderLayer();
    static int GetMyWreckColliderLayer();

    static int GetTankRaycastLayerMask();
    static int GetAITankRaycastLayerMask();
    static int GetRaycastLayerMaskWithWreck();
    static int GetRocketRaycastLayerMask();
    static int GetShellRaycastLayerMask();
};

} // namespace zv
