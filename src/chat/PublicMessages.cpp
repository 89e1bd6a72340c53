/*
 * Collects the public chat's lines from live messages and from the backend, and shows them in one
 * of two ways. In the moderator tool, lines pass through the list briefly and become rows;
 * elsewhere the list is kept, capped at kMax and returned as text. Backend fetches run one at a
 * time, and the highest record id taken so far decides whether the next one asks for newer lines
 * or for a first batch. ReadRecords turns an answer into records, which then either replace the
 * list or are appended through AddMessage.
 */
#include "chat/PublicMessages.h"

#include <algorithm>
#include <charconv>

#include "backend/BackEndManager.h"
#include "chat/BanItemCollection.h"
#include "chat/BanManagerController.h"
#include "chat/ChatPanelController.h"
#include "chat/ChatManager.h"
#include "chat/RequestController.h"
#include "chat/StaticIdentifiers.h"
#include "core/HVDebug.h"
#include "core/RegexUtils.h"
#include "core/StringUtils.h"
#include "core/Utf16.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "menu/MenuManager.h"
#include "platform/Preferences.h"

namespace zv {

namespace {
struct State {
    engine::Ref<PublicMessages> instance;
};
State state;
// The hook drops the stored instance on an engine reset; the bool gives the registration a place
// to run during static initialisation.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

// Kept as std::size_t so that it compares with container sizes without mixing signed and unsigned
// values.
constexpr std::size_t kMax = StaticIdentifiers::MaxMessages;

// A peer's text in a log line stays one short line.
std::string Shown(const std::string& text) { return text.size() > 80 ? text.substr(0, 80) + "..." : text; }

// Read afresh on every call, so a changed preference takes effect at once. InModeratorTool accepts
// any value but 0, SendPublicMessage's extra line needs exactly 1.
int Tester() { return platform::Preferences::GetInt("istester", 0); }
} // namespace

PublicMessages* PublicMessages::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(This_object_name);
    PublicMessages* found = object ? object->GetComponent<PublicMessages>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void PublicMessages::Awake() { state.instance = this; }

void PublicMessages::OnDestroy() {
    if (state.instance.Get() == this) state.instance = {};
}

// Only the moderator tool itself lays lines out as rows; the game's own menu carries the tool in
// game mode, where a tester still reads the chat as text.
bool PublicMessages::InModeratorTool() const {
    BanManagerController* tool = BanManagerController::Instance();
    return tool && !tool->IsGame && Tester() != 0;
}

void PublicMessages::DropOldestBanRow() {
    BanItemCollection* rows = BanItemCollection::Instance();
    // A row goes only when the limit is reached: with a limit of 50, 49 rows stay untouched and 50
    // become 49, leaving room for one more. The empty test protects front() when the limit is 0.
    if (!rows || rows->BanItems.empty() || static_cast<int>(rows->BanItems.size()) < rows->MessageCountFromBackend) return;
    BanItem* oldest = rows->BanItems.front();
    rows->BanItems.erase(rows->BanItems.begin());
    // The row leaves the list and the selection before its object is destroyed, so neither keeps
    // pointing at it.
    if (rows->ActualBanItem.Get() == oldest) rows->ActualBanItem = {};
    engine::Engine::Current().Destroy(oldest->GetGameObject());
    ResortBanMessages();
}

namespace {
// The public tab shows each line as it lands, while it is the tab on show.
void RefreshPublicTab() {
    if (ChatPanelController* panel = ChatPanelController::Instatce()) panel->GetPublicMessages();
}
} // namespace

void PublicMessages::AddMessage(const ChatMessage& message) {
    if (InModeratorTool()) {
        // GetMessages below makes the same call for its line; with the count at the limit, this
        // first call has already made room and the second removes nothing.
        DropOldestBanRow();
        messages.push_back(message);
        GetMessages();
        return;
    }
    // Leaves kMax - 1 lines so that the new one brings the list to exactly kMax; the oldest go
    // first.
    if (messages.size() >= kMax) messages.erase(messages.begin(), messages.end() - (kMax - 1));
    messages.push_back(message);
    RefreshPublicTab();
}

// In the moderator tool this consumes the list: lines become rows, the list is emptied and a
// second call lays out nothing. The empty result there means the text went into rows, not that the
// chat is silent.
std::string PublicMessages::GetMessages() {
    if (InModeratorTool()) {
        const std::size_t count = std::min(kMax, messages.size());
        for (std::size_t i = 0; i < count; ++i) {
            DropOldestBanRow();
            messages[i].GetMessageForBanScene(static_cast<int>(i));
        }
        messages.clear();
        return "";
    }
    // PasteMessagesFromBackend fills the list without a cap, so the surplus is cut here, from the
    // oldest end.
    if (messages.size() > kMax) messages.erase(messages.begin(), messages.end() - kMax);
    return ShownConversation(messages);
}

void PublicMessages::ResortBanMessages() {
    BanItemCollection* rows = BanItemCollection::Instance();
    if (!rows) return;
    for (BanItem* row : rows->BanItems) {
        engine::Transform& at = row->GetGameObject().GetTransform();
        auto* rect = row->GetGameObject().GetComponent<engine::RectTransform>();
        // Each row moves by its own height, so rows of different heights are handled: y -40 with
        // height 20 becomes -60. A row without a RectTransform stays in place.
        const float height = rect ? rect->SizeDelta().y : 0.0f;
        const engine::Vector3 p = at.LocalPosition();
        at.SetLocalPosition({p.x, p.y - height, p.z});
    }
}

void PublicMessages::GetMessagesFromBackend() { GetNewMessagesFromBackend(); }

void PublicMessages::GetNewMessagesFromBackend() {
    if (fetchInFlight_) {
        // Requests made during a running fetch merge into one: three calls while waiting lead to a
        // single further fetch.
        fetchAgain_ = true;
        return;
    }
    Fetch();
}

void PublicMessages::Fetch() {
    BackEndManager* backend = BackEndManager::Instance();
    if (!backend) return;
    // Set before the request goes out, so that an answer arriving within the call could clear it
    // again. Without a backend it stays false and a later call can try anew.
    fetchInFlight_ = true;
    if (lastMessageId > 0)
        backend->RecieveNewPublicMessage(lastMessageId);
    else
        backend->RecievePublicMessage(static_cast<int>(kMax));
}

// Has to follow the end of a fetch, a failed one too: until it runs, GetNewMessagesFromBackend
// just notes the wish and sends nothing.
void PublicMessages::FetchFinished() {
    fetchInFlight_ = false;
    if (!fetchAgain_) return;
    // Cleared before fetching, so wishes noted during the new fetch count for the one after it.
    fetchAgain_ = false;
    Fetch();
}

namespace {
// A record is one line of the chat: a line break inside it would show as a line of its own, one
// that could pass for another sender's.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    return text;
}
} // namespace

// Walks the list from its end, so the result has the opposite order: records with ids 9, 8, 7 come
// out as 7, 8, 9, and callers can append them as they come.
std::vector<PublicMessages::Record> PublicMessages::ReadRecords(const std::string& list) {
    std::vector<Record> records;
    std::vector<std::string> pieces = StringUtils::Split(list, StaticIdentifiers::PLATOON_SEPARATOR);
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
        // Blank pieces, such as the one after a closing separator, are no records and are passed
        // over without a warning.
        if (StringUtils::Trim(*it).empty()) continue;
        std::vector<std::string> fields = StringUtils::Split(*it, StaticIdentifiers::LOGIN_CONTENT_SEPARATOR);
        // A further field means a separator inside the content, and the boundaries between login,
        // text and id can no longer be told apart.
        if (fields.size() > 3) {
            HVDebug::LogWarning("Public chat record skipped: more fields than login, text and id: " + Shown(*it));
            continue;
        }
        Record record;
        record.login = OneLine(fields.size() > 0 ? StringUtils::Trim(fields[0]) : "");
        record.text = OneLine(fields.size() > 1 ? StringUtils::Trim(fields[1]) : "");
        if (record.login.empty() || record.text.empty()) {
            HVDebug::LogWarning("Public chat record skipped: no login or no text: " + Shown(*it));
            continue;
        }
        const std::string id = fields.size() > 2 ? StringUtils::Trim(fields[2]) : "";
        std::int32_t value = 0;
        auto [at, error] = std::from_chars(id.data(), id.data() + id.size(), value);
        // The whole field must be a number that fits 32 bits: "12a" stops before the "a" and
        // 3000000000 overflows, so both count as 0. The record is still kept and shown; it just
        // carries no usable id.
        if (id.empty() || error != std::errc() || at != id.data() + id.size()) {
            HVDebug::LogError("Public chat record id is no whole number, counted as 0:", Shown(id));
            value = 0;
        }
        record.id = value;
        records.push_back(std::move(record));
    }
    return records;
}

void PublicMessages::Take(const Record& record) {
    // Keeps the maximum, so neither the order of records nor an id of 0 can move the mark back: 7,
    // 9, 8 leaves it at 9.
    if (record.id > lastMessageId) lastMessageId = record.id;
}

void PublicMessages::PasteMessagesFromBackend(const std::string& _messages) {
    // The answer replaces the list, so an empty answer empties it; lastMessageId is not reset.
    messages.clear();
    for (const Record& record : ReadRecords(_messages)) {
        Take(record);
        messages.emplace_back(record.login, record.text);
    }
    // The moderator tool has no public tab: its rows are laid out now.
    if (InModeratorTool()) GetMessages();
    else RefreshPublicTab();
}

void PublicMessages::PasteNewMessagesFromBackend(const std::string& _messages) {
    for (const Record& record : ReadRecords(_messages)) {
        Take(record);
        // Going through AddMessage applies the cap and the moderator layout to each line as it is
        // added.
        AddMessage(ChatMessage(record.login, record.text));
    }
}

void PublicMessages::SendPublicMessage(const std::string& msg) {
    if (StringUtils::Trim(msg).empty()) {
        RequestController::PasteSystemMessage("please type a message first", "#ff8000");
        if (MenuManager* menu = MenuManager::Instance()) menu->PlayAudioNegative();
        return;
    }
    // Both checks and the sending use the lowered text, so what was tested is exactly what goes
    // out.
    const std::string lowered = Utf16::ToLower(msg);
    const std::string nick = platform::Preferences::GetString("pnkn", "");
    // A separator typed into the text would add fields when the line is split again, so such a
    // text is not sent.
    if (RegexUtils::IsValidChatMessage(lowered) && !StaticIdentifiers::HoldsSeparator(lowered)) {
        if (ChatManager* chat = ChatManager::Instance())
            chat->SendAllChatMessage(nick + StaticIdentifiers::LOGIN_CONTENT_SEPARATOR + lowered);
        return;
    }
    PublicMessages* shared = Instance();
    if (!shared) return;
    // A refused text is added to the player's own list without being sent; an accepted one is
    // handed to ChatManager and not added here.
    shared->AddMessage(ChatMessage(nick, lowered));
    if (Tester() == 1) shared->AddMessage(ChatMessage::SystemLine("PublicMessage.SendPublicMessage - Is not valid"));
}

} // namespace zv
