/*
 * Turns the backend's inbox reply into a column of rows, an unread badge and a set of buttons that
 * act on the selected row. A reply enters through PasteNotifications, and ConvertNotifications
 * drops the old rows and builds new ones, each of which adds itself to the unread counter while it
 * is filled. A click on a row stores it in ActualMessage, which the button handlers read, so they
 * do nothing without a selection. Accepting a clan row takes two steps: a membership check is
 * requested first, and a separate method finishes the job. Deletions go through RemoveRow, so the
 * selection and the collection never keep a destroyed row.
 */
#include "chat/NotificationController.h"

#include <algorithm>

#include "backend/BackEndManager.h"
#include "chat/ChatManager.h"
#include "chat/ChatPanelController.h"
#include "chat/NotificationMessage.h"
#include "chat/PlatoonController.h"
#include "chat/PrivateUserCollection.h"
#include "chat/RequestController.h"
#include "chat/StaticIdentifiers.h"
#include "community/ClanManager.h"
#include "community/UserMessages.h"
#include "core/HVDebug.h"
#include "core/ObjectFactory.h"
#include "core/StringUtils.h"
#include "core/Utf16.h"
#include "engine/Engine.h"
#include "engine/presentation/RectTransform.h"
#include "menu/MenuManager.h"
#include "platform/Preferences.h"
#include "profile/PropertiesManager.h"

namespace zv {

namespace {
using SI = StaticIdentifiers;

// Everything that lives longer than one controller sits in this struct, so replacing it with a
// fresh value clears it all at once.
struct State {
    engine::Ref<NotificationController> instance;
};
State state;
// The initializer exists for its side effect: it registers a hook that empties the state on an
// engine reset, so no instance from before the reset stays cached.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

std::string MyNick() { return platform::Preferences::GetString("pnkn", ""); }
// Posts the text exactly as given, so a nick that goes into it must pass through Shown first.
void Line(const std::string& text) { RequestController::PasteSystemMessage(text, RequestController::SystemColour); }
// Nicks from the inbox are other players' words: shown only through the neutraliser.
std::string Shown(const std::string& nick) { return StringUtils::NeutralizeMarkup(nick); }

void AllowClanLists() {
    if (BackEndManager* backend = BackEndManager::Instance()) {
        backend->CanGetClanListClans = true;
        backend->CanGetClanListWar = true;
    }
}

// Indicators are optional: an unset one is skipped, so callers need no check of their own.
void Play(engine::Ref<engine::Animator>& mark, int value) {
    if (mark) mark->SetInteger(NotificationController::STATE_NAME, value);
}

void Show(engine::Ref<engine::SceneObject>& view, bool shown) {
    if (view) view->SetActive(shown);
}

engine::RectTransform* RectOf(engine::SceneObject* object) {
    return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

// Both sides are trimmed, so padding around a stored nick does not hide a member. The comparison
// is otherwise exact, including case.
bool IsMember(const ClanManager& clan, const std::string& nick) {
    const std::string wanted = StringUtils::Trim(nick);
    return std::any_of(clan.Users.begin(), clan.Users.end(),
                       [&](const ClanUser& user) { return StringUtils::Trim(user.UserNick()) == wanted; });
}

// Each search starts again from the beginning, so a match that an erase creates goes too: taking
// "ab" out of "aabb" leaves nothing. The part must not be empty, as it would be found at 0
// forever.
std::string WithoutText(std::string text, const std::string& part) {
    for (std::size_t at; (at = text.find(part)) != std::string::npos;) text.erase(at, part.size());
    return text;
}

// Puts split fields back into the one-string form that the Notification constructor takes: "a" and
// "b" become "a*#%#*b", with no separator at either end.
std::string Joined(const std::vector<std::string>& fields) {
    std::string record;
    for (std::size_t i = 0; i < fields.size(); ++i) record += (i ? Notification::separator : "") + fields[i];
    return record;
}

// Read, viewed or listed in the profile's read messages: a notice that no longer counts as new.
bool Seen(const std::vector<std::string>& record) {
    // A backend notice may have as few as five fields, so an index past the end reads as an empty
    // text instead of running off the record.
    auto field = [&](std::size_t i) { return i < record.size() ? record[i] : std::string(); };
    const std::string id = field(4);
    bool read = false, viewed = false;
    if (field(2) == SI::NotificationBackend) {
        read = NotificationMessage::CheckBackendRead(id);
        viewed = NotificationMessage::CheckBackendView(id);
    } else {
        // Outside backend notices the flags come with the record, and whatever differs from "0"
        // counts as set. This has to agree with NotificationMessage::SetInfo, or the results
        // screen and the chat would count differently.
        read = field(5) != "0";
        viewed = field(6) != "0";
    }
    return read || viewed || SI::StringContains(PropertiesManager::ReadMessages(), id, SI::NOTIFICATION_SEPARATOR);
}
} // namespace

// A failed lookup is not cached, so the next call searches again and can find a controller that
// appeared in between.
NotificationController* NotificationController::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ThisObjectName);
    NotificationController* found = object ? object->GetComponent<NotificationController>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void NotificationController::Awake() { state.instance = this; }

void NotificationController::Start() {
    // The views are wired after the component is made, so the container's offsets are taken here.
    if (!IsGameResult) {
        // ConvertNotifications puts these offsets back before each rebuild, because LayOut and
        // ResortNotificationCollection change the container afterwards.
        if (engine::RectTransform* rect = RectOf(NotificationList.Get())) {
            MinX = rect->OffsetMin().x;
            MinY = rect->OffsetMin().y;
            MaxX = rect->OffsetMax().x;
            MaxY = rect->OffsetMax().y;
        }
    } else {
        // The counting-only instance asks for the inbox by itself; the other kind waits for a call
        // to Setup or GetNotification.
        GetNotification();
    }
}

void NotificationController::OnDestroy() {
    // Clears the cache only if it still points here, so a controller that has taken over in its
    // own Awake stays registered when the older one goes.
    if (state.instance.Get() == this) state.instance = {};
}

void NotificationController::Setup() { GetNotification(); }

void NotificationController::GetNotification() {
    if (BackEndManager* backend = BackEndManager::Instance()) backend->GetNotifications();
}

void NotificationController::PasteNotifications(const std::string& reply) {
    // A reply without a record separator changes nothing: the present rows, counters and selection
    // stay as they are.
    if (reply.empty() || reply.find(separate) == std::string::npos) return;
    ConvertNotifications(reply);
}

float NotificationController::RowHeight() const {
    engine::RectTransform* rect = RectOf(notificationInfoTemplate.Get());
    return rect ? rect->GetRect().height : 0.0f;
}

// The height is set relative to seven visible rows. Ten rows of height 40 give (10 - 7) * 40 =
// 120, while three rows give -160. The width is kept.
void NotificationController::LayOut(float rowHeight) {
    engine::RectTransform* container = RectOf(NotificationList.Get());
    if (!container) return;
    const int rows = static_cast<int>(NotificationCollection.size());
    container->SizeDelta({container->SizeDelta().x, static_cast<float>(rows - kVisibleRows) * rowHeight});
}

void NotificationController::ConvertNotifications(const std::string& reply) {
    const std::string trimmed = StringUtils::Trim(reply);
    // The same reply again is ignored, so a repeated poll does not destroy the rows, lose the
    // selection or count unread notices twice.
    if (trimmed == prev_notifications) return;
    Notifications.clear();
    for (auto& row : NotificationCollection)
        if (NotificationMessage* r = row.Get()) DestroyThis(*r);
    NotificationCollection.clear();
    // All counters must be zero before the rows are built, since each unread row adds one in
    // SetInfo. The private, platoon and brigade-war counts start over here as well.
    NewNotificationCount = NewPrivateNotification = NewPlatoonNotification = NewBrigadeWarNotification = 0;
    ActualMessage = {};
    prev_notifications = trimmed;
    engine::RectTransform* container = IsGameResult ? nullptr : RectOf(NotificationList.Get());
    if (container) {
        // Undoes the size and offsets left by the previous list, so the new layout starts from the
        // container's initial place.
        container->OffsetMin({MinX, MinY});
        container->OffsetMax({MaxX, MaxY});
    }

    const std::vector<std::vector<std::string>> records = Notification::ReadRecords(trimmed);
    const float h = RowHeight();
    // Walks the reply backwards: its last record becomes index 0, the top row. With records A, B,
    // C the list reads C, B, A.
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        Notifications.emplace_back(Joined(*it));
        // No row is made here, so no SetInfo runs to count the notice; Seen decides it from the
        // raw fields instead.
        if (IsGameResult) {
            if (!Seen(*it)) ++NewNotificationCount;
            continue;
        }
        engine::SceneObject* rowTemplate = notificationInfoTemplate.Get();
        engine::SceneObject* list = NotificationList.Get();
        // The same objects serve every record, so if one is missing for this record the loop ends
        // rather than logging the warning again for each of the rest.
        if (!rowTemplate || !list) {
            HVDebug::LogWarning("Inbox without its row template or container: no rows");
            break;
        }
        ObjectFactory& factory = ObjectFactory::Instance();
        engine::SceneObject* copy = factory.CreateTempGameObject(*rowTemplate);
        NotificationMessage* row = copy ? copy->GetComponent<NotificationMessage>() : nullptr;
        if (!row) {
            HVDebug::LogWarning("Inbox row template without its row");
            // The copy is already in the scene at this point and nothing else refers to it, so it
            // has to be destroyed before leaving the loop.
            if (copy) engine::Engine::Current().Destroy(*copy);
            break;
        }
        factory.SetNewParentAndTransformByPrefab(list->GetTransform(), *copy, *rowTemplate);
        copy->SetActive(true);
        // The row reads its state from the record and may raise NewNotificationCount, which is why
        // the badge is updated only after the loop.
        row->SetInfo(*it, MessageContent.Get());
        if (engine::RectTransform* rect = RectOf(copy)) rect->Pivot({1, 1});
        const float z = list->GetTransform().LocalPosition().z;
        // The row is not in the collection yet, so the size is its own index: with rows of height
        // 40 the third one is placed at -80. Adding it first would shift every row down by one.
        copy->GetTransform().SetLocalPosition({0, -static_cast<float>(NotificationCollection.size()) * h, z});
        NotificationCollection.emplace_back(row);
    }
    if (!IsGameResult) LayOut(h);
    SetNotificationCount();
}

void NotificationController::SendNotification(const std::string& nick, const std::string& code, const std::string& text) {
    if (BackEndManager* backend = BackEndManager::Instance()) backend->SendNotification(nick, code, text);
}

// ---- counters and badge

void NotificationController::SetNotificationCount() {
    if (!NotificationCountImage || !NotificationCount) return;
    // One badge stands for all four counters. Nine shows as "9", ten or more as "9+", and a total
    // below one hides the badge altogether.
    const int total = NewNotificationCount + NewPrivateNotification + NewPlatoonNotification + NewBrigadeWarNotification;
    if (total < 1) {
        ResetNotificationCount();
        return;
    }
    NotificationCountImage->SetActive(true);
    NotificationCount->GetGameObject().SetActive(true);
    Show(NotificationButton, true);
    NotificationCount->SetText(total > 9 ? "9+" : std::to_string(total));
    PlayExterIndicator();
    // The results screen has only the badge; the indicators below belong to the chat.
    if (IsGameResult) return;
    if (NewNotificationCount > 0) PlayIntertIndicator();
    ChatPanelController* panel = ChatPanelController::Instatce();
    RequestController* requests = RequestController::Instance();
    if (!requests) return;
    // Without a panel no special tab counts as open, so each of the three indicators below may
    // play. With one, the tab the player is looking at gets no indicator for its own events.
    const ActualChatPanel active = panel ? panel->ActualChatType : ActualChatPanel::Public;
    if (NewPrivateNotification > 0 && active != ActualChatPanel::Private) requests->PlayPrivateIndicator();
    if (NewPlatoonNotification > 0 && active != ActualChatPanel::Platoon) requests->PlayPlatoonIndicator();
    if (NewBrigadeWarNotification > 0 && active != ActualChatPanel::BrigadeBattle) requests->PlayBrigadeWarIndicator();
}

void NotificationController::ResetNotificationCount() {
    if (!NotificationCountImage || !NotificationCount) return;
    NotificationCount->SetText("0");
    NotificationCount->GetGameObject().SetActive(false);
    NotificationCountImage->SetActive(false);
    Show(NotificationButton, false);
    StopExternIndicator();
    StopInternIndicator();
}

// Hides the badge only when all four counters are zero, so clearing one kind of event cannot hide
// notices of another kind.
void NotificationController::CheckNotification() {
    if (NewNotificationCount == 0 && NewPrivateNotification == 0 && NewPlatoonNotification == 0 &&
        NewBrigadeWarNotification == 0)
        ResetNotificationCount();
}

void NotificationController::SetPrivateNotificationAsEmpty() {
    if (NewPrivateNotification <= 0) return;
    NewPrivateNotification = 0;
    CheckNotification();
}

void NotificationController::SetPlatoonNotificationAsEmpty() {
    if (NewPlatoonNotification <= 0) return;
    NewPlatoonNotification = 0;
    CheckNotification();
}

void NotificationController::SetBrigadeWarNotificationAsEmpty() {
    if (NewBrigadeWarNotification <= 0) return;
    NewBrigadeWarNotification = 0;
    CheckNotification();
}

// Marks the rows as viewed, not as read: SetAsVisible leaves the read shadow alone, but a viewed
// notice no longer counts as new when the inbox is next built.
void NotificationController::SetAllAsRead() {
    StopInternIndicator();
    for (auto& row : NotificationCollection)
        if (NotificationMessage* r = row.Get()) r->SetAsVisible();
    NewNotificationCount = 0;
    CheckNotification();
}

void NotificationController::PlayIntertIndicator() { Play(InternIndicator, PLAY); }
void NotificationController::StopInternIndicator() { Play(InternIndicator, STOP); }
void NotificationController::PlayExterIndicator() { Play(ExternInicator, PLAY); }
void NotificationController::StopExternIndicator() { Play(ExternInicator, STOP); }

// ---- buttons

void NotificationController::HideAllButtons() {
    Show(PlatoonButton, false);
    Show(PrivateButton, false);
    Show(DeleteButton, false);
    Show(AcceptClanButton, false);
    Show(DeclineClanButton, false);
}

void NotificationController::ShowPrivateButton() {
    Show(DeleteButton, true);
    Show(PrivateButton, true);
}

void NotificationController::ShowPlatoonButton() {
    Show(DeleteButton, true);
    Show(PlatoonButton, true);
}

void NotificationController::ShowBackendButton() { Show(DeleteButton, true); }

void NotificationController::ShowClanInvitationButtons() {
    Show(AcceptClanButton, true);
    Show(DeclineClanButton, true);
}

// Destroys the row's whole scene object, not just its component. It does not touch the collection
// or the selection; RemoveRow does that.
void NotificationController::DestroyThis(NotificationMessage& row) { engine::Engine::Current().Destroy(row.GetGameObject()); }

// Selection and collection let go of the row before it is destroyed. Afterwards the caller must
// not use the row, and a loop over NotificationCollection has to stop, because erasing invalidates
// its iterators.
void NotificationController::RemoveRow(NotificationMessage& row) {
    if (ActualMessage.Get() == &row) ActualMessage = {};
    std::erase_if(NotificationCollection, [&](const engine::Ref<NotificationMessage>& r) { return r.Get() == &row; });
    DestroyThis(row);
}

// Closes the gaps after a removal by deriving each position from the index: once the row at index
// 1 is gone, the former index 2 moves from -80 to -40 with rows of height 40.
void NotificationController::ResortNotificationCollection() {
    for (std::size_t i = 0; i < NotificationCollection.size(); ++i) {
        NotificationMessage* row = NotificationCollection[i].Get();
        if (!row) continue;
        engine::RectTransform* rect = RectOf(&row->GetGameObject());
        const float h = rect ? rect->GetRect().height : 0.0f;
        engine::Transform& t = row->GetGameObject().GetTransform();
        t.SetLocalPosition({0, -static_cast<float>(i) * h, t.LocalPosition().z});
    }
    // The offset is set before LayOut, which then has the last word on the container's height.
    if (engine::RectTransform* container = RectOf(NotificationList.Get())) container->OffsetMin({0, 0});
    LayOut(RowHeight());
}

void NotificationController::DeleteMessage() {
    NotificationMessage* row = ActualMessage.Get();
    if (!row) return;
    // Id "0" is a notice the backend never numbered: there is nothing to delete there.
    if (row->MessageID() != "0")
        if (BackEndManager* backend = BackEndManager::Instance()) backend->DeleteNotification(row->MessageID());
    // The id had to be read for the backend call first, as the row does not survive this line.
    RemoveRow(*row);
    ResortNotificationCollection();
    if (MessageContent) MessageContent->SetText("");
    HideAllButtons();
}

void NotificationController::DeleteSameNotifications(const std::string& code, const std::string& text) {
    // The trimmed copy is taken before anything is removed, because the text passed in may belong
    // to a row that this method destroys.
    const std::string wanted = StringUtils::Trim(text);
    for (bool found = true; found;) {
        found = false;
        for (auto& ref : NotificationCollection) {
            NotificationMessage* row = ref.Get();
            if (!row || row->MessageCode() != code || StringUtils::Trim(row->Message()) != wanted) continue;
            if (BackEndManager* backend = BackEndManager::Instance()) backend->DeleteNotification(row->MessageID());
            RemoveRow(*row);
            ResortNotificationCollection();
            found = true;
            // Removing a row breaks the running loop over the collection, so the scan starts again
            // from the top. Each round takes out one row, and the first round without a match ends
            // the search.
            break;
        }
    }
    if (MessageContent) MessageContent->SetText("");
    HideAllButtons();
}

void NotificationController::DeleteClanNotificationsAfterDisband() {
    HVDebug::Log("DeleteClanNotificationsAfterDisband");
    for (bool found = true; found;) {
        found = false;
        for (auto& ref : NotificationCollection) {
            NotificationMessage* row = ref.Get();
            if (!row || row->MessageCode() != SI::NotificationSendClanRequest) continue;
            // Takes every request with this same text in one go. With texts A, A, B the first pass
            // removes both A rows, the second removes B and the third finds nothing and ends.
            DeleteSameNotifications(SI::NotificationSendClanRequest, row->Message());
            found = true;
            break;
        }
    }
}

// ---- private and platoon

bool NotificationController::IsOnline(const std::string& nick) const {
    // Without a chat connection object or with an empty nick the answer is offline, which sends
    // the callers down the path of a stored invitation.
    ChatManager* chat = ChatManager::Instance();
    if (!chat || nick.empty()) return false;
    const std::string me = MyNick();
    // The comparison is exact, so callers pass a trimmed nick. The player's own name never counts
    // as online, even when it is in the list.
    for (const auto& member : chat->GetUserList())
        if (member.name == nick && member.name != me) return true;
    return false;
}

std::string NotificationController::GetRealyStatus(const std::string& nick) const {
    return IsOnline(nick) ? SI::ONLINE : SI::OFFLINE;
}

void NotificationController::SendPrivateRequest() {
    ChatPanelController* panel = ChatPanelController::Instatce();
    NotificationMessage* row = ActualMessage.Get();
    // A missing panel does not block the request; only one that has private chat disabled does.
    if ((panel && panel->privateChatDisabled) || !row) return;
    const std::string sender = StringUtils::Trim(row->FromNick());
    PrivateUserCollection* conversations = PrivateUserCollection::Instance();
    auto goToPrivate = [panel] {
        if (panel) panel->GoToPrivate();
    };
    // An existing conversation is simply opened, so the other player gets no second request and
    // the list no second entry.
    if (conversations && conversations->UserExist(sender)) {
        goToPrivate();
        Line("you are already in private chat with user " + Shown(sender));
        return;
    }
    const UserMessages conversation(sender, 50, true, false);
    if (GetRealyStatus(sender) == SI::ONLINE) {
        if (conversations) conversations->AddUserMessage(conversation);
        if (RequestController* requests = RequestController::Instance()) requests->SendPrivateRequest(sender);
        Line("waiting for player " + Shown(sender) + " to accept your request");
        goToPrivate();
        return;
    }
    // An offline player cannot answer a live request, so the invitation is stored as a notice. The
    // conversation is still added, which lets the player write into it at once.
    SendNotification(sender, SI::NotificationPrivateInvite, "Player " + MyNick() + " invited you to private chat");
    if (conversations) conversations->AddUserMessage(conversation);
    goToPrivate();
    Line("player " + Shown(sender) + " is OFFLINE, tap him and type your message here");
}

void NotificationController::SendPlatoonRequest() {
    NotificationMessage* row = ActualMessage.Get();
    if (!row) return;
    const std::string sender = StringUtils::Trim(row->FromNick());
    PlatoonController* platoon = PlatoonController::Instance();
    // Someone already in a platoon sends no further request and only gets the system line.
    if (platoon && platoon->IsInPlatoon) {
        Line("joined platoon with player " + Shown(sender));
        return;
    }
    if (GetRealyStatus(sender) == SI::ONLINE) {
        if (platoon) {
            // The sender of the request becomes the master, and both values are set before the
            // request goes out, so they are in place whenever an answer comes.
            platoon->IsMaster = true;
            platoon->PlatoonFriendName = sender;
        }
        if (RequestController* requests = RequestController::Instance()) requests->SendPlatoonRequest(sender);
        if (ChatPanelController* panel = ChatPanelController::Instatce()) panel->GoToPlatoon();
        return;
    }
    SendNotification(sender, SI::NotificationPlatoonInvite, "User " + MyNick() + " invited you to platoon chat");
    Line("player " + Shown(sender) + " is BUSY or OFFLINE");
    if (MenuManager* menu = MenuManager::Instance()) menu->PlayAudioNegative();
}

// ---- clan requests and invitations

std::string NotificationController::ApplicantOf(const NotificationMessage& row) {
    return StringUtils::Trim(row.FromNick());
}

// Cuts the clan name out of the fixed wording around it. The opening is dropped by its length in
// UTF-16 units: if it has 10, a text of 25 leaves 15, and a text of 10 or fewer yields an empty
// name. The closing phrase is then removed and the rest trimmed.
std::string NotificationController::InvitingClanOf(const std::string& rowText) {
    const std::string trimmed = StringUtils::Trim(rowText);
    const int skip = Utf16::Length(SI::CLAN_MESSAGE1);
    const std::string rest = Utf16::Length(trimmed) > skip ? Utf16::Substring(trimmed, skip) : std::string();
    return StringUtils::Trim(WithoutText(rest, SI::CLAN_MESSAGE2));
}

// Only starts the check and changes no membership. A join request asks about the applicant and
// passes 3, an invitation asks about the player himself and passes 4. Rows with other codes do
// nothing.
void NotificationController::AcceptClanInvitation() {
    NotificationMessage* row = ActualMessage.Get();
    BackEndManager* backend = BackEndManager::Instance();
    if (!row || !backend) return;
    if (row->MessageCode() == SI::NotificationSendClanRequest) {
        if (row->Forged()) {
            HVDebug::LogWarning("A join request whose text names another player than its sender is not accepted");
            return;
        }
        backend->CheckIfUserIsFreeForClan(ApplicantOf(*row), 3);
    } else if (row->MessageCode() == SI::NotificationClanInvitation) {
        backend->CheckIfUserIsFreeForClan(MyNick(), 4);
    }
}

void NotificationController::AcceptNotificationSendClanRequest() {
    NotificationMessage* row = ActualMessage.Get();
    // Selection, code and forgery are tested again, because the inbox may have been rebuilt
    // between the check and this step, which clears ActualMessage.
    if (!row || row->MessageCode() != SI::NotificationSendClanRequest || row->Forged()) return;
    // Applicant and text are copied now, since DeleteSameNotifications destroys the row they come
    // from.
    const std::string applicant = ApplicantOf(*row);
    const std::string text = row->Message();
    ClanManager* clan = ClanManager::Instance();
    // With no clan or no members there is nobody to join, so the request is dropped without a
    // message.
    if (!clan || clan->Users.empty()) {
        DeleteSameNotifications(SI::NotificationSendClanRequest, text);
        return;
    }
    if (IsMember(*clan, applicant)) {
        DeleteSameNotifications(SI::NotificationSendClanRequest, text);
        Line("this player is already a member of the Clan");
        return;
    }
    // Counts the applicant in: with a maximum of 50, 49 members pass (50 > 50 is false) and 50 are
    // refused. A refused request stays in the inbox and can be accepted once there is room.
    if (static_cast<int>(clan->Users.size()) + 1 > clan->MAXPlayerInClan) {
        Line("maximum number of operators per a Clan is " + std::to_string(clan->MAXPlayerInClan));
    } else {
        // The backend's answer that the applicant is in no clan adds him and tells the members;
        // adding him here as well would list him twice.
        clan->AcceptUserRequest(applicant);
        Line("your message will be sent as a notification");
        DeleteSameNotifications(SI::NotificationSendClanRequest, text);
    }
    AllowClanLists();
}

void NotificationController::AcceptNotificationClanInvitation() {
    NotificationMessage* row = ActualMessage.Get();
    ClanManager* clan = ClanManager::Instance();
    if (!row || row->MessageCode() != SI::NotificationClanInvitation || !clan) return;
    // An empty clan name means that the player is in no clan. Otherwise the invitation is kept and
    // only the system line appears.
    if (clan->ClanNameString.empty()) {
        if (BackEndManager* backend = BackEndManager::Instance())
            backend->CheckUserCountInCLan(InvitingClanOf(row->Message()), row->Message(),
                                          StringUtils::Trim(row->FromNick()));
    } else {
        Line("you are already a member of the Clan");
    }
    AllowClanLists();
}

// Works from the clan name and row text it is given, not from ActualMessage, so it still finds the
// invitation if the selection has changed meanwhile.
void NotificationController::ReallyAcceptClanInvitation(const std::string& clan, const std::string& rowText) {
    if (RequestController* requests = RequestController::Instance()) requests->AcceptClanInvitation(clan);
    if (ClanManager* clans = ClanManager::Instance()) {
        // Both flags are set before Setup, so it already runs with the player counted as having a
        // clan.
        clans->HasClan(true);
        clans->WaitForClanExist = true;
        clans->Setup();
    }
    DeleteSameNotifications(SI::NotificationClanInvitation, rowText);
    Line("your message will be sent as a notification");
    AllowClanLists();
}

void NotificationController::DeclineClanInvitation() {
    NotificationMessage* row = ActualMessage.Get();
    if (!row) return;
    // Copied because every branch that deletes by this text destroys the row as well.
    const std::string text = row->Message();
    if (row->MessageCode() == SI::NotificationSendClanRequest) {
        if (row->Forged()) return;
        const std::string applicant = ApplicantOf(*row);
        ClanManager* clan = ClanManager::Instance();
        if (clan && !clan->Users.empty()) {
            // An applicant who has become a member in the meantime gets no refusal; only the
            // outdated request is removed.
            if (IsMember(*clan, applicant)) {
                DeleteSameNotifications(SI::NotificationSendClanRequest, text);
                Line("this player is already a member of the Clan");
                return;
            }
            Line("your message will be sent as a notification");
            SendNotification(applicant, SI::NotificationNotAcceptClanInvitation,
                             "Clan " + clan->ClanNameString + " did not accept your request to join");
            if (MenuManager* menu = MenuManager::Instance()) menu->PlayAudioNegative();
        }
        // Also reached when there is no clan or its member list is empty: the request then
        // disappears without a notice to the applicant.
        DeleteSameNotifications(SI::NotificationSendClanRequest, text);
    } else if (row->MessageCode() == SI::NotificationClanInvitation) {
        // The refusal goes out under the clan's name, taken from the row text, before all
        // invitations with that text are deleted.
        if (RequestController* requests = RequestController::Instance())
            requests->SendNotAcceptClanInvitation(InvitingClanOf(text));
        Line("your message will be sent as a notification");
        DeleteSameNotifications(SI::NotificationClanInvitation, text);
    }
}

} // namespace zv
