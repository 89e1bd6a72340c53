#include "chat/ChatPanelController.h"

#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/presentation/Animator.h"

namespace zv {

namespace {
struct State {
    engine::Ref<ChatPanelController> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

ChatPanelController* ChatPanelController::Instatce() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ObjectName);
    ChatPanelController* found = object ? object->GetComponent<ChatPanelController>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void ChatPanelController::SetShown(bool shown) {
    ShowNow = shown;
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetInteger("State", shown ? 1 : 0);
}

void ChatPanelController::PlayAnimation() {
    double now = engine::Time::TimeSinceStartDouble();
    if (now - lastToggle_ < 0.833) return;
    lastToggle_ = now;
    SetShown(!ShowNow);
}

void ChatPanelController::ShowPanel() { SetShown(true); }

void ChatPanelController::HidePanel() { SetShown(false); }

void ChatPanelController::OnClickPlatoonTab() { PlatoonTabSelected = true; }

void ChatPanelController::GoToPlatoon() { ActualListType = ListType::PlatoonList; }

UserList* ChatPanelController::GetActualListInActualPanel() {
    if (UserList* list = ActualUserList.Get()) return list;
    if (ActualListType == ListType::PlatoonList) return UserListPlatoon.Get();
    return nullptr;
}

void ChatPanelController::OnClickClanChat() { ClanChatOpen = true; }

void ChatPanelController::AddSystemMessage(const std::string& message, const std::string& color) {
    MessageContent = "<color=" + color + ">" + message + "</color>\n" + MessageContent;
}
} // namespace zv
