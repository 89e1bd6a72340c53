// The inbox reply the backend answers a fetch with: any text gives records of seven fields (a
// backend notice five to seven) whose code is a field of its own, and an inbox that shows one row
// per record, counts no more unread notices than rows, and never lets a sender's markup through.
#include "FuzzHarness.h"

#include "chat/Notification.h"
#include "chat/NotificationController.h"
#include "chat/NotificationMessage.h"
#include "content/InboxContent.h"
#include "core/StringUtils.h"
#include "engine/SceneObject.h"

using namespace zv;

namespace {
void StageInbox(engine::Engine&) {
    content::AddInbox(engine::SceneObject::Create(NotificationController::ThisObjectName));
}
} // namespace

// The inbox is built once per run; every input replaces its rows whole.
ZV_FUZZ_ENGINE_FOR_RUN_WITH(StageInbox)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    const std::string shown = fuzz::Printable(text);
    const std::vector<std::vector<std::string>> records = Notification::ReadRecords(StringUtils::Trim(text));
    for (const std::vector<std::string>& r : records) {
        const bool backend = r.size() > 2 && r[2] == "1";
        fuzz::Check(backend ? r.size() >= 5 && r.size() <= 7 : r.size() == 7, "a record has its exact field count", shown);
        for (const std::string& field : r)
            fuzz::Check(field.find(Notification::separator) == std::string::npos, "no field holds a field separator", shown);
    }

    NotificationController* inbox = NotificationController::Instance();
    // Each input meets an empty inbox that has read nothing yet: a reply without records leaves
    // the rows there are, and one equal to the last reply read is skipped.
    inbox->prev_notifications.clear();
    inbox->PasteNotifications(inbox->separate);
    inbox->prev_notifications.clear();
    inbox->PasteNotifications(text);
    fuzz::Check(inbox->NotificationCollection.size() == records.size() || text.find(Notification::record_separator) == std::string::npos,
                "one row per record read", shown);
    fuzz::Check(inbox->NewNotificationCount <= static_cast<int>(inbox->NotificationCollection.size()),
                "no more unread notices than rows", shown);
    for (auto& row : inbox->NotificationCollection) {
        fuzz::Check(row->SenderText->GetText() == StringUtils::NeutralizeMarkup(row->FromNick()), "the sender is neutralised",
                    shown);
        row->OnClick();
    }
    engineForRun->EndInputAfterReplies();
    return 0;
}
