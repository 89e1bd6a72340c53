#include "chat/BanManagerController.h"

#include "backend/BackEndManager.h"
#include "core/HVDebug.h"
#include "engine/Engine.h"
#include "engine/Ref.h"

namespace zv {

namespace {
struct State {
    engine::Ref<BanManagerController> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

BanManagerController* BanManagerController::Instance() { return state.instance.Get(); }

void BanManagerController::Awake() { state.instance = this; }

void BanManagerController::OnDestroy() {
    if (state.instance.Get() == this) state.instance = {};
}

void BanManagerController::BanOnNet(const std::string& nick) {
    if (BackEndManager* backend = BackEndManager::Instance()) backend->AddChatCheater(nick);
}

void BanManagerController::SendNewVulgarWord(const std::string& word, bool fromModerator) {
    if (!fromModerator) {
        HVDebug::LogWarning("New vulgar word refused: the sender is no moderator");
        return;
    }
    VulgarWordsAdded.push_back(word);
}

} // namespace zv
