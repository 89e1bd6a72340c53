/*
 * Runs one user panel that switches between the finder, friends, blacklist, private, platoon, clan
 * and notification lists. A switch records the list being left, changes ActualList, rebuilds the
 * rows through PasteUsers and then updates the buttons from the new state. A click on a row
 * selects a nick, which the invitations and list edits work on. Rows are destroyed on most
 * switches, so private chat partners are carried over in TmpUserCollection: SetTempUserCollection
 * saves them and GetTempUserCollection turns them back into rows.
 */
#include "community/SearcherController.h"

#include <algorithm>

#include "backend/BackEndManager.h"
#include "chat/ChatManager.h"
#include "chat/NotificationController.h"
#include "chat/RequestController.h"
#include "chat/StaticIdentifiers.h"
#include "community/UserInfo.h"
#include "community/UserRelations.h"
#include "core/HVDebug.h"
#include "core/ObjectFactory.h"
#include "core/StringUtils.h"
#include "core/Utf16.h"
#include "engine/Engine.h"
#include "engine/presentation/InputField.h"
#include "engine/presentation/RectTransform.h"
#include "engine/presentation/Selectable.h"
#include "menu/MenuManager.h"
#include "platform/Preferences.h"
#include "profile/PropertiesManager.h"

namespace zv {

namespace {
const char* const kNotice = "#ff8000";

std::string OwnNick() { return platform::Preferences::GetString("pnkn", ""); }

void SetActive(engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}

// Empty pieces are dropped, so the result's size is the number of nicks whether or not the list
// ends with a separator. The limits for friends and blacklist rely on this count.
std::vector<std::string> Entries(const std::string& list, const std::string& separator) {
    std::vector<std::string> entries;
    for (const std::string& entry : StringUtils::Split(list, separator))
        if (!entry.empty()) entries.push_back(entry);
    return entries;
}

// Compares whole entries and not parts of the text, so "Ann" is not found in a list that holds
// just "Anna".
bool Contains(const std::string& list, const std::string& separator, const std::string& nick) {
    const std::vector<std::string> entries = Entries(list, separator);
    return std::find(entries.begin(), entries.end(), nick) != entries.end();
}

// Removes every copy of the nick and writes a separator after each remaining one, the last
// included. That closing separator lets the result be extended by plain joining and read by
// PasteUsers even with a single nick.
std::string Without(const std::string& list, const std::string& separator, const std::string& nick) {
    std::string out;
    for (const std::string& entry : Entries(list, separator))
        if (entry != nick) out += entry + separator;
    return out;
}
} // namespace

void SearcherController::Start() {
    HideButtons();
    // The original offsets are recorded before the first list is opened, because PasteUsers sets
    // the area to these values each time it runs.
    if (engine::RectTransform* area = ListArea()) {
        MinX = area->OffsetMin().x;
        MinY = area->OffsetMin().y;
        MaxX = area->OffsetMax().x;
        MaxY = area->OffsetMax().y;
    }
    CheckList(DefaultList);
    // Until this point the methods that save and restore private partners return without doing
    // anything, so opening the default list neither reads nor fills the collection.
    TmpUserCollection.emplace();
}

// Gives null when the area or its rectangle is missing, which callers have to test.
engine::RectTransform* SearcherController::ListArea() const {
    return UserList ? UserList->GetComponent<engine::RectTransform>() : nullptr;
}

// The input field is looked up on the panel's own object; without one the text is empty.
std::string SearcherController::SearchText() const {
    engine::InputField* field = GetComponent<engine::InputField>();
    return field ? field->GetText() : std::string();
}

// ---- list switches

void SearcherController::SwitchTo(ListType target) {
    // History grows just when the list really changes. Reloading the list on display, as
    // RemoveFromList does, therefore adds no step to go back to.
    if (ActualList != target) AddPrevPosition(ActualList);
    ActualList = target;
}

// Has to come last in a switch, since both calls read the ActualList and history that SwitchTo has
// just set.
void SearcherController::AfterSwitch() {
    VisibleButtons(ActualList);
    CheckVisibleBackButton();
}

void SearcherController::GetFinderList() {
    // Saving must come before SwitchTo and ClearUserCollection: it works while PrivateList is
    // still the actual list, and it reads the nicks from the rows that are about to be destroyed.
    if (ActualList == ListType::PrivateList) SetTempUserCollection();
    SwitchTo(ListType::Finder);
    ClearUserCollection();
    AfterSwitch();
}

// The rows are built anew from the profile's list on each call, so calling this again after an
// edit brings the panel up to date. The blacklist and clan list work the same way.
void SearcherController::GetFriendList() {
    SwitchTo(ListType::FriendList);
    ClearUserCollection();
    PasteUsers(PropertiesManager::FriendListForChat(), StaticIdentifiers::OFFLINE);
    AfterSwitch();
}

void SearcherController::GetBlackList() {
    SwitchTo(ListType::BlackList);
    ClearUserCollection();
    PasteUsers(PropertiesManager::BlackListForChat(), StaticIdentifiers::OFFLINE);
    AfterSwitch();
}

void SearcherController::GetClanList() {
    SwitchTo(ListType::ClanList);
    ClearUserCollection();
    PasteUsers(PropertiesManager::ClanListListForChat(), StaticIdentifiers::OFFLINE);
    AfterSwitch();
}

void SearcherController::GetNotificationList() {
    SwitchTo(ListType::NotificationList);
    ClearUserCollection();
    AfterSwitch();
}

void SearcherController::GetPrivateList(const std::string& nick, const std::string& status) {
    // Read before SwitchTo overwrites ActualList. Coming from another list clears its rows; a call
    // while the private list is open keeps the rows and adds to them.
    const bool fromElsewhere = ActualList != ListType::PrivateList;
    SwitchTo(ListType::PrivateList);
    if (fromElsewhere) ClearUserCollection();
    // The separator is appended because PasteUsers ignores text that does not split into at least
    // two pieces. An empty nick opens the list with just the partners saved earlier.
    if (!nick.empty()) PasteUsers(nick + separate, status);
    GetTempUserCollection();
    AfterSwitch();
}

void SearcherController::GetPlatoonList(const std::string& nick, const std::string& status) {
    SwitchTo(ListType::PlatoonList);
    ClearUserCollection();
    if (!nick.empty()) PasteUsers(nick + separate, status);
    GetTempUserCollection();
    AfterSwitch();
}

// Opens a list by its kind. The private and platoon lists get an empty nick here, so no new row is
// added for anyone; None leaves the panel as it is.
void SearcherController::CheckList(ListType type) {
    switch (type) {
    case ListType::Finder: GetFinderList(); break;
    case ListType::FriendList: GetFriendList(); break;
    case ListType::BlackList: GetBlackList(); break;
    case ListType::PrivateList: GetPrivateList("", StaticIdentifiers::OFFLINE); break;
    case ListType::PlatoonList: GetPlatoonList("", StaticIdentifiers::OFFLINE); break;
    case ListType::ClanList: GetClanList(); break;
    case ListType::NotificationList: GetNotificationList(); break;
    case ListType::None: break;
    }
}

// Goes back to the newest entry of the history. With FriendList in the history and BlackList on
// display, CheckList first appends BlackList, then the FriendList entry is erased, which leaves
// BlackList as the next step back.
void SearcherController::BackList() {
    if (!PrevPositions.empty()) {
        // A copy is needed, because CheckList below changes the vector.
        const ListType last = PrevPositions.back();
        if (last != ListType::Finder) {
            // Has to run before CheckList, which destroys the rows that the partners are read
            // from.
            if (ActualList == ListType::PrivateList || ActualList == ListType::PlatoonList) SetTempUserCollection();
            CheckList(last);
            // The entry is searched for again, since the switch may have moved it, or dropped it
            // when the history was full.
            auto it = std::find(PrevPositions.begin(), PrevPositions.end(), last);
            if (it != PrevPositions.end()) PrevPositions.erase(it);
        } else {
            // The finder's rows are not stored anywhere, so returning to it repeats the search
            // with the text now in the field.
            Search();
        }
    }
    CheckVisibleBackButton();
}

// Not offered in the platoon list, where the player gets a notice and a sound instead. Elsewhere
// the private partners are saved first, since the switch to the finder clears the rows.
void SearcherController::Search() {
    if (ActualList == ListType::PlatoonList) {
        if (RequestController::Instance()) RequestController::PasteSystemMessage("not available in the platoon window", kNotice);
        if (MenuManager* menu = MenuManager::Instance()) menu->PlayAudioNegative();
        return;
    }
    SetTempUserCollection();
    BackEndManager* backend = BackEndManager::Instance();
    if (!backend || !GetComponent<engine::InputField>()) return;
    const std::string text = SearchText();
    // Length is counted in UTF-16 units, so a character outside the basic plane counts as two. A
    // shorter text leaves the current list on display, but is still handed to the backend.
    if (Utf16::Length(text) >= 3) GetFinderList();
    // The backend client decides whether a text is long enough to send.
    backend->FindUser(StringUtils::Trim(text));
}

// ---- invitations

void SearcherController::SendPrivateRequest() {
    if (ActualUserItemName.empty() || !RequestController::Instance()) return;
    // The nick is copied because a rebuild of the rows clears ActualUserItemName, which would
    // empty the name halfway through if the private panel is this same one.
    const std::string nick = ActualUserItemName;
    if (NotificationController* inbox = NotificationController::Instance())
        inbox->SendNotification(nick, StaticIdentifiers::NotificationPrivateInvite,
                                "User " + OwnNick() + " invited you to private chat");
    RequestController::PasteSystemMessage("tap to user and you can write your message here", kNotice);
    if (SearcherController* privatePanel = PrivateSearcherController.Get()) {
        privatePanel->GetPrivateList(nick, StaticIdentifiers::OFFLINE);
        privatePanel->GetPrivateList(nick, StaticIdentifiers::PRIVATE_WAITING);
    }
}

// Sends the invitation, writes a line to the platoon chat and then lists the invited player in the
// platoon panel. Nothing happens without a selected user or a request controller.
void SearcherController::SendPlatoonRequest() {
    if (ActualUserItemName.empty() || !RequestController::Instance()) return;
    const std::string nick = ActualUserItemName;
    if (NotificationController* inbox = NotificationController::Instance())
        inbox->SendNotification(nick, StaticIdentifiers::NotificationPlatoonInvite,
                                "User " + OwnNick() + " invited you to platoon");
    // The refusal line goes to the platoon panel whichever chat panel is current.
    MenuManager* menu = MenuManager::Instance();
    // Remembered so that the panel can be restored after the message. The Public default just
    // fills the variable when there is no menu; it is not written back.
    const ActualChatPanel former = menu ? menu->CurrentChatPanel : ActualChatPanel::Public;
    if (menu) menu->CurrentChatPanel = ActualChatPanel::Platoon;
    // The nick is another player's text, so its markup is neutralized before it becomes part of a
    // chat line.
    RequestController::PasteSystemMessage("player " + StringUtils::NeutralizeMarkup(nick) + " is BUSY or OFFLINE", kNotice);
    if (menu) {
        // Restored right after the line is pasted, so later messages go to the panel the player is
        // really using.
        menu->CurrentChatPanel = former;
        menu->PlayAudioNegative();
    }
    if (SearcherController* platoonPanel = PlatoonSearcherController.Get())
        platoonPanel->GetPlatoonList(nick, StaticIdentifiers::PLATOON_WAITING);
}

// ---- list edits: the profile's lists change at once; the backend gets them with the next save

void SearcherController::RemoveFromList() {
    // Each case edits the profile's list first and then reloads it, so the removed row disappears
    // at once. The other kinds of list remove nothing.
    switch (ActualList) {
    case ListType::FriendList:
        RemoveFromFriendList();
        GetFriendList();
        break;
    case ListType::ClanList:
        RemoveFromClanList();
        GetClanList();
        break;
    case ListType::BlackList:
        RemoveFromBlackList();
        GetBlackList();
        break;
    default: break;
    }
    // Reloading the rows does not clear this name, so it is cleared here; otherwise a second press
    // would act on a user who is no longer selected.
    NameForOperation.clear();
}

void SearcherController::RemoveFromFriendList() {
    if (NameForOperation.empty()) return;
    PropertiesManager::FriendListForChat(Without(PropertiesManager::FriendListForChat(), separate, NameForOperation));
}

void SearcherController::RemoveFromBlackList() {
    if (NameForOperation.empty()) return;
    PropertiesManager::BlackListForChat(Without(PropertiesManager::BlackListForChat(), separate, NameForOperation));
}

void SearcherController::RemoveFromClanList() {
    if (NameForOperation.empty()) return;
    PropertiesManager::ClanListListForChat(Without(PropertiesManager::ClanListListForChat(), separate, NameForOperation));
}

// Moves the selected user to the friends: off the blacklist and onto the friend list, so that the
// nick does not stand in both.
void SearcherController::AddToFriendList() {
    if (NameForOperation.empty()) return;
    const std::string friends = PropertiesManager::FriendListForChat();
    // A full list refuses before anything moves, so the nick is not taken off the blacklist either.
    if (!Contains(friends, separate, NameForOperation) &&
        static_cast<int>(Entries(friends, separate).size()) >= UserRelations::MaxFriends) {
        HVDebug::LogWarning("The friend list is full: " + StringUtils::NeutralizeMarkup(NameForOperation) + " is not added");
        return;
    }
    // A nick that is already a friend gets here even when the list is full. It still leaves the
    // blacklist, and the call below then adds nothing.
    RemoveFromBlackList();
    AddToFriendList(NameForOperation);
}

// Repeats the checks for duplicates and the limit, because it can be called with a nick directly.
// It does not touch the blacklist.
void SearcherController::AddToFriendList(const std::string& nick) {
    if (nick.empty()) return;
    const std::string friends = PropertiesManager::FriendListForChat();
    if (Contains(friends, separate, nick)) return;
    // Storing cuts the list to its limit from the end, which would push the oldest friend out.
    if (static_cast<int>(Entries(friends, separate).size()) >= UserRelations::MaxFriends) {
        HVDebug::LogWarning("The friend list is full: " + StringUtils::NeutralizeMarkup(nick) + " is not added");
        return;
    }
    // New friends go to the front: with ";" as separator, adding "Ann" to "Bob;Cid;" gives
    // "Ann;Bob;Cid;".
    PropertiesManager::FriendListForChat(nick + separate + friends);
}

// The mirror image of AddToFriendList: the selected user leaves the friends and joins the
// blacklist.
void SearcherController::AddToBlackList() {
    if (NameForOperation.empty()) return;
    const std::string blocked = PropertiesManager::BlackListForChat();
    if (!Contains(blocked, separate, NameForOperation) &&
        static_cast<int>(Entries(blocked, separate).size()) >= UserRelations::MaxBlacklist) {
        HVDebug::LogWarning("The blacklist is full: " + StringUtils::NeutralizeMarkup(NameForOperation) + " is not added");
        return;
    }
    // Comes after the limit check, so a full blacklist does not cost the player a friend.
    RemoveFromFriendList();
    AddToBlackList(NameForOperation);
}

// Adds at the front like the friend list, and ignores an empty nick or one that is already
// blocked. It leaves the friend list alone.
void SearcherController::AddToBlackList(const std::string& nick) {
    if (nick.empty()) return;
    const std::string blocked = PropertiesManager::BlackListForChat();
    if (Contains(blocked, separate, nick)) return;
    if (static_cast<int>(Entries(blocked, separate).size()) >= UserRelations::MaxBlacklist) {
        HVDebug::LogWarning("The blacklist is full: " + StringUtils::NeutralizeMarkup(nick) + " is not added");
        return;
    }
    PropertiesManager::BlackListForChat(nick + separate + blocked);
}

// ---- buttons and history

void SearcherController::VisibleButtons(ListType type) {
    // None stands for the list now open.
    if (type == ListType::None) type = ActualList;
    // Hiding every group first means that the switch below has to show just the one that belongs
    // to the list.
    HideButtons();
    switch (type) {
    case ListType::Finder: SetActive(FinderButtons, true); break;
    case ListType::FriendList: SetActive(FriendButtons, true); break;
    case ListType::BlackList: SetActive(BlackButtons, true); break;
    case ListType::PrivateList: SetActive(PrivateButtons, true); break;
    case ListType::PlatoonList: SetActive(PlatoonButtons, true); break;
    case ListType::ClanList: SetActive(ClanButtons, true); break;
    case ListType::NotificationList: SetActive(NotificationButtons, true); break;
    case ListType::None: break;
    }
}

void SearcherController::HideButtons() {
    // The loop goes over pointers, so it works on the panel's own references and not on copies.
    for (auto* group : {&FinderButtons, &FriendButtons, &BlackButtons, &PlatoonButtons, &PrivateButtons, &ClanButtons,
                        &NotificationButtons})
        SetActive(*group, false);
}

// The label names the newest history entry, the same one BackList would open. Each switch and each
// step back ends here, so the button follows the history.
void SearcherController::CheckVisibleBackButton() {
    if (PrevPositions.empty()) {
        HideBackButton();
        return;
    }
    ShowBackButton();
    engine::Text* label = BackButtonText.Get();
    if (!label) return;
    switch (PrevPositions.back()) {
    case ListType::BlackList: label->SetText("Back to blacklist"); break;
    case ListType::FriendList: label->SetText("Back to friendlist"); break;
    // Shows the text now in the field, because going back to the finder searches for exactly that.
    case ListType::Finder: label->SetText("Back to searcher(" + SearchText() + ")"); break;
    case ListType::PrivateList: label->SetText("Back to private list"); break;
    case ListType::ClanList: label->SetText("Back to clan list"); break;
    case ListType::PlatoonList: label->SetText("Back to platoon list"); break;
    default: break;
    }
}

void SearcherController::HideBackButton() { SetActive(BackButton, false); }

void SearcherController::ShowBackButton() { SetActive(BackButton, true); }

void SearcherController::AddPrevPosition(ListType type) {
    if (type == ListType::None) return;
    // The oldest entry gives way when the history is full: with room for three, adding D to A, B,
    // C leaves B, C, D. The test for an empty vector keeps erase valid even if the limit is 0.
    if (static_cast<int>(PrevPositions.size()) >= MaxPrevPositions && !PrevPositions.empty())
        PrevPositions.erase(PrevPositions.begin());
    PrevPositions.push_back(type);
}

// ---- rows

void SearcherController::PasteUsers(const std::string& text, const std::string& /*status*/) {
    // Adds rows below those already present; clearing them is the caller's task. The area goes
    // back to its recorded offsets first, so growth from an earlier long list does not enter the
    // height measured below.
    engine::RectTransform* area = ListArea();
    if (area) {
        area->OffsetMin({MinX, MinY});
        area->OffsetMax({MaxX, MaxY});
    }
    if (text.empty()) return;
    const std::vector<std::string> parts = StringUtils::Split(text, separate);
    // Text without a separator is a single piece and yields no rows, which is why callers append
    // one even to a single nick.
    if (parts.size() < 2) return;
    engine::SceneObject* rowTemplate = UserItemTemplate.Get();
    engine::RectTransform* templateRect = rowTemplate ? rowTemplate->GetComponent<engine::RectTransform>() : nullptr;
    const int k = static_cast<int>(StringUtils::Split(StringUtils::Trim(text), separate).size()) - 1;
    if (k >= 12 && area) {
        const float h0 = area->GetRect().height;
        const float h = templateRect ? templateRect->GetRect().height : 0.0f;
        // From 12 entries on, the lower edge moves to fit them. With a height of 600, rows of 50
        // and 20 entries, the offset is 600 - 1000 = -400; with 12 entries it is 0.
        area->OffsetMin({0, 0});
        area->OffsetMin({0, h0 - static_cast<float>(k) * h});
    }
    if (!rowTemplate || !UserList) {
        HVDebug::LogWarning("User finder without its row template or list area: no rows");
        return;
    }
    const std::string own = OwnNick();
    // Read after the resize, because the rows are placed from the top of the area at its new
    // height.
    const float H = area ? area->GetRect().height : 0.0f;
    const float z = UserList->GetTransform().LocalPosition().z;
    for (const std::string& part : parts) {
        // The player's own nick gets no row. The entry is trimmed for this comparison, so spaces
        // around it do not matter.
        if (part.empty() || StringUtils::Trim(part) == own) continue;
        engine::SceneObject* copy = ObjectFactory::Instance().CreateGameObjectUnderParent(UserList->GetTransform(), *rowTemplate);
        UserInfo* row = copy ? copy->GetComponent<UserInfo>() : nullptr;
        if (!row) {
            // A copy without its row component is destroyed, so it does not stay in the area
            // untracked. The loop stops, as further copies of the same template would lack it too.
            if (copy) engine::Destroy(copy);
            HVDebug::LogWarning("User finder row template without its row");
            return;
        }
        copy->SetActive(true);
        row->Setup(part, nullptr, ListType::PrivateList, false);
        engine::RectTransform* rect = copy->GetComponent<engine::RectTransform>();
        // Anchored to the top edge and stretched over the full width, with the pivot in the
        // middle; the position below is therefore that of the row's centre.
        if (rect) {
            rect->AnchorMin({0, 1});
            rect->AnchorMax({1, 1});
            rect->Pivot({0.5f, 0.5f});
        }
        const float r = rect ? rect->GetRect().height : 0.0f;
        const float n = static_cast<float>(UserCollection.size());
        // The number of existing rows sets the place. With an area of 600 and rows of 50, the
        // first centre is at 300 - 0 - 25 = 275 and the second at 225.
        copy->GetTransform().SetLocalPosition({0, H / 2 - n * r - r / 2, z});
        engine::Button* button = copy->GetComponent<engine::Button>();
        if (!button) button = &copy->AddComponent<engine::Button>();
        // The listener holds a reference that it tests on each click, not a bare pointer, so a
        // click after the panel is gone does nothing. The nick is captured by value because the
        // list of parts ends with this call.
        engine::Ref<SearcherController> self(this);
        const std::string nick = StringUtils::Trim(part);
        button->onClick.AddListener([self, nick] {
            if (SearcherController* panel = self.Get()) panel->SelectUser(nick);
        });
        // Recorded last, which also moves the next row down by one place.
        UserCollection.emplace_back(copy);
    }
}

// Two names are kept because they live differently: ActualUserItemName, used for invitations, is
// cleared with the rows, while NameForOperation, used for list edits, survives a rebuild.
void SearcherController::SelectUser(const std::string& nick) {
    ActualUserItemName = nick;
    NameForOperation = nick;
}

// References whose object no longer exists are skipped. The selected name goes too, so an
// invitation cannot be sent to a user whose row has been removed.
void SearcherController::ClearUserCollection() {
    for (auto& row : UserCollection)
        if (engine::SceneObject* object = row.Get()) DestroyUser(*object);
    UserCollection.clear();
    ActualUserItemName.clear();
}

void SearcherController::DestroyUser(engine::SceneObject& row) { engine::Destroy(&row); }

// Turns the saved partners back into rows and empties the collection, so a second call does not
// add them again.
void SearcherController::GetTempUserCollection() {
    if (!TmpUserCollection) return;
    for (const UserMessage& partner : *TmpUserCollection) PasteUsers(partner.UserName() + separate, StaticIdentifiers::OFFLINE);
    TmpUserCollection->clear();
}

// Marks a saved partner as having a message. A nick that is not in the collection is ignored, and
// the text itself is not stored here.
void SearcherController::SendMessageInTempCollection(const std::string& nick) {
    if (!TmpUserCollection) return;
    for (UserMessage& partner : *TmpUserCollection)
        if (partner.UserName() == nick) {
            partner.ReqievedMessage();
            return;
        }
}

// Rebuilds the saved partners from the rows of the private list. In other lists it returns early,
// so rows of friends or blocked users are not taken for chat partners and what was saved before
// remains.
void SearcherController::SetTempUserCollection() {
    if (ActualList != ListType::PrivateList || !TmpUserCollection) return;
    std::vector<UserMessage> kept;
    for (auto& object : UserCollection) {
        UserInfo* row = object ? object->GetComponent<UserInfo>() : nullptr;
        if (!row) continue;
        const std::string nick = StringUtils::Trim(row->UserName());
        auto same = [&](const UserMessage& m) { return m.UserName() == nick; };
        // A partner with several rows is saved once, in the place of the first.
        if (std::any_of(kept.begin(), kept.end(), same)) continue;
        UserMessage partner(nick);
        // The old collection is still intact at this point, so a message mark set earlier is
        // carried over to the new entry. This also makes it harmless to save twice in a row, as
        // Search followed by GetFinderList does.
        auto earlier = std::find_if(TmpUserCollection->begin(), TmpUserCollection->end(), same);
        if (earlier != TmpUserCollection->end() && earlier->HasMessage()) partner.ReqievedMessage();
        kept.push_back(partner);
    }
    *TmpUserCollection = std::move(kept);
}

// Looks up a status and changes nothing. A nick counts as online when it exactly matches a name in
// the chat's user list; without a chat manager the answer is offline.
std::string SearcherController::SetUserCollectionStatus(const std::string& nick) {
    if (ChatManager* chat = ChatManager::Instance())
        for (const auto& member : chat->GetUserList())
            if (member.name == nick) return StaticIdentifiers::ONLINE;
    return StaticIdentifiers::OFFLINE;
}

} // namespace zv
