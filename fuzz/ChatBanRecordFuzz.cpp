// The chat ban record kept in the preferences: any stored text is either read as the local minute
// it names, which writes back to a record reading as the same minute, or left as it is by the
// lift check, which then keeps the ban; nothing else is touched.
#include "FuzzHarness.h"

#include "chat/ChatBanController.h"
#include "engine/SceneObject.h"
#include "platform/Preferences.h"
#include "profile/PropertiesManager.h"
#include "profile/UserSettings.h"

using namespace zv;
using platform::Preferences;

ZV_FUZZ_ENGINE_FOR_RUN()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string record = fuzz::Text(data, size);
    const std::string shown = fuzz::Printable(record);
    const std::optional<DateTime> read = ChatBanController::ReadBanRecord(record);
    if (read) {
        const std::string written = ChatBanController::MakeBanRecord(*read);
        fuzz::Check(ChatBanController::ReadBanRecord(written) == read, "a written record reads back as its minute", shown);
        fuzz::Check(read->Second() == 0, "a record names a whole minute", shown);
    }

    engine::SceneObject& manager = engine::SceneObject::Create("Manager");
    auto& bans = manager.AddComponent<ChatBanController>();
    Preferences::SetInt(UserSettings::CanUseChat, 0);
    Preferences::SetString(UserSettings::ActualVulgarWordsCount, "7");
    Preferences::SetString(UserSettings::SpamCount, "1");
    PropertiesManager::ChatUsedBeforeTrolling(record);
    bans.UnbanMe();
    const bool lifted = Preferences::GetInt(UserSettings::CanUseChat, 1) == 1;
    if (!read && !record.empty()) {
        fuzz::Check(!lifted, "an unreadable record keeps the ban", shown);
        fuzz::Check(PropertiesManager::ChatUsedBeforeTrolling() == record, "an unreadable record stays as it is", shown);
    }
    if (lifted) {
        fuzz::Check(PropertiesManager::ChatUsedBeforeTrolling().empty(), "a lifted ban leaves no record", shown);
        fuzz::Check(Preferences::GetString(UserSettings::SpamCount) == "0", "a lift resets the spam count", shown);
    }
    fuzz::Check(Preferences::GetString(UserSettings::ActualVulgarWordsCount) == "7", "the strike count is never reset", shown);
    engine::Engine::Current().DestroyImmediate(manager);
    PropertiesManager::ChatUsedBeforeTrolling("");
    engineForRun->EndInput();
    return 0;
}
