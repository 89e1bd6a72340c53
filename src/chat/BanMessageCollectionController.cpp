/*
 * Gives the message list's layout one point of access and records the area's edge offsets at
 * creation. Instance prefers the component that registered itself in Awake and otherwise searches
 * the scene object by name.
 */
#include "chat/BanMessageCollectionController.h"

#include "engine/Engine.h"

namespace zv {

namespace {
struct State {
    engine::Ref<BanMessageCollectionController> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

BanMessageCollectionController* BanMessageCollectionController::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ThisObjectName);
    BanMessageCollectionController* found = object ? object->GetComponent<BanMessageCollectionController>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void BanMessageCollectionController::Awake() {
    state.instance = this;
    CaptureOffsets();
}

void BanMessageCollectionController::OnDestroy() {
    // A component that is no longer the registered one leaves the entry alone.
    if (state.instance.Get() == this) state.instance = {};
}

// The offsets are a snapshot: later changes to the area show up only after another call. Without a
// list area the previous values stay.
void BanMessageCollectionController::CaptureOffsets() {
    if (!BanMessagesList) return;
    MinX = BanMessagesList->OffsetMin().x;
    MinY = BanMessagesList->OffsetMin().y;
    MaxX = BanMessagesList->OffsetMax().x;
    MaxY = BanMessagesList->OffsetMax().y;
}

} // namespace zv
