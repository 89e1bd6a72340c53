/*
 * Keeps the current settings component reachable through Instance and looks up its coefficients by
 * tier. Awake registers the component, OnDestroy withdraws it, and an engine reset clears it too,
 * so callers must expect null.
 */
#include "weapons/AssistedAimingController.h"

#include "engine/Engine.h"
#include "engine/Ref.h"

namespace zv {

namespace {
struct State {
    engine::Ref<AssistedAimingController> instance;
};
State state;
// The comma expression lets a static initialiser add the hook; its value is just true.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

float MinAssistedScale::ForTier(int tier) const {
    const float byTier[] = {TierMinCoeficient001, TierMinCoeficient002, TierMinCoeficient003, TierMinCoeficient004,
                            TierMinCoeficient005, TierMinCoeficient006, TierMinCoeficient007, TierMinCoeficient008,
                            TierMinCoeficient009, TierMinCoeficient010};
    // Tiers count from 1 and the array from 0: tier 3 reads byTier[2].
    return tier >= 1 && tier <= 10 ? byTier[tier - 1] : 1.0f;
}

float AssistedAimingController::TierCoeficient(int tier) const {
    const float byTier[] = {TierCoeficient001, TierCoeficient002, TierCoeficient003, TierCoeficient004,
                            TierCoeficient005, TierCoeficient006, TierCoeficient007, TierCoeficient008,
                            TierCoeficient009, TierCoeficient010};
    return tier >= 1 && tier <= 10 ? byTier[tier - 1] : 1.0f;
}

AssistedAimingController* AssistedAimingController::Instance() { return state.instance.Get(); }

void AssistedAimingController::Awake() { state.instance = this; }

void AssistedAimingController::OnDestroy() {
    // A component replaced by a later Awake must not clear its successor's registration.
    if (state.instance.Get() == this) state.instance = {};
}

} // namespace zv
