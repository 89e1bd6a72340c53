#include "chat/BanItemCollection.h"

#include <sstream>

#include "core/HVDebug.h"
#include "core/StringUtils.h"
#include "engine/Engine.h"
#include "engine/Time.h"

namespace zv {

namespace {
struct State {
    engine::Ref<BanItemCollection> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

void BanItem::PasteMessage(const std::string& nick, const std::string& message, int index) {
    Nick = StringUtils::Trim(nick);
    Message = StringUtils::Trim(message);
    std::ostringstream id;
    id << index << nick << message << engine::Time::TimeSinceStart();
    ID = id.str();
    if (NickContent) NickContent->SetText(StringUtils::NeutralizeMarkup(Nick));
    if (MessageContent) MessageContent->SetText(StringUtils::NeutralizeMarkup(Message));
}

BanItemCollection* BanItemCollection::Instance() {
    if (!state.instance) {
        HVDebug::LogError("Instance of BanItemCollection not found.");
        return nullptr;
    }
    return state.instance.Get();
}

void BanItemCollection::Awake() { state.instance = this; }

void BanItemCollection::OnDestroy() {
    if (state.instance.Get() == this) state.instance = {};
}

} // namespace zv
