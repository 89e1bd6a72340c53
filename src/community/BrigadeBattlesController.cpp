/*
 * Keeps the brigade-war tab's server clock, its war roster and, for a player who may edit the
 * roster, the clan's member list. Opening the tab requests the clan list when the backend client
 * permits it. Setup takes the answer, stores the members, redraws through PasteUsers and then
 * requests the wars or clears them. WarPlayers and AllUserString share one format, nick, field
 * separator and role id, with a record separator between entries, and both the lookups and the
 * merging depend on it.
 */
#include "community/BrigadeBattlesController.h"

#include <algorithm>
#include <cstdio>

#include "backend/BackEndManager.h"
#include "chat/ChatPanelController.h"
#include "chat/StaticIdentifiers.h"
#include "community/ClanManager.h"
#include "community/ListType.h"
#include "community/TimeDecrementator.h"
#include "community/UserListController.h"
#include "core/StringUtils.h"
#include "engine/Engine.h"
#include "engine/presentation/RectTransform.h"
#include "platform/Preferences.h"

namespace zv {

namespace {
struct State {
    engine::Ref<BrigadeBattlesController> instance;
};
State state;
constexpr const char* kTabObjectName = "Search4brigade2attack";
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

BrigadeBattlesController* BrigadeBattlesController::Instatce() {
    // The search by object name serves calls made before Awake has registered the component; if it
    // finds nothing, the next call searches again.
    if (!state.instance)
        if (engine::SceneObject* tab = engine::FindObject(kTabObjectName))
            state.instance = tab->GetComponent<BrigadeBattlesController>();
    return state.instance.Get();
}

void BrigadeBattlesController::Awake() { state.instance = this; }

void BrigadeBattlesController::Start() {
    StoreSearcherOffsets();
    if (engine::SceneObject* parent = WarItemsParent.Get())
        if (auto* rect = parent->GetComponent<engine::RectTransform>()) {
            MinXWar = rect->OffsetMin().x;
            MinYWar = rect->OffsetMin().y;
            MaxXWar = rect->OffsetMax().x;
            MaxYWar = rect->OffsetMax().y;
        }
}

void BrigadeBattlesController::OnDestroy() {
    // A newer component that has registered itself meanwhile keeps its place.
    if (state.instance.Get() == this) state.instance = {};
}

void BrigadeBattlesController::SetServerTime(const std::string& serverTime) {
    ServerTimeText = serverTime;
    // An unreadable time leaves the previous clock pair running, though ServerTimeText has already
    // taken the new text.
    if (std::optional<DateTime> time = ReadServerDateTime(serverTime)) {
        ServerTime.emplace();
        ServerTime->SetTimes(*time);
    }
}

std::optional<DateTime> BrigadeBattlesController::ReadServerDateTime(const std::string& text) {
    const std::string t = StringUtils::Trim(text);
    if (std::optional<DateTime> stored = ConvertUtils::TryParseStoredDateTime(t)) return stored;
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    // The final %c detects trailing text. "1/2/2024 3:04:05" converts exactly 6 values, an extra
    // character makes 7 and missing seconds make 5, so the last two are refused. The text was
    // trimmed above, so an outer blank does not count as a tail.
    if (std::sscanf(t.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%c", &month, &day, &year, &hour, &minute, &second, &tail) != 6)
        return std::nullopt;
    return DateTime::FromParts(year, month, day, hour, minute, second);
}

bool BrigadeBattlesController::UserContainsInBrigadeBattle(const std::string& nick, int roleId) const {
    return UserContainsInBrigadeBattle(nick, std::to_string(roleId));
}

// A roster lookup, not an identity check: the nick is trimmed, and role "0" stands for any role.
bool BrigadeBattlesController::UserContainsInBrigadeBattle(const std::string& nick, const std::string& roleId) const {
    const std::string wanted = StringUtils::Trim(nick);
    const std::string entry = wanted + StaticIdentifiers::LOGIN_CONTENT_SEPARATOR + roleId;
    for (const std::string& member : StringUtils::Split(WarPlayers, StaticIdentifiers::PLATOON_SEPARATOR)) {
        if (member.empty()) continue;
        // With a role the whole entry must be equal, as "ann*#%#*3" for nick "ann" and role 3. For
        // "0" the part before the field separator is compared, and an entry without a separator
        // counts as a nick in full.
        if (roleId == "0" ? member.substr(0, member.find(StaticIdentifiers::LOGIN_CONTENT_SEPARATOR)) == wanted
                          : member == entry)
            return true;
    }
    return false;
}

void BrigadeBattlesController::SetupBrigadeBattles() {
    // Set before the fetch is considered, so the list type changes even when the backend client
    // holds the fetch back.
    if (ChatPanelController* panel = ChatPanelController::Instatce()) panel->ActualListType = ListType::ClanList;
    BackEndManager* backend = BackEndManager::Instance();
    if (!backend || !backend->CanGetClanListWar) return;
    // The backend client allows the next fetch a minute after this one ended, or at once when a
    // roster arrives.
    backend->CanGetClanListWar = false;
    backend->GetClanList();
}

void BrigadeBattlesController::Setup(const std::string& message) {
    // Emptied before the right is tested, so a player who may no longer edit the roster does not
    // keep an old member list.
    AllUserString.clear();
    if (CanIAddUserToWar()) {
        const std::string cut = StaticIdentifiers::PLATOON_SEPARATOR;
        const std::vector<std::string> pieces = StringUtils::Split(message, cut);
        // Piece 0, the text before the first separator, is left out:
        // "head*%&%*a*#%#*1*%&%*b*#%#*2" is stored as "a*#%#*1*%&%*b*#%#*2". A message without a
        // record separator leaves the list empty.
        for (std::size_t i = 1; i < pieces.size(); ++i) AllUserString += (i > 1 ? cut : std::string()) + pieces[i];
    }
    // Must run before MyUser is tested below, because it can set MyUser from a matching roster
    // entry, and that record decides whether the wars are requested or cleared.
    PasteUsers();
    const ClanManager* clan = ClanManager::Instance();
    if (clan && clan->MyUser) {
        if (BackEndManager* backend = BackEndManager::Instance()) backend->GetClanWar();
        return;
    }
    ClearWars();
    if (TimeDecrementator* countdown = TimeDecrementator::Instance()) countdown->Deactivate();
}

bool BrigadeBattlesController::CanIAddUserToWar() const {
    const ClanManager* clan = ClanManager::Instance();
    // The right belongs to the member record, so until a clan manager and that record exist the
    // answer is no.
    return clan && clan->MyUser && clan->MyUser->CanIAddOrRemoveFromBattle();
}

// With roster "a*#%#*1*%&%*" and members "a*#%#*1*%&%*b*#%#*3", a is skipped as already present
// and the result is "a*#%#*1*%&%*b*#%#*3*%&%*".
std::string BrigadeBattlesController::GetUsersForGeneral() const {
    const std::string cut = StaticIdentifiers::PLATOON_SEPARATOR;
    const std::string field = StaticIdentifiers::LOGIN_CONTENT_SEPARATOR;
    auto nickOf = [&](const std::string& entry) { return StringUtils::Trim(StringUtils::Split(entry, field).front()); };
    const std::string roster = StringUtils::Trim(WarPlayers);
    std::vector<std::string> onRoster;
    for (const std::string& entry : StringUtils::Split(roster, cut))
        if (!entry.empty()) onRoster.push_back(nickOf(entry));
    // Members are appended directly behind this text, so a roster that is not empty has to end
    // with a record separator, or its last entry would run into the first added one.
    std::string users = roster;
    for (const std::string& entry : StringUtils::Split(AllUserString, cut)) {
        if (StringUtils::Trim(entry).empty()) continue;
        // Nicks alone are compared, so a member whose role differs between the two lists appears
        // once, with the roster's role.
        if (std::find(onRoster.begin(), onRoster.end(), nickOf(entry)) != onRoster.end()) continue;
        users += entry + cut;
    }
    return users;
}

void BrigadeBattlesController::PasteUsers() {
    const std::string users = CanIAddUserToWar() ? GetUsersForGeneral() : WarPlayers;
    const std::string me = StringUtils::Trim(platform::Preferences::GetString("pnkn", ""));
    ClanManager* clan = ClanManager::Instance();
    // For an editor the roster entries come first in users and the loop stops at the first match,
    // so the role on the roster wins over the one in the clan list.
    for (const std::string& entry : StringUtils::Split(users, StaticIdentifiers::PLATOON_SEPARATOR)) {
        const std::vector<std::string> fields = StringUtils::Split(entry, StaticIdentifiers::LOGIN_CONTENT_SEPARATOR);
        // An empty own nick must not be compared: it would equal the empty nick of a blank entry
        // and replace MyUser with a nameless member.
        if (!clan || me.empty() || StringUtils::Trim(fields[0]) != me) continue;
        // The roster entry carries the role the player was put on it with; going to war looks for
        // exactly that entry.
        clan->MyUser = ClanUser(fields[0], fields.size() > 1 ? fields[1] : std::string());
        break;
    }
    ChatPanelController* panel = ChatPanelController::Instatce();
    UserListController* area = panel ? panel->GetActualChatPanel() : nullptr;
    // MyUser is updated whichever panel is active, but the list is redrawn just while the brigade
    // battle panel is the actual one.
    if (area && area->ThisChatPanel == ActualChatPanel::BrigadeBattle) area->ShowClanList();
}

void BrigadeBattlesController::SetVisibleButtons() {
    const bool editor = CanIAddUserToWar();
    // The flag is applied both ways, so a call made after the right is lost hides the buttons
    // again.
    for (const engine::Ref<engine::SceneObject>& button : ButtonsForBattle)
        if (engine::SceneObject* object = button.Get()) object->SetActive(editor);
}

} // namespace zv
