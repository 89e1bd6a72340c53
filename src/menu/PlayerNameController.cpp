/*
 * Gives access to the label component on a named scene object and writes the trimmed player name
 * into the text beside it. The lookup result is cached in file state, which an engine reset
 * clears.
 */
#include "menu/PlayerNameController.h"

#include "core/StringUtils.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/presentation/Graphic.h"

namespace zv {

namespace {
struct State {
    engine::Ref<PlayerNameController> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

PlayerNameController* PlayerNameController::Instance() {
    // A cached reference that no longer resolves falls through to a new search.
    if (PlayerNameController* cached = state.instance.Get()) return cached;
    if (engine::SceneObject* obj = engine::FindObject(ObjectName))
        state.instance = obj->GetComponent<PlayerNameController>();
    return state.instance.Get();
}

void PlayerNameController::OnDestroy() {
    // Another instance being destroyed must not clear the cached one.
    if (state.instance.Get() == this) state.instance = {};
}

void PlayerNameController::SetPlayerName(const std::string& player_name) {
    if (engine::Text* label = GetGameObject().GetComponent<engine::Text>()) label->SetText(StringUtils::Trim(player_name));
}

std::string PlayerNameController::ShownName() const {
    const engine::Text* label = GetGameObject().GetComponent<engine::Text>();
    return label ? label->GetText() : std::string();
}

} // namespace zv
