#pragma once

#include <optional>
#include <string>

#include "engine/Routine.h"
#include "menu/Panel.h"

namespace zv {

// One server notice as read from the backend's JSON.
struct BackendMessageDto {
    bool isValid = false;
    std::optional<std::string> url;
    std::optional<std::string> info;
};

// The menu's server notice: fetched once per run by the backend client and shown once per run in
// its window. Every later copy of the component (each later menu entry) switches itself off.
class BackendMessage : public Panel {
public:
    static constexpr const char* msgKey_id = "id";
    static constexpr const char* msgKey_url = "url";
    static constexpr const char* msgKey_info = "info";

    // A fetched notice has been taken in this process.
    static bool isMessageHandled();

    void Awake() override;
    void Start() override;

    engine::Routine ReadAndHandleMessage();
    // Reads one JSON object; without "id", or when the text is no JSON object, an invalid record
    // with an error line. A valid id is stored as the last notice taken.
    static BackendMessageDto ParseJsonToDto(const std::string& backendJson);
};

} // namespace zv
