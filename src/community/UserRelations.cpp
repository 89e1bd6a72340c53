/*
 * Edits and reads the player's friend list and blacklist, each kept in the profile as one text of
 * nicks joined by a separator. Both lists share the Add and Remove helpers, and a ListKind tells
 * these which profile text, limit and server type to use. Adding a nick to one list first removes
 * it from the other. Each change is written to the profile and then sent to the backend as a whole
 * list.
 */
#include "community/UserRelations.h"

#include <algorithm>

#include "backend/BackEndManager.h"
#include "chat/RequestController.h"
#include "chat/StaticIdentifiers.h"
#include "core/HVDebug.h"
#include "core/StringUtils.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "profile/PropertiesManager.h"

namespace zv {

namespace {
struct State {
    engine::Ref<UserRelations> instance;
};
State state;
// The comma expression registers the hook during static initialisation and yields true; an engine
// reset then drops the cached instance.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

constexpr const char* kOrange = "#ff8000";

// One kind of list: where the profile keeps it, its limit, how the server names it and how the
// player's lines name it.
struct ListKind {
    std::string (*read)();
    void (*write)(const std::string&);
    int max;
    const char* serverType;
    const char* shownName;
};
// The profile's getter and setter share one name, and the pointer types of read and write pick the
// right overload.
const ListKind kFriends{&PropertiesManager::FriendListForChat, &PropertiesManager::FriendListForChat,
                        UserRelations::MaxFriends, "1", "friendlist"};
const ListKind kBlacklist{&PropertiesManager::BlackListForChat, &PropertiesManager::BlackListForChat,
                          UserRelations::MaxBlacklist, "2", "blacklist"};

std::vector<std::string> Entries(const std::string& list) {
    std::vector<std::string> nicks;
    // Lists are written with a separator after each nick, so the split can yield an empty last
    // piece, which is not a nick.
    for (std::string& entry : StringUtils::Split(list, UserRelations::separate))
        if (!entry.empty()) nicks.push_back(std::move(entry));
    return nicks;
}

// Reads the list back from the profile, so the change must be written before this is called.
void Save(const ListKind& kind) {
    if (BackEndManager* backend = BackEndManager::Instance())
        backend->SaveUserList(std::string(kind.serverType) + "&&&" + kind.read());
}

void LogLists() {
    HVDebug::Log("Friends: " + PropertiesManager::FriendListForChat());
    HVDebug::Log("Blacklist: " + PropertiesManager::BlackListForChat());
}

void Remove(const ListKind& kind, const std::string& nick) {
    const std::string sought = StringUtils::Trim(nick);
    if (sought.empty()) return;
    std::string kept;
    // Compares whole nicks, so removing Ann keeps Anna, and repeated entries all go. The list is
    // written and sent even if the nick was not in it.
    for (const std::string& entry : StringUtils::Split(kind.read(), UserRelations::separate))
        if (!entry.empty() && entry != sought) kept += entry + UserRelations::separate;
    kind.write(kept);
    Save(kind);
    LogLists();
}

// The add's outcome line; the other list has already let the nick go.
void Add(const ListKind& kind, const std::string& nick) {
    const std::string list = kind.read();
    std::string line;
    // Checked before the limit, so a nick already in a full list is reported as contained, not as
    // refused for space.
    if (StaticIdentifiers::StringContains(list, nick, UserRelations::separate)) {
        line = std::string("your ") + kind.shownName + " already contains " + nick;
    } else if (UserRelations::CheckMaxUsers(list, UserRelations::separate, kind.max)) {
        // New nicks go in front, so a reader that caps the list through GetMaxUsers keeps the
        // newest ones.
        kind.write(nick + UserRelations::separate + list);
        Save(kind);
        line = "user " + nick + " added to your " + kind.shownName;
    } else {
        line = std::string("your ") + kind.shownName + " is full";
    }
    RequestController::PasteSystemMessage(line, kOrange);
}
} // namespace

UserRelations* UserRelations::Instance() {
    // Before Awake has run, the object is looked up by name. Only a hit is cached, so a failed
    // lookup is tried again on the next call.
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(this_object_name);
    UserRelations* found = object ? object->GetComponent<UserRelations>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void UserRelations::Awake() { state.instance = this; }

void UserRelations::OnDestroy() {
    // Another instance may have registered since, and destroying this one must not clear that.
    if (state.instance.Get() == this) state.instance = {};
}

void UserRelations::AddFriend(const std::string& nick) {
    const std::string trimmed = StringUtils::Trim(nick);
    if (!trimmed.empty()) {
        RemoveFromBlacklist(trimmed);
        Add(kFriends, trimmed);
    }
    LogLists();
}

void UserRelations::AddToBlacklist(const std::string& nick) {
    const std::string trimmed = StringUtils::Trim(nick);
    if (!trimmed.empty()) {
        RemoveFromFriend(trimmed);
        Add(kBlacklist, trimmed);
    }
    LogLists();
}

void UserRelations::RemoveFromFriend(const std::string& nick) { Remove(kFriends, nick); }

void UserRelations::RemoveFromBlacklist(const std::string& nick) { Remove(kBlacklist, nick); }

// True means that the nick is not on the blacklist.
bool UserRelations::CheckBlacklist(const std::string& nick) {
    return !StaticIdentifiers::StringContains(PropertiesManager::BlackListForChat(), nick, separate);
}

std::vector<std::string> UserRelations::GetFriendList() { return Entries(GetFriendlistAsString()); }
std::vector<std::string> UserRelations::GetBlackList() { return Entries(GetBlacklistAsString()); }
std::string UserRelations::GetFriendlistAsString() { return GetMaxUsers(PropertiesManager::FriendListForChat(), separate, MaxFriends); }
std::string UserRelations::GetBlacklistAsString() { return GetMaxUsers(PropertiesManager::BlackListForChat(), separate, MaxBlacklist); }

std::string UserRelations::GetMaxUsers(const std::string& _users, const std::string& _separ, int max_users) {
    if (_users.empty() || max_users <= 0) return "";
    // An empty separator would match at start without ever moving it on, so the loop below would
    // not end; the text counts as one entry.
    if (_separ.empty()) return _users + _separ;
    std::string result;
    int kept = 0;
    std::size_t start = 0;
    while (start <= _users.size() && kept < max_users) {
        std::size_t end = _users.find(_separ, start);
        if (end == std::string::npos) end = _users.size();
        // Empty pieces don't count towards the limit: with a comma as separator and a limit of 2,
        // "a,,b,c" gives "a,b,".
        if (end > start) {
            result.append(_users, start, end - start);
            result += _separ;
            ++kept;
        }
        start = end + _separ.size();
    }
    return result;
}

bool UserRelations::CheckMaxUsers(const std::string& _users, const std::string& _separ, int max_users) {
    if (_separ.empty()) return (_users.empty() ? 0 : 1) < max_users;
    std::vector<std::string> parts = StringUtils::Split(_users, _separ);
    const auto count = std::count_if(parts.begin(), parts.end(), [](const std::string& p) { return !p.empty(); });
    // Strictly less, as the question is whether one more fits: with a limit of 3, two entries pass
    // and three do not.
    return count < max_users;
}

bool UserRelations::HasLeftApplication(const std::string& nick) const {
    return std::find(leftUsers.begin(), leftUsers.end(), nick) != leftUsers.end();
}

} // namespace zv
