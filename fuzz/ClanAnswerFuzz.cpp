// Clan answers as the backend hands them to the clan tab, and clan member lists as every reader
// of them gets them: nothing crashes, a refused answer leaves the clan as it was, a read clan
// shows a caption without markup, and every member read carries a nick without separators.
#include "FuzzHarness.h"

#include "chat/ChatPanelController.h"
#include "community/ClanManager.h"
#include "community/ClanUser.h"
#include "content/CommCenterContent.h"
#include "core/StringUtils.h"
#include "engine/presentation/Graphic.h"
#include "platform/Preferences.h"

using namespace zv;

namespace {
void StageCommCenter(engine::Engine& e) {
    platform::Preferences::SetString("pnkn", "Rex");
    content::BuildCommCenter();
    ChatPanelController::Instatce()->ActualChatType = ActualChatPanel::Clan;
    e.RunFrames(1);
}

bool HasSeparator(const std::string& text) {
    return text.find("*%&%*") != std::string::npos;
}
} // namespace

// The community centre is built once per run; every input starts from the same held clan.
ZV_FUZZ_ENGINE_FOR_RUN_WITH(StageCommCenter)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string answer = fuzz::Text(data, size);
    const std::string shown = fuzz::Printable(answer);
    for (const ClanUser& user : ClanUser::ParseList(answer))
        fuzz::Check(!HasSeparator(user.UserNick()), "a member's nick holds no record separator", shown);

    engine::Engine& e = engineForRun->Get();
    platform::Preferences::SetString("pnkn", "Rex");
    ClanManager& clan = *ClanManager::Instance();
    clan.SetClanList("Iron*#%#*IRN*#%#*0*%&%*Rex*#%#*2");
    const std::string heldName = clan.ClanNameString;
    const std::size_t heldMembers = clan.Users.size();

    clan.SetClanList(answer);
    e.RunFrames(2, 0.3f);
    if (clan.HasClan()) {
        const std::string caption = clan.ClanNameText->GetText();
        fuzz::Check(caption.find('<') == std::string::npos && caption.find('>') == std::string::npos,
                    "the caption carries no markup", shown);
        fuzz::Check(clan.ClanNameString == StringUtils::Trim(clan.ClanNameString), "the clan name is trimmed", shown);
        fuzz::Check(clan.UsersString.ends_with("*%&%*"), "the member records end with their separator", shown);
        for (const ClanUser& user : clan.Users)
            fuzz::Check(!HasSeparator(user.UserNick()), "a member's nick holds no record separator", shown);
        if (clan.ClanNameString != heldName || clan.Users.size() != heldMembers) {
            fuzz::Check(answer.find("*#%#*") != std::string::npos, "only an answer with a tag replaces the clan", shown);
        }
    } else {
        fuzz::Check(clan.Users.empty() && clan.ClanNameString.empty() && !clan.MyUser,
                    "without a clan nothing of the old one stays", shown);
    }
    if (clan.MyUser) fuzz::Check(StringUtils::Trim(clan.MyUser->UserNick()) == "Rex", "the own record is the player's", shown);
    engineForRun->EndInputAfterReplies();
    return 0;
}
