#include "core/GameLayerUtils.h"

#include <initializer_list>

#include "engine/physics/LayerMask.h"

namespace zv {

namespace {
int Layer(const char* name) { return engine::LayerMask::NameToLayer(name); }

int Bit(int layer) { return static_cast<int>(1u << (static_cast<unsigned>(layer) & 31u)); }

int AllBut(std::initializer_list<int> layers) {
    int leftOut = 0;
    for (int l : layers) leftOut |= Bit(l);
    return ~leftOut;
}
} // namespace

int GameLayerUtils::GetTransparentFxLayer() { return Layer("TransparentFX"); }
int GameLayerUtils::GetWheelColliderLayer() { return Layer("WheelCollider"); }
int GameLayerUtils::GetIgnoreWheelColliderLayer() { return Layer("IgnoreWheelCollider"); }
int GameLayerUtils::GetIgnoreRaycastLayer() { return Layer("Ignore Raycast"); }
int GameLayerUtils::GetIgnoreProjectileLayer() { return Layer("IgnoreProjectile"); }
int GameLayerUtils::GetTankClashColliderLayer() { return Layer("TankClashCollider"); }
int GameLayerUtils::GetMyTankColliderLayer() { return Layer("MyTankCollider"); }
int GameLayerUtils::GetMyWreckColliderLayer() { return Layer("Wreck"); }

int GameLayerUtils::GetTankRaycastLayerMask() {
    return AllBut({GetIgnoreRaycastLayer(), GetTankClashColliderLayer(), GetIgnoreWheelColliderLayer(),
                   GetMyTankColliderLayer()});
}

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

int GameLayerUtils::GetShellRaycastLayerMask() {
    return AllBut({GetIgnoreRaycastLayer(), GetTankClashColliderLayer()});
}

} // namespace zv
