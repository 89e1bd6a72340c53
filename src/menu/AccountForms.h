#pragma once

#include <functional>

#include <initializer_list>
#include <string>

#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv::engine {
class InputField;
}

// The account forms that the menu's account panel and the match's options window both carry: the
// same checks, store writes and backend requests behind each view's own labels. A missing view,
// label or field is skipped.
namespace zv::AccountForms {

using ObjectRef = engine::Ref<engine::SceneObject>;

void Show(const ObjectRef& view, bool shown);
bool IsShown(const ObjectRef& view);
std::string TextOf(const engine::Ref<engine::InputField>& field);
void HideAll(std::initializer_list<const ObjectRef*> views);
// The account's summary: the change buttons, "connect via" and "connected as", always together.
void ShowBasicLoginInfoChange(const ObjectRef& buttonsAccountChange, const ObjectRef& labelButtonsConnectVia,
                              const ObjectRef& labelConnectedAs, bool shown);

// The password form's confirm. An unsafe password returns false and touches nothing, for the
// view to show its refusal; a safe one closes the form and goes to the backend.
bool ChangePassword(const engine::Ref<engine::InputField>& password, const ObjectRef& passwordChange);
// The mail form's confirm. A mail that is not one returns false and touches nothing; a valid one
// is stored and sent with the user info: `onSent` runs once the server has it, and a failed send
// asks the player to check the connection instead.
bool ConfirmMail(const engine::Ref<engine::InputField>& eMail, std::function<void()> onSent);

// The social network said yes: the account switches to its Facebook identity and logs in with
// it. The view then shows its own connected label.
void FacebookSignedIn();

} // namespace zv::AccountForms
