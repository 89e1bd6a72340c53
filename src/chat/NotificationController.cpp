#include "chat/NotificationController.h"

#include "backend/BackEndManager.h"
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

void NotificationController::PasteNotifications(const std::string& list) { PastedNotifications.push_back(list); }

void NotificationController::SendNotification(const std::string& nick, const std::string& code, const std::string& text) {
    if (BackEndManager* backend = BackEndManager::Instance()) backend->SendNotification(nick, code, text);
}

void NotificationController::ReallyAcceptClanInvitation(const std::string& clan, const std::string& invitationText) {
    AcceptedClanInvitations.emplace_back(clan, invitationText);
}

void NotificationController::SetAllAsRead() {
    StopInternIndicator();
    NewNotificationCount = 0;
    SetNotificationCount();
}

void NotificationController::SetNotificationCount() {
    ShownNotificationCount = NewNotificationCount + NewPrivateNotification + NewPlatoonNotification + NewBrigadeWarNotification;
}

void NotificationController::GetNotification() {
    if (BackEndManager* backend = BackEndManager::Instance()) backend->GetNotifications();
}

} // namespace zv
