// Clan chat and war chat answers, and member lists sent by a clan member, as the clan tab gets
// them: nothing crashes, every record read carries a nick and a text without separators, the chat
// shows only ordinary lines, and a member list a Soldier sends never passes when it changes
// anyone but his own membership.
#include "FuzzHarness.h"

#include "chat/ChatMessage.h"
#include "chat/RequestController.h"
#include "community/ClanManager.h"
#include "community/ClanUser.h"
#include "core/StringUtils.h"

using namespace zv;

ZV_FUZZ_QUIET_LOG()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string answer = fuzz::Text(data, size);
    const std::string shown = fuzz::Printable(answer);
    for (const ClanManager::ChatRecord& record : ClanManager::ReadChatRecords(answer, "*%&%*", "*#%#*")) {
        fuzz::Check(!record.nick.empty() && !record.text.empty(), "a record has a nick and a text", shown);
        fuzz::Check(record.nick.find("*#%#*") == std::string::npos && record.text.find("*%&%*") == std::string::npos,
                    "a record's fields hold no separator", shown);
        fuzz::Check(!ChatMessage(record.nick, record.text).IsSystemMessage(), "no record is a system line", shown);
    }

    const std::vector<ClanUser> loaded = ClanUser::ParseList("Gen*#%#*2*%&%*Sol*#%#*1*%&%*Rex*#%#*1*%&%*");
    const std::vector<ClanUser> received = ClanUser::ParseList(answer);
    if (!RequestController::RefusedClanListChange(loaded, received, "Sol")) {
        // Unchanged, or the Soldier alone gone: Gen stays General and Rex a Soldier.
        bool gen = false, rex = false;
        for (const ClanUser& user : received) {
            gen = gen || (StringUtils::Trim(user.UserNick()) == "Gen" && user.UserFunction() == 2);
            rex = rex || (StringUtils::Trim(user.UserNick()) == "Rex" && user.UserFunction() == 1);
        }
        fuzz::Check(gen && rex && received.size() <= 3, "a Soldier changes only his own membership", shown);
    }
    return 0;
}
