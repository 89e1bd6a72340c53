// Stored friend, black and clan list texts as the user finder shows and edits them: nothing
// crashes, the own nick never gets a row, no edit lets a list outgrow its limit, and a removal
// leaves no entry of that nick behind.
#include "FuzzHarness.h"

#include <algorithm>

#include "community/SearcherController.h"
#include "community/UserInfo.h"
#include "community/UserRelations.h"
#include "content/CommCenterContent.h"
#include "content/SearcherContent.h"
#include "core/StringUtils.h"
#include "platform/Preferences.h"
#include "profile/PropertiesManager.h"

using namespace zv;

namespace {
int Entries(const std::string& list) {
    int n = 0;
    for (const std::string& entry : StringUtils::Split(list, "*%&%*")) n += entry.empty() ? 0 : 1;
    return n;
}

void StageFinder(engine::Engine& e) {
    platform::Preferences::SetString("pnkn", "Rex");
    content::BuildCommCenter();
    content::BuildSearcherPanels();
    e.RunFrames(1);
}
} // namespace

// The community centre and the finder are built once per run; the lists live in the preferences,
// which every input starts without.
ZV_FUZZ_ENGINE_FOR_RUN_WITH(StageFinder)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    const std::string shown = fuzz::Printable(text);

    engine::Engine& e = engineForRun->Get();
    platform::Preferences::SetString("pnkn", "Rex");
    SearcherController& finder =
        *engine::FindObject(content::SearcherPanelName)->GetComponent<SearcherController>();

    PropertiesManager::FriendListForChat(text);
    PropertiesManager::BlackListForChat(text);
    finder.GetFriendList();
    for (const auto& row : finder.UserCollection)
        fuzz::Check(StringUtils::Trim(row->GetComponent<UserInfo>()->UserName()) != "Rex", "the own nick has no row",
                    shown);

    const std::vector<std::string> fields = StringUtils::Split(text, "*%&%*");
    const std::string nick = fields.empty() ? std::string() : fields.front();
    finder.NameForOperation = nick.empty() ? "Zed" : nick;
    finder.AddToFriendList();
    finder.AddToBlackList("Zed");
    fuzz::Check(Entries(PropertiesManager::FriendListForChat()) <= UserRelations::MaxFriends, "friends stay bounded", shown);
    fuzz::Check(Entries(PropertiesManager::BlackListForChat()) <= UserRelations::MaxBlacklist, "blacklist stays bounded",
                shown);
    finder.NameForOperation = nick;
    finder.RemoveFromList();
    if (!nick.empty()) {
        const std::vector<std::string> left = StringUtils::Split(PropertiesManager::FriendListForChat(), "*%&%*");
        fuzz::Check(std::find(left.begin(), left.end(), nick) == left.end(), "a removed nick is gone", shown);
    }
    e.RunFrames(1);
    engineForRun->EndInputAfterReplies();
    return 0;
}
