/*
 * Stores private conversations in a plain list and answers questions about them by partner nick.
 * Nearly every method goes through Find and does nothing, or returns false or empty text, when the
 * partner has no conversation, so callers need no check of their own. A conversation must
 * therefore be opened with AddUserMessage before lines or flags can be filed into it. The
 * indicator is separate from the list: filing a line marks the conversation as new but does not
 * start the animation.
 */
#include "chat/PrivateUserCollection.h"

#include "chat/StaticIdentifiers.h"
#include "engine/Engine.h"
#include "engine/presentation/Animator.h"
#include "platform/Preferences.h"

namespace zv {

namespace {
struct State {
    engine::Ref<PrivateUserCollection> instance;
};
State state;
// Registers the engine reset hook during static initialisation; the flag itself carries no
// information.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

PrivateUserCollection* PrivateUserCollection::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(This_object_name);
    PrivateUserCollection* found = object ? object->GetComponent<PrivateUserCollection>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void PrivateUserCollection::Awake() {
    // The first component to wake keeps the place; a later one leaves the stored reference alone
    // but still clears its own list and hides its own indicator.
    if (!state.instance) state.instance = this;
    user_messages.clear();
    if (engine::SceneObject* marker = PrivateIndicator.Get()) {
        // The animator is fetched before the marker is hidden, and kept for ShowIndicator.
        PrivateIndicatorAnim = marker->GetComponent<engine::Animator>();
        marker->SetActive(false);
    }
    if (engine::SceneObject* button = PrivateIndicatorButton.Get()) button->SetActive(false);
}

void PrivateUserCollection::OnDestroy() {
    if (state.instance.Get() == this) state.instance = {};
}

// The result points into the vector, so it must not be held across AddUserMessage or
// RemoveUserMessage, which can move or erase the elements.
UserMessages* PrivateUserCollection::Find(const std::string& user_name) {
    for (UserMessages& conversation : user_messages)
        if (conversation.UserName() == user_name) return &conversation;
    return nullptr;
}

const UserMessages* PrivateUserCollection::Find(const std::string& user_name) const {
    for (const UserMessages& conversation : user_messages)
        if (conversation.UserName() == user_name) return &conversation;
    return nullptr;
}

void PrivateUserCollection::AddUserMessage(const UserMessages& conversation) {
    // For a known partner the conversation passed in is dropped whole, with any lines and flags it
    // carries; the stored one stays as it was. This keeps nicks unique, which RemoveUserMessage
    // relies on.
    if (!Find(conversation.UserName())) user_messages.push_back(conversation);
}

void PrivateUserCollection::AddMessage(const std::string& user_name, const std::string& message, bool my_message) {
    UserMessages* conversation = Find(user_name);
    if (!conversation) return;
    // The line is filed under its author, not under the partner: with partner "Ann" and my_message
    // true it starts with the player's own nick, otherwise with "Ann".
    const std::string login = my_message ? platform::Preferences::GetString("pnkn", "") : user_name;
    conversation->AddMessage(login + StaticIdentifiers::LOGIN_CONTENT_SEPARATOR + message);
    conversation->NewMessage(true);
}

std::string PrivateUserCollection::GetPrivateUsersAsString() const {
    std::string text;
    // Each nick is put in front of the text so far, which reverses the opening order: A, B, C
    // become "C*%&%*B*%&%*A*%&%*". The text ends with a separator, so splitting it yields an empty
    // last piece; an empty list gives an empty text.
    for (const UserMessages& conversation : user_messages) text = conversation.UserName() + separate + text;
    return text;
}

std::string PrivateUserCollection::GetMessages(const std::string& user_name) const {
    const UserMessages* conversation = Find(user_name);
    // An unknown partner gives empty text, so an empty result does not tell whether a conversation
    // exists; UserExist does.
    return conversation ? conversation->GetMessageAsString() : std::string();
}

void PrivateUserCollection::RemoveUserMessage(const std::string& user_name) {
    for (auto it = user_messages.begin(); it != user_messages.end(); ++it)
        if (it->UserName() == user_name) {
            // Erasing invalidates the iterator, so the loop has to end here. One removal is
            // enough, since AddUserMessage admits a nick once.
            user_messages.erase(it);
            return;
        }
}

bool PrivateUserCollection::UserExist(const std::string& user_name) const { return Find(user_name) != nullptr; }

bool PrivateUserCollection::IsAccepted(const std::string& user_name) const {
    const UserMessages* conversation = Find(user_name);
    return conversation && conversation->Accepted();
}

void PrivateUserCollection::SetAccepted(const std::string& user_name) {
    if (UserMessages* conversation = Find(user_name)) conversation->SetAsAccepted();
}

// False means either that the conversation is not marked as left or that there is none.
bool PrivateUserCollection::IsLeft(const std::string& user_name) const {
    const UserMessages* conversation = Find(user_name);
    return conversation && conversation->Left();
}

void PrivateUserCollection::SetAsLeft(const std::string& user_name) {
    // Left is overloaded: without an argument it reads the flag, with one it sets it.
    if (UserMessages* conversation = Find(user_name)) conversation->Left(true);
}

void PrivateUserCollection::SetAsNotLeft(const std::string& user_name) {
    if (UserMessages* conversation = Find(user_name)) conversation->Left(false);
}

void PrivateUserCollection::SetAcceptAfterLeft(const std::string& user_name) {
    if (UserMessages* conversation = Find(user_name)) conversation->AcceptAfterLeft(true);
}

void PrivateUserCollection::SetNotAcceptAfterLeft(const std::string& user_name) {
    if (UserMessages* conversation = Find(user_name)) conversation->AcceptAfterLeft(false);
}

void PrivateUserCollection::SetAsNewMessage(const std::string& user_name) {
    if (UserMessages* conversation = Find(user_name)) conversation->NewMessage(true);
}

void PrivateUserCollection::SetAsRead(const std::string& user_name) {
    // Clears the mark that AddMessage and SetAsNewMessage set; the lines themselves stay.
    if (UserMessages* conversation = Find(user_name)) conversation->NewMessage(false);
}

void PrivateUserCollection::SetAsSender(const std::string& user_name) {
    if (UserMessages* conversation = Find(user_name)) conversation->SetAsSender();
}

void PrivateUserCollection::SetAsNotSender(const std::string& user_name) {
    if (UserMessages* conversation = Find(user_name)) conversation->SetAsNotSender();
}

bool PrivateUserCollection::ShowIndicator(bool shown) {
    // The scene data may be wired after the component was made.
    if (!PrivateIndicatorAnim && PrivateIndicator) PrivateIndicatorAnim = PrivateIndicator->GetComponent<engine::Animator>();
    engine::Animator* animator = PrivateIndicatorAnim.Get();
    engine::SceneObject* button = PrivateIndicatorButton.Get();
    // Without an animator or a button nothing changes, IndicatorIsPlaying included, so that flag
    // never claims an animation that was not started.
    if (!animator || !button) return false;
    IndicatorIsPlaying = shown;
    button->SetActive(shown);
    // The marker is switched on before the animator gets its state, so PLAY is set on an object
    // that is already active.
    if (engine::SceneObject* marker = PrivateIndicator.Get()) marker->SetActive(shown);
    animator->SetInteger(STATE_NAME, shown ? PLAY : STOP);
    return true;
}

void PrivateUserCollection::PlayInternPrivateIterator() { ShowIndicator(true); }

void PrivateUserCollection::StopInternPrivateIndicator() { ShowIndicator(false); }

} // namespace zv
