/*
 * Builds the notification inbox in two forms: a full one, whose list, message text and buttons sit
 * on the chat panel's notification tab, and a small one that only counts. Both are a
 * NotificationController whose fields are filled here, and both share the badge builder. List rows
 * come from a template registered under InboxRowPath, which has to exist before it is loaded into
 * the controller. A tapped row calls its own NotificationMessage, while the action buttons go to
 * the controller's current instance.
 */
#include "content/InboxContent.h"

#include <memory>
#include <string>

#include "chat/ChatPanelController.h"
#include "chat/NotificationController.h"
#include "chat/NotificationMessage.h"
#include "content/CommCenterContent.h"
#include "content/SceneBuilding.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/RectTransform.h"
#include "engine/presentation/Selectable.h"

namespace zv::content {

using namespace zv::engine;

namespace {
constexpr float kRowWidth = 400.0f;
constexpr float kRowHeight = 60.0f;

RectTransform& Sized(SceneObject& object, Vector2 size) {
    auto* rect = object.GetComponent<RectTransform>();
    if (!rect) rect = &object.AddComponent<RectTransform>();
    rect->SizeDelta(size);
    return *rect;
}

// The size is half a row each way, 200 by 30. Sender and time at x -100 and 100 therefore fill the
// row's 400 side by side, and y 15 and -15 split its 60 into an upper and a lower line.
Text& Label(SceneObject& parent, const std::string& name, Vector3 at) {
    SceneObject& object = Child(parent, name, at);
    Sized(object, {kRowWidth / 2, kRowHeight / 2});
    return object.AddComponent<Text>();
}

// Template builder for one row: it fills in the fields of the row's NotificationMessage, so a row
// made from it needs no further wiring.
void BuildRow(SceneObject& row) {
    Sized(row, {kRowWidth, kRowHeight});
    auto& background = row.AddComponent<Image>();
    auto& message = row.AddComponent<NotificationMessage>();
    message.Background = &background;
    message.SenderText = &Label(row, "SenderText", {-100, 15, 0});
    message.TimeText = &Label(row, "TimeText", {100, 15, 0});
    message.MessageText = &Label(row, "MessageText", {0, -15, 0});
    // Added after the texts so that it is drawn over them: black at 0.4 opacity dims the row but
    // leaves it readable. It starts hidden, so a new row looks unread.
    SceneObject& shadow = Child(row, "ReadShadow");
    Sized(shadow, {kRowWidth, kRowHeight});
    shadow.AddComponent<Image>().color = Color(0, 0, 0, 0.4f);
    shadow.SetActive(false);
    message.ReadShadow = &shadow;
    Ref<NotificationMessage> self = &message;
    row.AddComponent<Button>().onClick.AddListener([self] {
        if (NotificationMessage* tapped = self.Get()) tapped->OnClick();
    });
}

// A mark that plays while its integer "State" is 1.
Animator& Mark(SceneObject& parent, const std::string& name) {
    SceneObject& object = Child(parent, name);
    object.AddComponent<Image>();
    auto states = std::make_shared<AnimatorController>();
    // The name comes from the controller class, so the code that sets the parameter and this
    // animator agree on it.
    states->AddParameter(NotificationController::STATE_NAME, AnimatorControllerParameterType::Int);
    states->AddLayer("Base Layer");
    states->AddState(0, "Idle");
    auto& animator = object.AddComponent<Animator>();
    animator.Controller(states);
    return animator;
}

// The number is a child of the badge and both start inactive, so the count shows only once both
// are switched on. The extern mark hangs beside the badge, not in it, and is not hidden along with
// it.
void Badge(SceneObject& parent, NotificationController& inbox) {
    SceneObject& badge = Child(parent, "NotificationCountImage");
    badge.AddComponent<Image>();
    SceneObject& number = Child(badge, "NotificationCount");
    auto& count = number.AddComponent<Text>();
    count.SetText("0");
    inbox.NotificationCountImage = &badge;
    inbox.NotificationCount = &count;
    inbox.ExternInicator = &Mark(parent, "ExternIndicator");
    number.SetActive(false);
    badge.SetActive(false);
}

SceneObject& InboxButton(SceneObject& parent, const std::string& name, Vector3 at, void (NotificationController::*action)()) {
    SceneObject& object = Child(parent, name, at);
    Sized(object, {120, 50});
    object.AddComponent<Image>();
    // The controller is looked up at the moment of the tap, not captured, so the button acts on
    // whichever instance is current then and does nothing if there is none.
    object.AddComponent<Button>().onClick.AddListener([action] {
        if (NotificationController* inbox = NotificationController::Instance()) (inbox->*action)();
    });
    object.SetActive(false);
    return object;
}
} // namespace

void AddInbox(SceneObject& manager) {
    // Adding a second inbox must not register the row again, so this happens only when the path is
    // still free. It has to precede the Load below.
    if (!Resources::Has(InboxRowPath)) Resources::Register(InboxRowPath, BuildRow);
    auto& inbox = manager.AddComponent<NotificationController>();
    // Shown on the chat panel's inbox tab, where its rows and buttons take a finger.
    SceneObject& pane = Child(CommCenterPane(&ChatPanelController::NotificationPane, manager), "Inbox");
    SceneObject& list = Child(pane, "NotificationList", {0, 100, 0});
    // The height is a whole number of rows, so the controller's kVisibleRows fit exactly.
    Sized(list, {kRowWidth, NotificationController::kVisibleRows * kRowHeight});
    inbox.NotificationList = &list;
    inbox.notificationInfoTemplate = Resources::Load(InboxRowPath);
    inbox.MessageContent = &Label(pane, "MessageContent", {0, -200, 0});
    inbox.InternIndicator = &Mark(pane, "InternIndicator");
    // The badge goes on the manager and not on the pane, so it can show while the inbox tab is
    // closed.
    Badge(manager, inbox);
    SceneObject& notificationButton = Child(manager, "NotificationButton");
    notificationButton.AddComponent<Image>();
    notificationButton.SetActive(false);
    inbox.NotificationButton = &notificationButton;
    // Buttons are 120 wide and 160 apart, leaving 40 between them. The clan pair stands 60 lower,
    // under the private and platoon buttons.
    inbox.DeleteButton = &InboxButton(pane, "DeleteButton", {-240, -300, 0}, &NotificationController::DeleteMessage);
    inbox.PrivateButton = &InboxButton(pane, "PrivateButton", {-80, -300, 0}, &NotificationController::SendPrivateRequest);
    inbox.PlatoonButton = &InboxButton(pane, "PlatoonButton", {80, -300, 0}, &NotificationController::SendPlatoonRequest);
    inbox.AcceptClanButton =
        &InboxButton(pane, "AcceptClanButton", {-80, -360, 0}, &NotificationController::AcceptClanInvitation);
    inbox.DeclineClanButton =
        &InboxButton(pane, "DeclineClanButton", {80, -360, 0}, &NotificationController::DeclineClanInvitation);
}

// Only the flag and the badge's fields are set. The list, the row template, the message text and
// the buttons stay empty on this controller, so code that uses them must not count on them when
// IsGameResult is true.
void AddCountingInbox(SceneObject& parent) {
    SceneObject& holder = Child(parent, "NotificationCounter", {560, 340, 0});
    auto& inbox = holder.AddComponent<NotificationController>();
    inbox.IsGameResult = true;
    Badge(holder, inbox);
}

} // namespace zv::content
