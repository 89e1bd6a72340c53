/*
 * Answers which physics layers exist and which of them a ray may hit. Layer names become numbers
 * once, on the first request, and stay in one shared table for the rest of the process. The mask
 * builders read that table through the public getters, turn each number into a bit, and invert the
 * collected bits, so a mask lists the layers to skip and hits the others.
 */
#include "core/GameLayerUtils.h"

#include <initializer_list>

#include "engine/physics/LayerMask.h"

namespace zv {

namespace {
int Layer(const char* name) { return engine::LayerMask::NameToLayer(name); }

// The layer table is fixed for the whole program, and the masks made of these layers are asked on
// every physics step by every vehicle: each name is looked up once.
struct KnownLayers {
    int transparentFx = Layer("TransparentFX");
    int wheelCollider = Layer("WheelCollider");
    int ignoreWheelCollider = Layer("IgnoreWheelCollider");
    int ignoreRaycast = Layer("Ignore Raycast");
    int ignoreProjectile = Layer("IgnoreProjectile");
    int tankClashCollider = Layer("TankClashCollider");
    int myTankCollider = Layer("MyTankCollider");
    int wreck = Layer("Wreck");
};
// Built on the first call rather than at program load, so the engine's layer table must hold its
// names by then; later changes to that table are not seen.
const KnownLayers& Known() {
    static const KnownLayers layers;
    return layers;
}

// Working in unsigned keeps the shift defined for every input: -1 becomes all ones, and its low
// five bits are 31. Layer 8 gives 256.
int Bit(int layer) { return static_cast<int>(1u << (static_cast<unsigned>(layer) & 31u)); }

// A layer named twice does no harm, since the bits are combined with OR. Layers 2 and 8 collect 4
// + 256 = 260, and the result has every bit set except those two.
int AllBut(std::initializer_list<int> layers) {
    int leftOut = 0;
    for (int l : layers) leftOut |= Bit(l);
    return ~leftOut;
}
} // namespace

int GameLayerUtils::GetTransparentFxLayer() { return Known().transparentFx; }
int GameLayerUtils::GetWheelColliderLayer() { return Known().wheelCollider; }
int GameLayerUtils::GetIgnoreWheelColliderLayer() { return Known().ignoreWheelCollider; }
int GameLayerUtils::GetIgnoreRaycastLayer() { return Known().ignoreRaycast; }
int GameLayerUtils::GetIgnoreProjectileLayer() { return Known().ignoreProjectile; }
int GameLayerUtils::GetTankClashColliderLayer() { return Known().tankClashCollider; }
int GameLayerUtils::GetMyTankColliderLayer() { return Known().myTankCollider; }
int GameLayerUtils::GetMyWreckColliderLayer() { return Known().wreck; }

int GameLayerUtils::GetTankRaycastLayerMask() {
    return AllBut({GetIgnoreRaycastLayer(), GetTankClashColliderLayer(), GetIgnoreWheelColliderLayer(),
                   GetMyTankColliderLayer()});
}

// Unlike the tank mask above, this one keeps the MyTankCollider layer, so these rays can hit it.
int GameLayerUtils::GetAITankRaycastLayerMask() {
    return AllBut({GetIgnoreRaycastLayer(), GetTankClashColliderLayer(), GetIgnoreWheelColliderLayer()});
}

int GameLayerUtils::GetRaycastLayerMaskWithWreck() {
    return AllBut({GetIgnoreRaycastLayer(), GetTankClashColliderLayer(), GetIgnoreWheelColliderLayer(),
                   GetMyTankColliderLayer(), GetMyWreckColliderLayer()});
}

int GameLayerUtils::GetRocketRaycastLayerMask() {
    return AllBut({GetIgnoreRaycastLayer(), GetTankClashColliderLayer(), GetIgnoreWheelColliderLayer(),
                   GetMyTankColliderLayer(), GetIgnoreProjectileLayer()});
}

// Leaves out only two layers, so a shell ray can hit IgnoreProjectile and MyTankCollider colliders
// that the rocket mask skips.
int GameLayerUtils::GetShellRaycastLayerMask() {
    return AllBut({GetIgnoreRaycastLayer(), GetTankClashColliderLayer()});
}

} // namespace zv
