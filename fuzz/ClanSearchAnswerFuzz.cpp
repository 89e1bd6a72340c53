// Clan search answers as the backend hands them to both search tabs, the clan tab's and the
// brigade battle tab's opponent search: nothing crashes, each tab shows at most one row per clan
// name and none for pieces it skips, and a row's caption carries no markup.
#include "FuzzHarness.h"

#include <set>

#include "chat/ChatPanelController.h"
#include "community/BrigadeBattlesController.h"
#include "community/ClanItem.h"
#include "community/ClanManager.h"
#include "content/CommCenterContent.h"
#include "core/StringUtils.h"
#include "engine/presentation/Graphic.h"
#include "platform/Preferences.h"

using namespace zv;

namespace {
void CheckRows(const std::vector<engine::Ref<engine::SceneObject>>& rows, const std::string& answer,
               const std::string& shown, const char* tab) {
    const std::size_t pieces = StringUtils::Split(answer, ";*&*;").size();
    fuzz::Check(rows.size() <= pieces, std::string(tab) + ": no more rows than pieces", shown);
    std::set<std::string> names;
    for (const auto& row : rows) {
        const ClanItem* item = row ? row->GetComponent<ClanItem>() : nullptr;
        fuzz::Check(item != nullptr, std::string(tab) + ": every row is a search row", shown);
        fuzz::Check(names.insert(StringUtils::Trim(item->ClanNameString)).second,
                    std::string(tab) + ": one row per clan name", shown);
        const std::string caption = item->ClanNameText->GetText();
        fuzz::Check(caption.find('<') == std::string::npos && caption.find('>') == std::string::npos,
                    std::string(tab) + ": the caption carries no markup", shown);
    }
}


void StageCommCenter(engine::Engine& e) {
    platform::Preferences::SetString("pnkn", "Rex");
    content::BuildCommCenter();
    e.RunFrames(1);
}
} // namespace

// The community centre is built once per run; each search answer replaces the rows of the last.
ZV_FUZZ_ENGINE_FOR_RUN_WITH(StageCommCenter)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string answer = fuzz::Text(data, size);
    const std::string shown = fuzz::Printable(answer);

    engine::Engine& e = engineForRun->Get();
    platform::Preferences::SetString("pnkn", "Rex");
    ClanManager& clan = *ClanManager::Instance();
    BrigadeBattlesController& wars = *BrigadeBattlesController::Instatce();

    clan.PasteClans(answer);
    CheckRows(clan.clanObjects, answer, shown, "clan tab");
    ChatPanelController::Instatce()->BattleWindowShowed = true;
    wars.PasteClans(answer);
    CheckRows(wars.clanObjects, answer, shown, "opponent search");
    e.RunFrames(1);
    wars.DeactivateBattleWindow();
    fuzz::Check(wars.clanObjects.empty(), "closing the window leaves no row", shown);
    engineForRun->EndInputAfterReplies();
    return 0;
}
