/*
 * Fills one inbox row from its record, shows it, and keeps track of whether it was read or viewed.
 * SetInfo must run first: it sets the code, id and flags that the other methods rely on, and adds
 * an unread row to the inbox counter. OnClick makes the row the inbox's selection and marks it
 * read. For backend notices the read and viewed states are id lists in the local preferences; for
 * other codes they come with the record, and changes are sent to the backend.
 */
#include "chat/NotificationMessage.h"

#include <optional>

#include "backend/BackEndManager.h"
#include "chat/NotificationController.h"
#include "chat/StaticIdentifiers.h"
#include "community/BrigadeBattlesController.h"
#include "core/HVDebug.h"
#include "core/StringUtils.h"
#include "core/Utf16.h"
#include "platform/Preferences.h"
#include "profile/PropertiesManager.h"

namespace zv {

namespace {
using SI = StaticIdentifiers;

// Compares whole pieces, so id "12" is not found in a list that holds only "112". An empty id is
// never in a list.
bool InIdList(const std::string& key, const std::string& id) {
    if (id.empty()) return false;
    for (const std::string& piece : StringUtils::Split(platform::Preferences::GetString(key, ""), SI::message_id_separate))
        if (piece == id) return true;
    return false;
}

// The id lists only grow, and each id is in them once.
void RememberId(const std::string& key, const std::string& id) {
    if (id.empty() || InIdList(key, id)) return;
    // The separator follows each id, so appending needs no special case for an empty list: 7 and
    // then 12 are stored as 7, separator, 12, separator.
    platform::Preferences::SetString(key, platform::Preferences::GetString(key, "") + id + SI::message_id_separate);
    platform::Preferences::Save();
}

bool InProfileReadList(const std::string& id) {
    return SI::StringContains(PropertiesManager::ReadMessages(), id, SI::NOTIFICATION_SEPARATOR);
}

std::string Field(const std::vector<std::string>& record, std::size_t i) { return i < record.size() ? record[i] : ""; }

// A war date text "... scheduled for #&*&#<server date>" shown in local time, once the server's
// clock has been paired with the local one; as stored otherwise.
std::string WarText(const std::string& text) {
    std::vector<std::string> pieces = StringUtils::Split(text, SI::CLAN_SEPARATOR);
    BrigadeBattlesController* wars = BrigadeBattlesController::Instatce();
    // The date is converted only if the separator splits the text into exactly two pieces and the
    // server clock is known; otherwise the text is returned unchanged.
    if (pieces.size() != 2 || !wars || !wars->ServerTime) return text;
    std::optional<DateTime> date = BrigadeBattlesController::ReadServerDateTime(pieces[1]);
    if (!date) return text;
    const DateTime local = wars->ServerTime->GetLocalTime(*date);
    return pieces[0] + ConvertUtils::ToStringDate(local) + " " + ConvertUtils::ToStringTime(local);
}
} // namespace

bool NotificationMessage::CheckBackendRead(const std::string& id) { return InIdList(SI::message_id_pref_key, id); }
bool NotificationMessage::CheckBackendView(const std::string& id) { return InIdList(SI::message_id_is_view_pref_key, id); }

void NotificationMessage::SetInfo(const std::vector<std::string>& record, engine::Text* textArea) {
    if (record.empty()) return;
    NotificationContent = textArea;
    from_nick = Field(record, 0);
    send_time = Field(record, 1);
    message_code = Field(record, 2);
    message = Field(record, 3);
    // Replaces the stored message itself, so the short row text and the full text after a click
    // both show local time.
    if (message_code == SI::NotificationDeclareBattle) message = WarText(message);
    msg_id = Field(record, 4);
    if (message_code == SI::NotificationBackend) {
        read = CheckBackendRead(msg_id);
        was_show = CheckBackendView(msg_id);
    } else {
        // Whatever differs from "0" counts as set, the same rule by which the controller counts
        // without rows.
        read = Field(record, 5) != "0";
        was_show = Field(record, 6) != "0";
    }
    // The backend stores a join request under the account that posted it: a text that names
    // anyone else is somebody speaking for another player.
    if (message_code == SI::NotificationSendClanRequest &&
        StringUtils::Trim(message) !=
            std::string(SI::USER_MESSAGE1) + StringUtils::Trim(from_nick) + SI::USER_MESSAGE2) {
        // This flag keeps the row out of the accept flow: OnClick offers only the delete button,
        // and the controller's accept and decline steps stop on it.
        forged = true;
        HVDebug::LogWarning("Inbox join request whose text names another player than its sender " +
                            StringUtils::NeutralizeMarkup(from_nick) + ": it can only be deleted");
    }

    if (SenderText) SenderText->SetText(StringUtils::NeutralizeMarkup(from_nick));
    if (TimeText) TimeText->SetText(StringUtils::NeutralizeMarkup(send_time));
    // The text is cut before it is neutralised, so the limit applies to the sender's own
    // characters and the cut cannot split what the neutraliser adds. The full message is kept for
    // OnClick.
    const std::string shown =
        Utf16::Length(message) > kLongestShown ? Utf16::Substring(message, 0, kShownLength) + "..." : message;
    if (MessageText) MessageText->SetText(StringUtils::NeutralizeMarkup(shown));

    const engine::Color* colour = nullptr;
    if (message_code == SI::NotificationBackend || message_code == SI::NotificationBackendForUser) colour = &Backend;
    else if (message_code == SI::NotificationPrivate) colour = &PrivateMessage;
    else if (message_code == SI::NotificationPrivateInvite) colour = &PrivateInvite;
    else if (message_code == SI::NotificationPlatoonInvite) colour = &PlatoonInvite;
    else if (message_code == SI::NotificationDeclareBattle) colour = &WarNotification;
    else if (message_code == SI::NotificationClanInvitation || message_code == SI::NotificationClanExclusion ||
             message_code == SI::NotificationNotAcceptClanInvitation || message_code == SI::NotificationLeaveFromClan ||
             message_code == SI::NotificationSendClanRequest)
        colour = &ClanNotification;
    // A code without a colour keeps the template's background. The alpha is forced to 1, whatever
    // the configured colour holds.
    if (colour && Background) Background->color = engine::Color(colour->r, colour->g, colour->b, 1);

    NotificationController* inbox = NotificationController::Instance();
    // Any one of the three marks is enough to keep a row out of the count. Each call counts
    // afresh, so SetInfo should run once per row after the counters were zeroed.
    if (inbox && !read && !was_show && !InProfileReadList(msg_id)) ++inbox->NewNotificationCount;
    if (ReadShadow) ReadShadow->SetActive(read);
}

void NotificationMessage::OnClick() {
    // The accept steps that follow a membership check act on the row selected when it started.
    BackEndManager* backend = BackEndManager::Instance();
    if (backend && !backend->IsCompletedUserFreeForClan) return;
    NotificationController* inbox = NotificationController::Instance();
    // The colour uses the state before this click: the first click shows the text in white, later
    // ones in grey. SetAsRead must therefore stay at the end.
    if (NotificationContent)
        NotificationContent->SetText(std::string("<color=") + (read ? "grey" : "white") + ">" +
                                     StringUtils::NeutralizeMarkup(message) + "</color>");
    if (inbox) {
        inbox->ActualMessage = this;
        // All buttons are hidden first, so none remain from the previous selection. The forged
        // case has to come before the general clan case, which would offer accept and decline. A
        // NotificationBackend row matches no branch and gets no buttons.
        inbox->HideAllButtons();
        const std::string& c = message_code;
        if (c == SI::NotificationPrivate || c == SI::NotificationPrivateInvite) inbox->ShowPrivateButton();
        else if (c == SI::NotificationPlatoonInvite) inbox->ShowPlatoonButton();
        else if (c == SI::NotificationSendClanRequest && forged) inbox->ShowBackendButton();
        else if (c == SI::NotificationClanInvitation || c == SI::NotificationSendClanRequest)
            inbox->ShowClanInvitationButtons();
        else if (c == SI::NotificationClanExclusion || c == SI::NotificationNotAcceptClanInvitation ||
                 c == SI::NotificationLeaveFromClan || c == SI::NotificationDeclareBattle ||
                 c == SI::NotificationBackendForUser)
            inbox->ShowBackendButton();
    }
    SetAsRead();
}

void NotificationMessage::SetAsRead() {
    if (ReadShadow) ReadShadow->SetActive(true);
    // The shadow is refreshed on each call, but the state is stored or sent only at the first
    // change.
    if (read) return;
    read = true;
    if (message_code == SI::NotificationBackend) {
        RememberId(SI::message_id_pref_key, msg_id);
    } else if (BackEndManager* backend = BackEndManager::Instance()) {
        backend->SetMessageAsRead(msg_id);
    }
}

// Viewed is separate from read: the shadow stays as it is, and a later click still marks the row
// read.
void NotificationMessage::SetAsVisible() {
    if (was_show) return;
    was_show = true;
    if (message_code == SI::NotificationBackend) {
        RememberId(SI::message_id_is_view_pref_key, msg_id);
    } else if (BackEndManager* backend = BackEndManager::Instance()) {
        backend->SetMessageAsVisible(msg_id);
    }
}

} // namespace zv
