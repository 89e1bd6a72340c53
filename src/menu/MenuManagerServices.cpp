/*
 * Carries out the menu's small actions: rank buttons, web links, feedback and password mail, the
 * frame-rate label, emitter sizes and chat tabs. The methods hardly depend on each other; the one
 * real chain is SendEmail, whose texts go through FormEscape and MyEscapeURL before they are
 * joined into a mailto address. Scene objects come either from the menu's own references or from a
 * lookup by name or tag on each call, so renaming or retagging an object in the scene changes what
 * is reached here. A manager, window or object that is not found turns the action into a no-op.
 */
#include "menu/MenuManager.h"

#include <string>

#include "backend/BackEndManager.h"
#include "community/ClanManager.h"
#include "core/AppConstant.h"
#include "core/Utf16.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/ParticleSystem.h"
#include "menu/WindowManager.h"
#include "menu/WindowsSystemMessagesuUI.h"
#include "platform/Preferences.h"
#include "startup/StartManager.h"

namespace zv {

namespace {
void SetActive(const engine::Ref<engine::SceneObject>& obj, bool active) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(active);
}

// A missing clan manager counts as having no clan.
bool InClan() {
    ClanManager* clans = ClanManager::Instance();
    return clans && clans->HasClan();
}

// Lowering works on UTF-16 units and not on bytes, because a letter outside ASCII takes several
// bytes in UTF-8 and changing those one by one could break it.
std::string LowerText(const std::string& text) {
    std::u16string units = Utf16::FromUtf8(text);
    for (char16_t& c : units) c = Utf16::ToLower(c);
    return Utf16::ToUtf8(units);
}

// Form encoding: a blank becomes "+", every byte but letters, digits and "-._" is percent-encoded,
// so a "+" of the text comes out as "%2B".
std::string FormEscape(const std::string& text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    // The byte must be unsigned: where char is signed, a byte from 0x80 up would be negative and c
    // >> 4 would index outside the hex table. Text outside ASCII is escaped byte by byte, so "é"
    // (C3 A9) gives "%C3%A9".
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}
} // namespace

// Without a clan all three objects keep the state they have. With one, this and
// SetBrigadeRankButton are exact opposites, so the personal pair and the brigade button are not
// shown together after either call.
void MenuManager::SetRankButton() {
    if (!InClan()) return;
    SetActive(RankButton, true);
    SetActive(RankStrip, true);
    SetActive(BrigadeRankButton, false);
}

void MenuManager::SetBrigadeRankButton() {
    if (!InClan()) return;
    SetActive(RankButton, false);
    SetActive(RankStrip, false);
    SetActive(BrigadeRankButton, true);
}

void MenuManager::ShowHalvarineFBLink() { engine::Application::OpenURL(AppConstant::SocialPageUrl()); }

void MenuManager::ShowHalvarineForum() { engine::Application::OpenURL(AppConstant::ForumUrl()); }

void MenuManager::ShowHalvarinePrivacyPolicy() { engine::Application::OpenURL(AppConstant::PrivacyPolicyUrl()); }

// Subject and body are escaped separately, before the joining, so that a "&" or "?" in the nick
// cannot end the subject field early. A nick "A B" makes the subject start with
// "Feedback%20A%20B%20", followed by the version code.
void MenuManager::SendEmail() {
    const std::string nick = platform::Preferences::GetString("pnkn", "");
    const std::string subject = MyEscapeURL("Feedback " + nick + " " + std::to_string(AppConstant::VersionCode));
    const std::string body = MyEscapeURL("My idea or bug report is...");
    engine::Application::OpenURL("mailto:" + AppConstant::SupportMail() + "?subject=" + subject + "&body=" + body);
}

// Mail clients read "+" literally, so the blanks of the form encoding become "%20".
std::string MenuManager::MyEscapeURL(const std::string& text) {
    // The order matters: after FormEscape each "+" left stands for a blank, so it can be replaced
    // without touching a plus of the text. "a+b c" becomes "a%2Bb+c" and then "a%2Bb%20c".
    std::string escaped = FormEscape(text);
    std::string out;
    for (char c : escaped) {
        if (c == '+')
            out += "%20";
        else
            out += c;
    }
    return out;
}

// Only the mail address is lowered; the nick goes to the backend in the case it was stored in.
void MenuManager::ForgotPassword() {
    BackEndManager* backend = BackEndManager::Instance();
    if (!backend) return;
    backend->ForgotPassword(platform::Preferences::GetString("pnkn", ""),
                            LowerText(platform::Preferences::GetString("mail", "")));
}

void MenuManager::ShowVRInfo() {
    if (WindowsSystemMessagesuUI* window = WindowManager::ShowWindowSystemMessage()) window->SetVRInfo();
}

void MenuManager::OnClickSetupBlaster() {
    if (StartManager* start = StartManager::Instance()) start->SetBlaster();
}

// Despite its name, timeToLastClick holds the moment of the previous tap, not a span. It is stored
// on every tap, including one that toggled, so taps at 10.0, 10.5 and 11.0 s toggle twice: both
// gaps are 0.5 s, below 0.8.
void MenuManager::ShowFPS() {
    const float now = engine::Time::TimeSinceStart();
    if (now - timeToLastClick < FpsDoubleTapSeconds) {
        if (engine::SceneObject* label = fpsText.Get()) label->SetActive(!label->ActiveSelf());
        FPSShowNow = !FPSShowNow;
    }
    timeToLastClick = now;
}

void MenuManager::SetEmitterSize() {
    engine::SceneObject* cameraObject = engine::FindObject("2DCamera");
    engine::Camera* camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr;
    if (!camera) return;
    const float scale = camera->Aspect() / DEFAULT_ASPECT;
    for (engine::SceneObject* emitters : engine::FindGameObjectsWithTag("UIEmitters"))
        for (engine::ParticleSystem* particles : emitters->GetComponents<engine::ParticleSystem>())
            particles->main.startSize *= scale;
}

void MenuManager::SetRectTransformInChat(bool inside) { IsInChatRectTransform = inside; }

// Panes are matched by object name, and those that do not match are switched off in the same pass.
// A name that no pane has therefore leaves the chat without an active pane.
void MenuManager::SetChatPanelActive(const std::string& name) {
    for (const engine::Ref<engine::SceneObject>& pane : ChatPanels)
        if (engine::SceneObject* p = pane.Get()) p->SetActive(p->Name() == name);
}

// The tab's object name is compared, not the text it displays. The chosen tab becomes opaque and
// the others half transparent; only alpha is written, so each label keeps its colour.
void MenuManager::SetTextAlphaChat(const std::string& name) {
    for (engine::SceneObject* tab : engine::FindGameObjectsWithTag("TabTextChat")) {
        engine::Text* label = tab->GetComponent<engine::Text>();
        if (!label) continue;
        label->color.a = tab->Name() == name ? 1.0f : 0.5f;
    }
}

// Just the two flags are cleared; no window or panel is closed by this call.
void MenuManager::CloseOther() {
    IsCreditsActual = false;
    IsAccSignIn = false;
}

// The number is passed on unchecked, so its meaning rests with the transitions that the object's
// animator defines on "State".
void MenuManager::HideOrLoadPanel(const std::string& name, int panelState) {
    engine::SceneObject* panel = engine::FindObject(name);
    engine::Animator* animator = panel ? panel->GetComponent<engine::Animator>() : nullptr;
    if (animator) animator->SetInteger("State", panelState);
}

} // namespace zv
