// The server notice's JSON text: any text gives a record without crashing; a record is valid only
// for a JSON object with an "id", and the stored id of the last notice changes only then.
#include "FuzzHarness.h"

#include <nlohmann/json.hpp>

#include "menu/BackendMessage.h"
#include "profile/PropertiesManager.h"

using namespace zv;

namespace {
constexpr int kStoredId = 41;
} // namespace

ZV_FUZZ_ENGINE_FOR_RUN()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text = fuzz::Text(data, size);
    std::string shown = fuzz::Printable(text);
    PropertiesManager::LastBackendMessageId(kStoredId);

    BackendMessageDto dto = BackendMessage::ParseJsonToDto(text);

    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    const bool hasId = !parsed.is_discarded() && parsed.is_object() && parsed.contains(BackendMessage::msgKey_id);
    fuzz::Check(dto.isValid == hasId, "a notice is valid exactly when it is a JSON object with an id", shown);
    if (!hasId) {
        fuzz::Check(PropertiesManager::LastBackendMessageId() == kStoredId, "an invalid notice stores no id", shown);
        fuzz::Check(!dto.url && !dto.info, "an invalid notice carries no link or text", shown);
    }
    engineForRun->EndInput();
    return 0;
}
