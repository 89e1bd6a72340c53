/*
 * Steps the stored aim mode on a click and shows the matching icon and message. There are two
 * tables of modes, one with assisted aiming (on, off) and one without (full, semi, none), and
 * IsAssistedAiming picks between them at each use. Both share one stored number, so its meaning
 * depends on the table. OnClick stores and uploads the new mode, Update takes the message down
 * after its delay, and ShowAfterStart presents the current mode once after a wait.
 */
#include "match_hud/AutoAimSwitcher.h"

#include "backend/BackEndManager.h"
#include "core/GameObjectUtils.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/presentation/Animator.h"
#include "match/GameManager.h"
#include "match_hud/AssistedAimingActiveIndicator.h"
#include "match_hud/AssistedAimingStaticIndicator.h"
#include "match_hud/GameGuiManager.h"
#include "match_hud/GameNguiController.h"
#include "match_hud/PanelGameChat.h"
#include "match_hud/PlayerCamera.h"
#include "profile/PropertiesManager.h"
#include "weapons/AssistedAimingController.h"

namespace zv {

namespace {
// The two tables overlap: a stored 1 is semi-automatic aim in one and "on" in the other, and 0 is
// "none" or "off".
constexpr int fullAim = 2;
constexpr int semiAim = 1;
constexpr int noAim = 0;
constexpr int assistedOn = 1;
constexpr int assistedOff = 0;

void SetShown(engine::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// Takes the reference itself, so the owner's field is emptied too; this serves both the chat's
// current message and the switcher's own.
void Hide(engine::Ref<engine::SceneObject>& message) {
    if (message) message->SetActive(false);
    message = {};
}

float Now() { return engine::Time::TimeSinceStart(); }
} // namespace

bool AutoAimSwitcher::IsAssistedAiming() {
    const AssistedAimingController* assisted = AssistedAimingController::Instance();
    return assisted && assisted->UseAssistedAiming();
}

// Shows the icon and hides the others of its table; a mode outside the table shows nothing new.
void AutoAimSwitcher::ShowOnly(engine::SceneObject* icon) {
    if (IsAssistedAiming()) {
        for (auto* other : {FullAutoAim.Get(), SemiAutoAim.Get(), EmptyAutoAim.Get(), AssistedAimOn.Get(), AssistedAimOff.Get()})
            SetShown(other, other == icon);
        return;
    }
    // Without assisted aiming its two icons are left as they are.
    for (auto* other : {FullAutoAim.Get(), SemiAutoAim.Get(), EmptyAutoAim.Get()}) SetShown(other, other == icon);
}

// Gives null for a mode outside the current table; ShowMessage accepts that and then shows
// nothing.
engine::SceneObject* AutoAimSwitcher::MessageOf(int mode) const {
    if (IsAssistedAiming()) {
        if (mode == assistedOn) return AssistedAimMessageOn.Get();
        if (mode == assistedOff) return AssistedAimMessageOff.Get();
        return nullptr;
    }
    if (mode == fullAim) return FullAutoAimMessage.Get();
    if (mode == semiAim) return SemiAutoAimMessage.Get();
    if (mode == noAim) return EmptyAutoAimMessage.Get();
    return nullptr;
}

void AutoAimSwitcher::Start() {
    int mode = PropertiesManager::AutomaticGunSight();
    if (IsAssistedAiming()) {
        // Assisted aiming has no full automatic aim: it is the "on" mode there.
        if (mode == fullAim) PropertiesManager::AutomaticGunSight(mode = assistedOn);
        // The call above also changes the local mode, so a stored 2 is saved as 1 and shows the
        // "on" icon here.
        if (mode == assistedOn) ShowOnly(AssistedAimOn.Get());
        if (mode == assistedOff) ShowOnly(AssistedAimOff.Get());
        return;
    }
    if (mode == fullAim) ShowOnly(FullAutoAim.Get());
    if (mode == semiAim) ShowOnly(SemiAutoAim.Get());
    if (mode == noAim) ShowOnly(EmptyAutoAim.Get());
}

void AutoAimSwitcher::HideMessages() {
    // The chat panel's message is hidden along with the switcher's own, so the new one does not
    // appear beside it.
    PanelGameChat* chat = ChatPanel ? ChatPanel.Get() : PanelGameChat::Instance();
    if (chat) Hide(chat->CurrentMessage);
    Hide(CurrentMessage);
}

void AutoAimSwitcher::ShowMessage(engine::SceneObject* message) {
    CurrentMessage = message;
    SetShown(message, true);
    // Update measures the visible time from here, so each new message gets the full delay.
    LastAction = Now();
}

void AutoAimSwitcher::OnClick() {
    if (GameManager* gm = GameManager::Instance())
        if (PlayerCamera* camera = gm->playerCamera.Get()) camera->RestartAutoaim();
    HideMessages();
    const int mode = PropertiesManager::AutomaticGunSight();
    int next = 0;
    if (IsAssistedAiming()) {
        // Anything other than "on" switches to "on", so a leftover 2 becomes 1.
        next = mode == assistedOn ? assistedOff : assistedOn;
        ShowOnly(next == assistedOn ? AssistedAimOn.Get() : AssistedAimOff.Get());
        // Switching off hides both reticles at once; left alone, they hide themselves only when
        // their target is gone or too close.
        if (next == assistedOff)
            if (GameGuiManager* gui = GameGuiManager::Instance())
                if (GameNguiController* panel = gui->gameNguiController.Get()) {
                    if (panel->assistedStaticAiming) panel->assistedStaticAiming->Deactivate();
                    if (panel->assistedActiveAiming) panel->assistedActiveAiming->Deactivate();
                }
    } else {
        // The cycle runs 2, 1, 0 and back to 2; an unknown value also goes to 2.
        next = mode == fullAim ? semiAim : (mode == semiAim ? noAim : fullAim);
        ShowOnly(next == fullAim ? FullAutoAim.Get() : (next == semiAim ? SemiAutoAim.Get() : EmptyAutoAim.Get()));
    }
    // Stored before the upload is started, so the new mode is already in place when UploadSetup
    // runs.
    PropertiesManager::AutomaticGunSight(next);
    if (BackEndManager* backend = BackEndManager::Instance()) backend->UploadSetup();
    ShowMessage(MessageOf(next));
}

void AutoAimSwitcher::Update() {
    if (CurrentMessage && CurrentMessage->ActiveSelf() && Now() - LastAction >= MessageVisibleDelay) Hide(CurrentMessage);
}

void AutoAimSwitcher::ShowAfterStart(float delay) { StartRoutine(ShowAfterStartRoutine(delay)); }

engine::Routine AutoAimSwitcher::ShowAfterStartRoutine(float delay) {
    co_await engine::WaitSeconds(MessageDelayAfterStart + delay);
    PanelGameChat* chat = ChatPanel ? ChatPanel.Get() : PanelGameChat::Instance();
    if (chat) Hide(chat->CurrentMessage);
    // The mode is read after the wait, so a click made meanwhile is reflected in the message.
    engine::SceneObject* message = MessageOf(PropertiesManager::AutomaticGunSight());
    PlayAnimation();
    ShowMessage(message);
    SetShown(BlockCollider.Get(), false);
}

void AutoAimSwitcher::PlayAnimation() {
    for (auto& animator : BlinkingAnimations)
        if (animator) animator->SetInteger(BlinkStateName, 1);
    // The blinking is ended by a separate routine, so the caller can show its message without
    // waiting anim_delay seconds.
    StartRoutine(StopAnimation());
}

engine::Routine AutoAimSwitcher::StopAnimation() {
    co_await engine::WaitSeconds(anim_delay);
    // The animators are checked again, since one may have gone during the wait.
    for (auto& animator : BlinkingAnimations)
        if (animator) animator->SetInteger(BlinkStateName, 0);
}

} // namespace zv
