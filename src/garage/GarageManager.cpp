#include "garage/GarageManager.h"

#include "engine/Engine.h"
#include "engine/Ref.h"

namespace zv {

namespace {
struct State {
    engine::Ref<GarageManager> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

GarageManager* GarageManager::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ObjectName);
    GarageManager* found = object ? object->GetComponent<GarageManager>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void GarageManager::SelectTankInMainMenu() {
    ++SelectTankInMainMenuCount;
    ActivePath = PathEnum::MainMenu;
}

void GarageManager::SetTank() { ++SetTankCount; }

} // namespace zv
