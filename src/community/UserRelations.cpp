#include "community/UserRelations.h"

#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

namespace {
struct State {
    engine::Ref<UserRelations> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

UserRelations* UserRelations::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject("Manager");
    UserRelations* found = object ? object->GetComponent<UserRelations>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void UserRelations::Awake() { state.instance = this; }

void UserRelations::OnDestroy() {
    if (state.instance.Get() == this) state.instance = {};
}

std::string UserRelations::GetMaxUsers(const std::string& _users, const std::string& _separ, int max_users) {
    if (_users.empty() || max_users <= 0) return "";
    if (_separ.empty()) return _users + _separ;
    std::string result;
    int kept = 0;
    std::size_t start = 0;
    while (start <= _users.size() && kept < max_users) {
        std::size_t end = _users.find(_separ, start);
        if (end == std::string::npos) end = _users.size();
        if (end > start) {
            result.append(_users, start, end - start);
            result += _separ;
            ++kept;
        }
        start = end + _separ.size();
    }
    return result;
}

bool UserRelations::HasLeftApplication(const std::string& nick) const {
    for (const std::string& left : LeftUsers)
        if (left == nick) return true;
    return false;
}

} // namespace zv
