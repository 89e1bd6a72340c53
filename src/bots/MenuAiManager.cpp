#include "bots/MenuAiManager.h"

#include "engine/Engine.h"

namespace zv {

namespace {
struct State {
    bool IsActiveAI = false;
    int SelectedTankId = 0;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

bool MenuAiManager::IsActiveAI() { return state.IsActiveAI; }
void MenuAiManager::IsActiveAI(bool value) { state.IsActiveAI = value; }
int MenuAiManager::SelectedTankId() { return state.SelectedTankId; }
void MenuAiManager::SelectedTankId(int id) { state.SelectedTankId = id; }

} // namespace zv
