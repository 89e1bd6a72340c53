/*
 * Carries out the steps the account forms share without owning a view: typed text is read from a
 * field, checked, and only then written to the store or handed to the backend. A false result
 * tells the calling view to show its own refusal, while true means that the input was accepted,
 * not that the server has answered.
 */
#include "menu/AccountForms.h"

#include "backend/BackEndManager.h"
#include "core/HVDebug.h"
#include "core/RegexUtils.h"
#include "core/StringUtils.h"
#include "engine/presentation/InputField.h"
#include "menu/WindowManager.h"
#include "menu/WindowsSystemMessagesuUI.h"
#include "platform/Preferences.h"
#include "platform/SocialNetworkStandIn.h"
#include "profile/PropertiesManager.h"
#include "profile/UserSettings.h"

namespace zv::AccountForms {

void Show(const ObjectRef& view, bool shown) {
    if (engine::SceneObject* o = view.Get()) o->SetActive(shown);
}

bool IsShown(const ObjectRef& view) {
    const engine::SceneObject* o = view.Get();
    return o && o->ActiveSelf();
}

std::string TextOf(const engine::Ref<engine::InputField>& field) {
    return field ? field->GetText() : std::string();
}

void HideAll(std::initializer_list<const ObjectRef*> views) {
    for (const ObjectRef* view : views) Show(*view, false);
}

void ShowBasicLoginInfoChange(const ObjectRef& buttonsAccountChange, const ObjectRef& labelButtonsConnectVia,
                              const ObjectRef& labelConnectedAs, bool shown) {
    Show(buttonsAccountChange, shown);
    Show(labelButtonsConnectVia, shown);
    Show(labelConnectedAs, shown);
}

bool ChangePassword(const engine::Ref<engine::InputField>& password, const ObjectRef& passwordChange) {
    const std::string typed = TextOf(password);
    if (!RegexUtils::IsValidPassword(typed)) return false;
    // Reached only with a valid password. The form closes at once, without waiting for the
    // backend's answer.
    Show(passwordChange, false);
    if (BackEndManager* backend = BackEndManager::Instance()) backend->ChangePassword(typed);
    return true;
}

bool ConfirmMail(const engine::Ref<engine::InputField>& eMail, std::function<void()> onSent) {
    const std::string typed = TextOf(eMail);
    if (!RegexUtils::IsValidEmail(typed)) return false;
    platform::Preferences::SetString("mail", typed);
    auto told = [onSent = std::move(onSent)](bool sent) {
        if (sent) {
            if (onSent) onSent();
        } else if (WindowsSystemMessagesuUI* window = WindowManager::ShowWindowSystemMessage()) {
            window->SetLabelCheckConnection();
        }
    };
    // With no backend the callback runs at once with false, so the player gets the same connection
    // notice as after a failed send. The mail stays stored either way.
    if (BackEndManager* backend = BackEndManager::Instance())
        backend->SendUserInfo(std::move(told));
    else
        told(false);
    return true;
}

void FacebookSignedIn() {
    HVDebug::LogRuntime("Login was successful!");
    // Only the token's user id is kept, scrambled; the token itself stays with the SDK and is
    // never stored or logged.
    const auto token = platform::SocialNetworkStandIn::CurrentAccessToken();
    const std::string userId = token ? token->userId : std::string();
    // The three values change inside one ChangeProfile call, and the login follows it with the
    // same 3 that was just stored as SocialId.
    UserSettings::ChangeProfile([&] {
        PropertiesManager::SocialAccountId("f+" + StringUtils::StringXorCrypt(userId));
        platform::Preferences::SetString("sNick", "");
        platform::Preferences::SetInt("SocialId", 3);
    });
    if (BackEndManager* backend = BackEndManager::Instance()) backend->LoginToBackEndSocial(3);
}

} // namespace zv::AccountForms
