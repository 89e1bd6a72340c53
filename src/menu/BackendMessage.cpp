/*
 * Waits for the backend's notice, parses it and opens its window if the text is valid. Start
 * launches the routine, which polls once a second for the client and then for the message. The
 * handled flag lives outside the component until the engine's reset hook clears it, so a later
 * copy sees it in Awake and switches itself off.
 */
#include "menu/BackendMessage.h"

#include <nlohmann/json.hpp>

#include <map>

#include "backend/BackEndManager.h"
#include "core/ConvertUtils.h"
#include "core/HVDebug.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "menu/WindowManager.h"
#include "profile/PropertiesManager.h"

namespace zv {

namespace {
struct State {
    bool isMessageHandled = false;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

bool BackendMessage::isMessageHandled() { return state.isMessageHandled; }

void BackendMessage::Awake() {
    if (state.isMessageHandled) DeActivate(&GetGameObject());
}

void BackendMessage::Start() {
    if (state.isMessageHandled) return;
    StartRoutine(ReadAndHandleMessage());
    BackEndManager* backend = BackEndManager::Instance();
    if (backend && !backend->IsBackendMessage) backend->ReadBackendMessage();
}

engine::Routine BackendMessage::ReadAndHandleMessage() {
    while (!BackEndManager::IsReady()) co_await engine::WaitSeconds(1.0f);
    BackEndManager* backend = BackEndManager::Instance();
    if (!backend) co_return;
    backend->ReadBackendMessage();
    while (!backend->IsBackendMessage) {
        co_await engine::WaitSeconds(1.0f);
        // The client is looked up again after each wait, since a pointer held across the pause may
        // no longer be valid.
        backend = BackEndManager::Instance();
        if (!backend) co_return;
    }
    // Set before parsing, so an empty or malformed notice also counts as handled and is not tried
    // again by a later copy.
    state.isMessageHandled = true;
    const std::string json = backend->BackEndMessageJson;
    if (json.empty()) co_return;
    BackendMessageDto dto = ParseJsonToDto(json);
    if (dto.isValid) WindowManager::ShowWindowBackendMessage(dto);
}

BackendMessageDto BackendMessage::ParseJsonToDto(const std::string& backendJson) {
    BackendMessageDto dto;
    try {
        nlohmann::json parsed = nlohmann::json::parse(backendJson);
        if (!parsed.is_object()) throw std::runtime_error("the notice is not a JSON object.");
        std::map<std::string, std::string> dict;
        // Other JSON types are kept as their text, so an id of 17 and an id of "17" both reach
        // StringToInt as 17.
        for (auto& [key, value] : parsed.items()) dict[key] = value.is_string() ? value.get<std::string>() : value.dump();
        auto id = dict.find(msgKey_id);
        if (id == dict.end()) {
            HVDebug::LogError("Failed BackedMessage ID missing: " + backendJson);
            return dto;
        }
        PropertiesManager::LastBackendMessageId(ConvertUtils::StringToInt(id->second));
        if (auto url = dict.find(msgKey_url); url != dict.end()) dto.url = url->second;
        if (auto info = dict.find(msgKey_info); info != dict.end()) dto.info = info->second;
        dto.isValid = true;
    } catch (const std::exception& e) {
        HVDebug::LogError(std::string(e.what()) + " Failed Setup BackendMessage json: " + backendJson);
        // Drops whatever was filled in before the exception, so the caller gets an invalid record
        // with no url or info.
        dto = BackendMessageDto{};
    }
    return dto;
}

} // namespace zv
