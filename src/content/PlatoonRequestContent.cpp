/*
 * Adds animated state marks for requests and the platoon's Play button to menu objects that exist
 * already. Each mark is a child object with its own animator, handed to the controller that drives
 * it. The request controller must already be on its object, whereas the platoon controller is
 * added here and then given its button and indicator.
 */
#include "content/PlatoonRequestContent.h"

#include <memory>

#include "chat/ChatManager.h"
#include "chat/ChatPanelController.h"
#include "chat/PlatoonController.h"
#include "chat/RequestController.h"
#include "content/CommCenterContent.h"
#include "content/MenuWidgetBuilding.h"
#include "content/SceneBuilding.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Selectable.h"

namespace zv::content {

using namespace zv::engine;

namespace {
// A new controller is made per call, so each mark keeps a "State" value of its own.
Animator& StateIndicator(SceneObject& parent, const std::string& name) {
    auto states = std::make_shared<AnimatorController>();
    states->AddParameter("State", AnimatorControllerParameterType::Int);
    states->AddLayer("Base Layer");
    states->AddState(0, "Idle");
    auto& animator = Child(parent, name).AddComponent<Animator>();
    animator.Controller(states);
    return animator;
}
} // namespace

void AddRequestIndicators(SceneObject& commCenter) {
    RequestController* requests = commCenter.GetComponent<RequestController>();
    // Without a request controller no marks are made, so add that component before calling this.
    if (!requests) return;
    requests->PrivateIndicator = &StateIndicator(commCenter, "PrivateRequestIndicator");
    requests->PlatoonIndicator = &StateIndicator(commCenter, "PlatoonRequestIndicator");
    requests->BrigadeWarIndicator = &StateIndicator(commCenter, "BrigadeWarRequestIndicator");
}

void AddPlatoonController(SceneObject& manager) {
    // The leader's Play button lies on the platoon tab, where the leader taps it once both are ready.
    SceneObject& holder = CommCenterPane(&ChatPanelController::PlatoonPane, manager);
    Button& playButton = Tappable(holder, "btnPlayPlatoon", {0.5f, 1.0f}, {390, -110}, {200, 60});
    // The chat manager is looked up at the moment of the click; if there is none, the tap does
    // nothing.
    playButton.onClick.AddListener([] {
        if (ChatManager* chat = ChatManager::Instance()) chat->OnClickMakeTeamPlay();
    });
    SceneObject& play = playButton.GetGameObject();
    Animator& ready = StateIndicator(manager, "ReadyButtonIndicator");
    auto& platoon = manager.AddComponent<PlatoonController>();
    platoon.btnPlay = &play;
    // One indicator is stored twice: as an object to switch on or off and as an animator to drive.
    platoon.ReadyButtonIndicator = &ready.GetGameObject();
    platoon.ReadyIndicator = &ready;
    play.SetActive(false);
}

} // namespace zv::content
