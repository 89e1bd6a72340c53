/*
 * Switches a chat tab between its user lists and turns the tab's input field, buttons and taps
 * into calls on the lists, the request controller and the backend. Every list change goes through
 * ShowList, which hides the lists, records the type here and on the chat panel, then shows the
 * widget. The nick search has two halves: FindUser sends the text to the backend, and
 * PasteSearchedUsers puts a result into the finder and shows it. The private and brigade senders
 * and the accept steps ask the chat panel for its current list, so the right list must be showing
 * before they run.
 */
#include "community/UserListController.h"

#include "backend/BackEndManager.h"
#include "chat/ChatMessage.h"
#include "chat/ChatPanelController.h"
#include "chat/PlatoonController.h"
#include "chat/PrivateUserCollection.h"
#include "chat/PublicMessages.h"
#include "chat/RequestController.h"
#include "chat/StaticIdentifiers.h"
#include "community/UserInfo.h"
#include "community/UserList.h"
#include "core/HVDebug.h"
#include "core/RegexUtils.h"
#include "core/StringUtils.h"
#include "core/Utf16.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/InputField.h"
#include "engine/presentation/RectTransform.h"
#include "engine/presentation/ScrollRect.h"
#include "menu/MenuManager.h"
#include "netmatch/TeamPlay.h"
#include "platform/Preferences.h"
#include "profile/PropertiesManager.h"

namespace zv {

namespace {
void Paste(const std::string& line) { RequestController::PasteSystemMessage(line, RequestController::SystemColour); }

void Negative() {
    if (MenuManager* menu = MenuManager::Instance()) menu->PlayAudioNegative();
}

// A null object or one without an input field reads as empty text, so to the callers it looks like
// a field left blank.
std::string InputOf(engine::SceneObject* object) {
    engine::InputField* field = object ? object->GetComponent<engine::InputField>() : nullptr;
    return field ? field->GetText() : std::string();
}

// The answer comes from the chat panel, not from this object's ActualList. It can be null or a
// list of another type, so callers that need a certain list compare TypeOfList first.
UserList* CurrentList() {
    ChatPanelController* panel = ChatPanelController::Instatce();
    return panel ? panel->GetActualListInActualPanel() : nullptr;
}
} // namespace

// The null result doubles as the test for whether a type can be shown; ChangeActualList,
// RefreshActualList and SetPrevList rely on it.
UserList* UserListController::ListOf(ListType type) const {
    switch (type) {
    case ListType::Finder: return UserListFinder.Get();
    case ListType::FriendList: return UserListFriendlist.Get();
    case ListType::BlackList: return UserListBlacklist.Get();
    case ListType::PrivateList: return UserListPrivate.Get();
    case ListType::PlatoonList: return UserListPlatoon.Get();
    case ListType::ClanList: return UserListClan.Get();
    default: return nullptr;
    }
}

// Has to cover the same types as ListOf: for a type without an area ShowList still shows the list,
// but the scroll view keeps the content of the one before.
engine::SceneObject* UserListController::AreaOf(ListType type) const {
    switch (type) {
    case ListType::Finder: return SearcherRect.Get();
    case ListType::FriendList: return FriendListRect.Get();
    case ListType::BlackList: return BlackListRect.Get();
    case ListType::PrivateList: return PrivateListRect.Get();
    case ListType::PlatoonList: return PlatoonRect.Get();
    case ListType::ClanList: return ClanRect.Get();
    default: return nullptr;
    }
}

void UserListController::Setup() {
    // ShowList would hide the lists and record even these two types, so they are stopped here and
    // ActualList stays as it was.
    if (DefaultList == ListType::NotificationList || DefaultList == ListType::None) return;
    ShowList(DefaultList);
}

void UserListController::ShowList(ListType type) {
    engine::ScrollRect* scroll = ScrollView ? ScrollView->GetComponent<engine::ScrollRect>() : nullptr;
    engine::SceneObject* area = AreaOf(type);
    if (scroll && area) scroll->content = area->GetComponent<engine::RectTransform>();
    HideAllPanels();
    // Showing the same list again must not touch PrevList, or the back button would lead to the
    // list already on screen. With FriendList before Finder, a refresh of Finder still leaves
    // FriendList as the way back.
    if (ActualList != type) PrevList = ActualList;
    ActualList = type;
    // FindUser reads this copy of the type to refuse a search in the platoon window, so it has to
    // change together with ActualList.
    if (ChatPanelController* panel = ChatPanelController::Instatce()) panel->ActualListType = type;
    if (UserList* list = ListOf(type))
        list->Show();
    else
        HVDebug::LogWarning("Chat list area without the list it was asked to show");
    // Comes last because the choice depends on the PrevList and ActualList set above.
    ShowBackButton();
}

// The lists are hidden before the type is checked. A type without a widget therefore leaves no
// list shown, while ActualList keeps its value and RefreshActualList can bring that list back.
void UserListController::ChangeActualList(ListType _typeOfList) {
    HideAllPanels();
    if (ListOf(_typeOfList)) ShowList(_typeOfList);
}

void UserListController::RefreshActualList() {
    HVDebug::Log("RefreshActualList ; Show");
    if (ListOf(ActualList)) ShowList(ActualList);
}

// ShowList stores the list being left as the new PrevList, so going back twice returns to the
// start: from Finder with FriendList before it, the first call shows FriendList and the second
// shows Finder again.
void UserListController::SetPrevList() {
    HideBackButton();
    if (ListOf(PrevList)) ShowList(PrevList);
}

void UserListController::HideAllPanels() {
    for (ListType type : {ListType::Finder, ListType::FriendList, ListType::BlackList, ListType::PrivateList,
                          ListType::PlatoonList, ListType::ClanList})
        if (UserList* list = ListOf(type)) list->Hide();
}

void UserListController::HideBackButton() {
    if (btnBack) btnBack->SetActive(false);
}

void UserListController::ShowBackButton() {
    if (!btnBack || PrevList == ListType::None) return;
    bool on = false;
    switch (ActualList) {
    case ListType::Finder: on = true; break;
    case ListType::FriendList:
        // In the private tab the friend list always offers the way back, in the platoon tab never,
        // and elsewhere only while the stored list is blank.
        on = (StringUtils::Trim(PropertiesManager::FriendListForChat()).empty() && ThisChatPanel != ActualChatPanel::Platoon) ||
             ThisChatPanel == ActualChatPanel::Private;
        break;
    case ListType::BlackList: on = StringUtils::Trim(PropertiesManager::BlackListForChat()).empty(); break;
    case ListType::PrivateList: {
        PrivateUserCollection* conversations = PrivateUserCollection::Instance();
        // A missing collection counts as having no conversations, so the button is shown.
        on = !conversations || conversations->UserMessagesList().empty();
        break;
    }
    default: on = false; break;
    }
    btnBack->SetActive(on);
}

// ---- nick search

void UserListController::FindUser() {
    ChatPanelController* panel = ChatPanelController::Instatce();
    if (panel && panel->ActualListType == ListType::PlatoonList) {
        Paste("not available in the platoon window");
        Negative();
        return;
    }
    engine::InputField* field = Browser ? Browser->GetComponent<engine::InputField>() : nullptr;
    if (!field) return;
    const std::string text = field->GetText();
    // The length is taken through Utf16 because size() counts bytes: two accented letters take
    // four bytes in UTF-8 but are still too short here.
    if (Utf16::Length(text) > 2) {
        if (BackEndManager* backend = BackEndManager::Instance()) backend->FindUser(StringUtils::Trim(text));
        return;
    }
    Paste("please use at least 3 digits");
    Negative();
    // A refused search also drops the rows of the search before, so they can't pass for its
    // result.
    if (UserList* finder = UserListFinder.Get()) finder->ClearUsers();
}

void UserListController::PasteSearchedUsers(const std::string& users) {
    UserList* finder = UserListFinder.Get();
    if (!finder) return;
    // Cleared before the empty check, so that a search without a match leaves no old rows behind.
    finder->ClearUsers();
    if (users.empty()) {
        Paste("player not found");
        Negative();
        return;
    }
    // The answer has to be in the finder before ShowFinder runs the finder's Show.
    finder->SetFindUsers(users);
    ShowFinder();
}

void UserListController::PastePrivateUser(const std::string& user_name) {
    if (UserList* list = UserListPrivate.Get()) list->PastePrivate(user_name);
}

// ---- message text

void UserListController::SetMessageContent(const std::string& messages) {
    if (engine::Text* label = MessageContent ? MessageContent->GetComponent<engine::Text>() : nullptr) label->SetText(messages);
}

std::string UserListController::GetMessageContent() const {
    engine::Text* label = MessageContent ? MessageContent->GetComponent<engine::Text>() : nullptr;
    return label ? label->GetText() : std::string();
}

void UserListController::AddSystemMessage(const std::string& message, const std::string& color) {
    SetMessageContent("<color=" + color + ">" + message + "</color>\n" + GetMessageContent());
}

void UserListController::RemoveSystemMessage(const std::string& message) {
    // An empty message would be found at position 0 every time and erase nothing, so the loop
    // below would never end.
    if (message.empty()) return;
    std::string text = GetMessageContent();
    // Each search starts again from the front, so a match that forms when two pieces join is
    // removed too: taking ab out of aabb leaves nothing.
    for (std::size_t at; (at = text.find(message)) != std::string::npos;) text.erase(at, message.size());
    SetMessageContent(text);
}

// ---- send buttons

void UserListController::SendPublicMessage() {
    if (!InputMessage) return;
    if (PublicMessages* publicChat = PublicMessages::Instance()) publicChat->SendPublicMessage(InputOf(InputMessage.Get()));
}

void UserListController::SendPrivateMessage() {
    ChatPanelController* panel = ChatPanelController::Instatce();
    UserList* list = CurrentList();
    // On a panel marked as notification the list type is not checked, and the message goes out
    // through whichever list is current.
    if (list && (list->TypeOfList == ListType::PrivateList || (panel && panel->IsNotification)))
        list->SendPrivateMessage(InputOf(InputMessage.Get()));
}

void UserListController::SendPlatoonMessage() {
    if (!InputMessage) return;
    PlatoonController* platoon = PlatoonController::Instance();
    if (!platoon || !platoon->IsInPlatoon) {
        Paste("use platoon chat window to send a platoon message");
        Negative();
        return;
    }
    const std::string input = InputOf(InputMessage.Get());
    if (input.empty()) {
        Paste("please type a message first");
        Negative();
        return;
    }
    // The lower-case form is the one that is checked, sent and, if refused, shown to the writer. A
    // separator inside the text is refused because chat lines use it to part the login from the
    // content.
    const std::string text = Utf16::ToLower(input);
    if (RegexUtils::IsValidChatMessage(text) && !StaticIdentifiers::HoldsSeparator(text)) {
        if (RequestController* requests = RequestController::Instance()) requests->SendPlatoonMessage(text);
        return;
    }
    // Only its writer sees a line the chat would not carry.
    platoon->AddMessage(ChatMessage(platform::Preferences::GetString("pnkn", ""), text));
}

void UserListController::SendBrigadeBattleMessage() {
    const std::string input = InputOf(InputMessage.Get());
    // Trim serves only this test; the text is sent with its outer spaces as typed.
    if (StringUtils::Trim(input).empty()) {
        Paste("please type a message first");
        return;
    }
    if (UserList* list = CurrentList())
        list->SendBrigadeBattleMessage(platform::Preferences::GetString("pnkn", "") +
                                       StaticIdentifiers::LOGIN_CONTENT_SEPARATOR + input);
}

// ---- taps on the tabs

void UserListController::AcceptPlatoon() {
    PlatoonController* platoon = PlatoonController::Instance();
    ChatPanelController* panel = ChatPanelController::Instatce();
    // Accepting needs a named partner and a player who is neither in a platoon nor its master.
    // Setting IsInPlatoon below makes this false, so a second tap does not send the acceptance
    // again.
    if (platoon && !platoon->PlatoonFriendName.empty() && !platoon->IsInPlatoon && !platoon->IsMaster) {
        ShowPlatoonList();
        UserList* list = CurrentList();
        // A single row is taken to be the partner's. With no row or several, the rows stay
        // untouched, but the acceptance below is still sent.
        if (list && list->TypeOfList == ListType::PlatoonList && list->GetUsers().size() == 1) {
            UserInfo* row = list->GetUsers().front();
            row->StopPlatoonWaiting();
            row->SetActualItem();
            row->HideDeniedButton();
        }
        platoon->IsInPlatoon = true;
        platoon->PlayReadyIndicator();
        if (RequestController* requests = RequestController::Instance())
            requests->AcceptPlatoonRequest(platoon->PlatoonFriendName);
    }
    // From here on the steps run for every tap, with or without a request to accept.
    if (!TeamPlay::IsOpenTeamPlay() && panel) panel->GetPlatoonMessages();
    if (RequestController* requests = RequestController::Instance()) requests->StopPlatoonIndicator();
}

void UserListController::OnTapPrivateTab() {
    RequestController* requests = RequestController::Instance();
    if (!requests || !requests->PrivateIndicatorIsPlaying) return;
    // The private list must be current first, since SetAllUsersAsAccepted gives up on any other
    // list type.
    ShowPrivateList();
    SetAllUsersAsAccepted();
}

// Accepts only when there is exactly one conversation. With two or more, the indicator stops but
// no request is answered.
void UserListController::SetAllUsersAsAccepted() {
    RequestController* requests = RequestController::Instance();
    if (requests) requests->StopPrivateIndicator();
    UserList* list = CurrentList();
    PrivateUserCollection* conversations = PrivateUserCollection::Instance();
    if (!list || list->TypeOfList != ListType::PrivateList || !conversations ||
        conversations->UserMessagesList().size() != 1)
        return;
    const UserMessages& only = conversations->UserMessagesList().front();
    // A request that the player sent is for the partner to accept, so it is left alone here.
    if (only.Accepted() || only.ISender()) return;
    // Copied because the record belongs to the collection, which the next call changes, and the
    // nick is needed after that.
    const std::string partner = only.UserName();
    conversations->SetAccepted(partner);
    if (requests) requests->AcceptPrivateRequest(partner);
    list->SetUserAsAccepted(partner);
}

} // namespace zv
