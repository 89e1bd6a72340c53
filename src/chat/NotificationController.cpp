#include "chat/NotificationController.h"

#include "core/HVDebug.h"
#include "engine/Engine.h"
#include "engine/Ref.h"

namespace zv {

namespace {
struct State {
    engine::Ref<NotificationController> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

NotificationController* NotificationController::Instance() { return state.instance.Get(); }

void NotificationController::Awake() { state.instance = this; }

void NotificationController::OnDestroy() {
    if (state.instance.Get() == this) state.instance = {};
}

void NotificationController::Setup() { ++SetupCount; }

void NotificationController::DeleteClanNotificationsAfterDisband() {
    ++ClanNotificationsDeleted;
    HVDebug::Log("DeleteClanNotificationsAfterDisband");
}

} // namespace zv
