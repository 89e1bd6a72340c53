#include "chat/PlatoonController.h"

#include "chat/StaticIdentifiers.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "netmatch/TeamPlay.h"
#include "platform/Preferences.h"

namespace zv {

namespace {
struct State {
    engine::Ref<PlatoonController> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

PlatoonController* PlatoonController::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ObjectName);
    PlatoonController* found = object ? object->GetComponent<PlatoonController>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void PlatoonController::Awake() { state.instance = this; }

void PlatoonController::OnDestroy() {
    if (state.instance.Get() == this) state.instance = {};
}

void PlatoonController::ResetPlatoonInfo() {
    PlatoonFriendName.clear();
    IsInPlatoon = false;
    IsMaster = false;
    IsReady = false;
    IsSynchro = false;
    CanAlreadyJoin = false;
    Messages.clear();
    TeamPlay::IsOpenTeamPlay(false);
    TeamPlay::IsTeamPlayMaster(false);
    TeamPlay::TeamFriend("");
    if (!TeamPlay::IsBrigadeWar()) TeamPlay::TeamPlayId(0);
}

void PlatoonController::SetPlatoonReady(const std::string& nick, const std::string& readiness) {
    if (nick != platform::Preferences::GetString("pnkn", "")) return;
    IsReady = readiness == StaticIdentifiers::I_AM_READY;
    if (IsReady)
        SetReadyIndicator();
    else
        PlayReadyIndicator();
}

} // namespace zv
