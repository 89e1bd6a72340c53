#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace zv {

// The public chat's buffer of lines.
class PublicMessages : public engine::Component {
public:
    // The registered component, or none.
    static PublicMessages* Instance();

    // The highest public message id held; the record reading comes with the public chat.
    std::int32_t lastMessageId = 0;
    // Record lists as the backend sent them, oldest first: the whole chat, and the newer lines.
    std::vector<std::string> PastedMessages;
    std::vector<std::string> PastedNewMessages;

    void Awake() override;
    void OnDestroy() override;
    void PasteMessagesFromBackend(const std::string& list) { PastedMessages.push_back(list); }
    void PasteNewMessagesFromBackend(const std::string& list) { PastedNewMessages.push_back(list); }
    // Fetches the lines newer than the last held.
    void GetNewMessagesFromBackend();
};

} // namespace zv
