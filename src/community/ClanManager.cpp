/*
 * Keeps the player's local picture of their clan and shows it in the clan side of the chat panel.
 * Setup empties that picture and asks the backend for the clan, and SetClanList turns an answer
 * text into the stored flag, name, tag, star and member list. PasteUsers is the one place where
 * member text becomes Users, MyUser, GeneralNick and CommanderNicks, so the local edits change
 * Users, rebuild AllUserString with SetUsersString and paste that again. Whether the player is in
 * a clan is held in the preferences, so it must be written before ShowCurrentPanel reads it.
 */
#include "community/ClanManager.h"

#include <algorithm>

#include "backend/BackEndManager.h"
#include "chat/ChatPanelController.h"
#include "chat/RequestController.h"
#include "chat/StaticIdentifiers.h"
#include "community/UserListController.h"
#include "core/HVDebug.h"
#include "core/StringUtils.h"
#include "engine/Engine.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/RectTransform.h"
#include "menu/MenuManager.h"
#include "menu/WindowManager.h"
#include "menu/WindowsSystemMessagesuUI.h"
#include "platform/Preferences.h"
#include "profile/PropertiesManager.h"
#include "vehicles/TankManager.h"

namespace zv {

namespace {
struct State {
    engine::Ref<ClanManager> instance;
};
// The hook replaces the whole struct, so a field added to State is reset with it and needs no line
// of its own.
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

constexpr const char* kHasClanKey = "HasClanKey";
// Despite its name this colour also carries the congratulation and the member notices, not
// refusals alone.
constexpr const char* kRefusal = "#ff8000";

std::string Trim(const std::string& s) { return StringUtils::Trim(s); }

// A reference that is unset or whose object is gone is skipped, so callers need no check of their
// own.
void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}
void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}
// Expects trimmed text, since blanks alone would not count as empty here. "NOT CLAN" must match
// exactly, while "NOT FIND CLAN" may be followed by more text.
bool IsNoClan(const std::string& answer) {
    return answer.empty() || answer == "NOT CLAN" || answer.starts_with("NOT FIND CLAN");
}
// One member as nick, separator, role number, closing separator. PasteUsers splits on the same
// separators, and GetAllUserStringWithoutMe searches for exactly this text, so the form must
// change in all of these together.
std::string Record(const ClanUser& user) {
    return user.UserNick() + StaticIdentifiers::LOGIN_CONTENT_SEPARATOR + std::to_string(user.UserFunction()) +
           StaticIdentifiers::PLATOON_SEPARATOR;
}
} // namespace

// The search runs only until a component is found. A failure is not cached, so the next call
// searches and logs again, and callers must be ready for null.
ClanManager* ClanManager::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ThisObjectName);
    if (!object) HVDebug::LogError(std::string("not find game object ") + ThisObjectName);
    ClanManager* found = object ? object->GetComponent<ClanManager>() : nullptr;
    if (!found) {
        HVDebug::LogError("not find script ClanManager");
        return nullptr;
    }
    state.instance = found;
    return found;
}

void ClanManager::Awake() { state.instance = this; }

void ClanManager::Start() {
    // Keeps the searcher's offsets as laid out in the scene, read before the clan is loaded.
    if (engine::SceneObject* searcher = ClanSearcher.Get())
        if (auto* rect = searcher->GetComponent<engine::RectTransform>()) {
            MinX = rect->OffsetMin().x;
            MinY = rect->OffsetMin().y;
            MaxX = rect->OffsetMax().x;
            MaxY = rect->OffsetMax().y;
        }
    messages.clear();
    CommanderNicks.clear();
    // Without the stored flag nothing is asked from the backend at start.
    if (HasClan()) Setup();
}

void ClanManager::OnDestroy() {
    // Only the cached component clears the cache. If another one has awoken since, destroying this
    // one must not drop it.
    if (state.instance.Get() == this) state.instance = {};
}

// Kept as text: a missing key, or any value other than "True", reads as no clan.
bool ClanManager::HasClan() const { return platform::Preferences::GetString(kHasClanKey, "False") == "True"; }

void ClanManager::HasClan(bool value) { platform::Preferences::SetString(kHasClanKey, value ? "True" : "False"); }

// False as well when there is no chat panel or no list in front, so callers need no null checks.
bool ClanManager::ClanPanelActive() const {
    ChatPanelController* panel = ChatPanelController::Instatce();
    UserListController* actual = panel ? panel->GetActualChatPanel() : nullptr;
    return actual && actual->ThisChatPanel == ActualChatPanel::Clan;
}

void ClanManager::DestroySearchRows() {
    for (auto& row : clanObjects)
        if (engine::SceneObject* object = row.Get()) engine::Engine::Current().Destroy(*object);
    clanObjects.clear();
    // The selected row is one of those just destroyed, so the selection goes with them.
    ActualClanItem = {};
}

// CanGetClanListClans works as a gate. The first call leaves it open, so a second call also runs
// and closes it; a third returns at once, with the shown state untouched, until something opens
// the gate again.
void ClanManager::Setup() {
    BackEndManager* backend = BackEndManager::Instance();
    if (backend && !backend->CanGetClanListClans) return;
    // Later reloads wait for the backend client or an operation to allow the next one.
    if (!first_load && backend) backend->CanGetClanListClans = false;
    first_load = false;
    messages.clear();
    CommanderNicks.clear();
    SetLabel(MessageContent, "");
    Show(ButtonCreateClan, false);
    Show(ClanPane, false);
    Show(CreateClanPanel, false);
    MyUser.reset();
    Users.clear();
    DestroySearchRows();
    UsersString.clear();
    // Asked last, so that an answer fills emptied fields and is not wiped by the lines above.
    if (backend) backend->GetClanList();
}

void ClanManager::ClearClan() {
    ClanNameString.clear();
    // Goes through the setter so that the tag held by PropertiesManager is emptied too. The stored
    // HasClan flag is not touched here; both callers set it to false first.
    SetShortcutClan("");
    AllUserString.clear();
    UsersString.clear();
    messages.clear();
    SetLabel(MessageContent, "");
    MyUser.reset();
    Users = {};
}

// An answer ends in one of three ways: a login refusal or unreadable header leaves the held clan
// alone, a "no clan" answer clears it, and a full answer replaces it.
void ClanManager::SetClanList(const std::string& reply) {
    const std::string answer = Trim(reply);
    HVDebug::Log("MESSAGE AFTER CREATE: " + answer);
    if (answer == "incorrect nick or password" || answer == "Not nick") {
        HVDebug::Log(answer);
        return;
    }
    ChatPanelController* panel = ChatPanelController::Instatce();
    // Visibility decides only about panels, buttons and chat lines. The clan data is updated even
    // when another tab is in front.
    const bool shown = ClanPanelActive();
    if (IsNoClan(answer)) {
        // Written before ShowCurrentPanel, which reads the flag to choose between the clan pane
        // and the create panel.
        HasClan(false);
        if (panel) Show(panel->warTab, false);
        ClearClan();
        if (shown) {
            ShowCurrentPanel();
            SetButtonVisibility();
            const std::string grouped = StringUtils::GroupedNumber(CoinCount);
            SetLabel(PriceLabel, "PRICE: " + grouped + ".-");
        }
        return;
    }
    const std::string& headerCut = StaticIdentifiers::PLATOON_SEPARATOR;
    // The header ends at the first record separator and the members follow. An answer without one
    // is all header, because substr up to npos takes the whole text.
    const std::size_t cut = answer.find(headerCut);
    const std::string header = answer.substr(0, cut);
    const std::vector<std::string> fields = StringUtils::Split(header, StaticIdentifiers::LOGIN_CONTENT_SEPARATOR);
    // A header without its tag cannot name the clan: nothing of the held clan is replaced by half an answer.
    if (fields.size() < 2) {
        HVDebug::LogWarning("clan answer without a clan tag is refused: " + answer);
        return;
    }
    if (panel) Show(panel->warTab, true);
    // Set only once the header has proved readable, and before ShowCurrentPanel reads it.
    HasClan(true);
    if (shown) {
        ShowCurrentPanel();
        SetButtonVisibility();
    }
    // The star field is optional. A header of Wolves, WLF and 1 shows the star; Wolves and WLF
    // alone, or any other third field, does not.
    const bool star = fields.size() > 2 && Trim(fields[2]) == "1";
    ClanStarValue = star;
    SetClanInfo(fields[0], fields[1], star);
    if (shown) GetClanMessages();
    // The npos case needs its own branch: adding the separator's length to npos would wrap round
    // to a small offset and paste part of the header as members.
    AllUserString = cut == std::string::npos ? std::string() : answer.substr(cut + headerCut.size());
    PasteUsers(AllUserString);
    StartRoutine(PostShowCongratulationsMessage());
    if (BackEndManager* backend = BackEndManager::Instance()) backend->GetClanWar();
}

void ClanManager::SetClanInfo(const std::string& clanName, const std::string& clanTag, bool star) {
    // The label gets neutralized text, such as "Clan: Wolves [WLF]", while the fields below keep
    // the trimmed originals, because ClanNameString is also sent to the backend and must match
    // there.
    SetLabel(ClanNameText, StringUtils::NeutralizeMarkup("Clan: " + Trim(clanName) + " [" + Trim(clanTag) + "]"));
    ClanNameString = Trim(clanName);
    SetShortcutClan(Trim(clanTag));
    Show(ClanStar, star);
}

// The tag lives here and in PropertiesManager; setting it through this method keeps the two equal.
void ClanManager::SetShortcutClan(const std::string& tag) {
    ClanShortcutString = tag;
    PropertiesManager::ShortcutClan(tag);
}

// The price itself is enough: with the default CoinCount, 1000000 coins show the button and 999999
// hide it.
void ClanManager::SetButtonVisibility() { Show(ButtonCreateClan, PropertiesManager::Coins() >= CoinCount); }

void ClanManager::ShowCurrentPanel() {
    HVDebug::Log("SHOW CURRENT PANEL IN CLAN.");
    const bool inClan = HasClan();
    Show(ClanPane, inClan);
    Show(CreateClanPanel, !inClan);
}

void ClanManager::HidePanels() {
    Show(ClanPane, false);
    Show(CreateClanPanel, false);
}

void ClanManager::SetLock() {
    battle_to_unlock = platform::Preferences::GetInt("clanafterbattles", 0);
    HVDebug::Log("--------------------battle_to_unlock: " + std::to_string(battle_to_unlock));
    // The lock lifts on reaching the threshold: for 10, nine battles lock and ten do not. Without
    // the preference the threshold is 0, so a player with no battles is not locked.
    Show(LockCreateClan, TankManager::Instance().GetAllBattles() < battle_to_unlock);
}

void ClanManager::ShowLockInfo() {
    if (WindowsSystemMessagesuUI* window = WindowManager::ShowWindowSystemMessage()) window->ShowClanCreateDenied();
}

// The callers here pass AllUserString itself by reference, so this method must not write to it
// while reading; the cleaned copy goes to UsersString.
void ClanManager::PasteUsers(const std::string& list) {
    CommanderNicks.clear();
    std::string joined;
    // Blank text skips the parsing and leaves Users as they are. After RemoveLocalUser took the
    // last member, Users is already empty and the count shows 0.
    if (!Trim(list).empty()) {
        Users = {};
        const std::string me = Trim(platform::Preferences::GetString("pnkn", ""));
        for (const std::string& record : StringUtils::Split(list, StaticIdentifiers::PLATOON_SEPARATOR)) {
            if (record.empty()) continue;
            auto parsed = ClanUser::ParseRecord(record);
            // A record that cannot be parsed is left out of Users, the count and UsersString, and
            // the rest are still read.
            if (!parsed) continue;
            const auto& [nick, role] = *parsed;
            if (Trim(nick) == me) MyUser = ClanUser(nick, role);
            if (!joined.empty()) joined += StaticIdentifiers::PLATOON_SEPARATOR;
            joined += nick + StaticIdentifiers::LOGIN_CONTENT_SEPARATOR + role;
            // The role is still text here, so it is compared with the decimal form of the id.
            if (role == std::to_string(StaticIdentifiers::GeneralID)) GeneralNick = nick;
            if (role == std::to_string(StaticIdentifiers::CommanderID)) CommanderNicks.push_back(nick);
            Users.emplace_back(nick, role);
        }
    }
    SetLabel(ClanMemberCount, std::to_string(Users.size()));
    // The loop puts separators only between records, so this one closes the last. Without members
    // UsersString is a lone separator.
    UsersString = joined + StaticIdentifiers::PLATOON_SEPARATOR;
    if (ClanPanelActive())
        if (ChatPanelController* panel = ChatPanelController::Instatce())
            if (UserListController* actual = panel->GetActualChatPanel()) actual->ShowClanList();
}

// Writes AllUserString, not UsersString, and in the order of Users.
void ClanManager::SetUsersString() {
    AllUserString.clear();
    for (const ClanUser& user : Users) AllUserString += Record(user);
}

void ClanManager::AddLocalUser(const std::string& nick) {
    Users.emplace_back(nick, StaticIdentifiers::SoldierID);
    // The text must be rebuilt before the paste, which throws Users away and reads them back from
    // it.
    SetUsersString();
    PasteUsers(AllUserString);
}

void ClanManager::RemoveLocalUser(const std::string& nick) {
    const std::string wanted = Trim(nick);
    auto it = std::find_if(Users.begin(), Users.end(), [&](const ClanUser& u) { return Trim(u.UserNick()) == wanted; });
    // An unknown nick changes nothing, and the shown list is not redrawn.
    if (it == Users.end()) return;
    Users.erase(it);
    SetUsersString();
    PasteUsers(AllUserString);
}

void ClanManager::SetLocalUserRole(const std::string& nick, int role) {
    const std::string wanted = Trim(nick);
    auto it = std::find_if(Users.begin(), Users.end(), [&](const ClanUser& u) { return Trim(u.UserNick()) == wanted; });
    if (it == Users.end()) return;
    it->UserFunction(role);
    SetUsersString();
    // The paste carries the new role into MyUser, GeneralNick and CommanderNicks, which are
    // derived from the records.
    PasteUsers(AllUserString);
}

std::string ClanManager::GetAllUserStringWithoutMe() const {
    if (!MyUser) return AllUserString;
    std::string members = AllUserString;
    const std::string mine = Record(*MyUser);
    // The search goes on from the same position, because after the erase the next record has moved
    // up to it.
    for (std::size_t at = members.find(mine); at != std::string::npos; at = members.find(mine, at))
        members.erase(at, mine.size());
    return members;
}

void ClanManager::LeftFromClan() {
    HasClan(false);
    // Cleared here as well as in Setup, since Setup may return at its gate before clearing
    // anything.
    ClearClan();
    HVDebug::Log("LeftFromClan");
    Setup();
}

void ClanManager::AddSystemMessagesWithoutClan(const std::string& message, const std::string& colour, bool blink,
                                               int blinkCount, float blinkDelay) {
    DestroySearchRows();
    SetLabel(MessageContentWithoutClan, "<color=" + colour + ">" + message + "</color>\n");
    if (blink) StartRoutine(PostBlinking(blinkDelay, blinkCount));
}

// One pass hides and shows the label, then starts a new routine for the next. With count 3 the
// counter goes 1, 2, 3, giving three blinks over six delays, and returns to 0 for the next
// message.
engine::Routine ClanManager::PostBlinking(float delay, int count) {
    co_await engine::WaitSeconds(delay);
    if (engine::Text* area = MessageContentWithoutClan.Get()) area->GetGameObject().SetActive(false);
    co_await engine::WaitSeconds(delay);
    // The label is fetched again after each wait, as it may have been destroyed meanwhile.
    if (engine::Text* area = MessageContentWithoutClan.Get()) area->GetGameObject().SetActive(true);
    ++blinking_iterator;
    if (blinking_iterator < count)
        StartRoutine(PostBlinking(delay, count));
    else if (blinking_iterator == count)
        blinking_iterator = 0;
}

engine::Routine ClanManager::PostShowCongratulationsMessage() {
    co_await engine::WaitSeconds(0.5f);
    // Tested after the wait, so a flag set during that half second still counts. Clearing it below
    // keeps later clan answers from congratulating again.
    if (!ClanWasCreated) co_return;
    RequestController::PasteSystemMessage("Congratulations! Your Clan has been established", kRefusal);
    ClanWasCreated = false;
}

void ClanManager::ShowInfoText(const std::string& message, int size) {
    if (engine::Text* info = InfoText.Get()) {
        info->SetText(Trim(message));
        info->fontSize = size;
    }
}

namespace {
// Silent unless the own role may see notices and the chat panel is open. Each ending starts with a
// space, because it is joined directly to the trimmed nick.
void ShowPrivilegedNotice(const ClanManager& clan, const std::string& nick, const char* ending) {
    ChatPanelController* panel = ChatPanelController::Instatce();
    if (!clan.MyUser || !clan.MyUser->CanISeeNotification() || !panel || !panel->ShowNow()) return;
    RequestController::PasteSystemMessage(StringUtils::NeutralizeMarkup("player " + Trim(nick) + ending), kRefusal);
}
} // namespace

void ClanManager::ShowNotAcceptClanInvitation(const std::string& nick) {
    ShowPrivilegedNotice(*this, nick, " did not accept Clan membership request");
}
void ClanManager::ShowAcceptClanInvitation(const std::string& nick) {
    ShowPrivilegedNotice(*this, nick, " accepted Clan membership request");
}
void ClanManager::ShowUserLeaveFromClan(const std::string& nick) { ShowPrivilegedNotice(*this, nick, " left the Clan"); }

void ClanManager::GetNewClanMessages() {
    // The highest id read so far serves as the cursor; it is 0 until GetMessagesFromBackend has
    // read a record with a larger id.
    if (BackEndManager* backend = BackEndManager::Instance()) backend->GetNewClanChatMessage(lastClanMessage);
}

void ClanManager::GetNewClanWarMessages() {
    if (BackEndManager* backend = BackEndManager::Instance()) backend->GetNewClanWarChatMessage(lastClanWarMessage);
}

void ClanManager::AcceptUserRequest(const std::string& nick) {
    // The inbox row may have been read while the player still had the role to answer it.
    if (!MyUser || !MyUser->CanISeeNotification()) {
        RequestController::PasteSystemMessage("you don´t have access rights for this operation", kRefusal);
        if (MenuManager* menu = MenuManager::Instance()) menu->PlayAudioNegative();
        return;
    }
    // Only starts the check; neither the member list nor the applicant is changed here.
    if (BackEndManager* backend = BackEndManager::Instance()) backend->CheckIfUserISInClan(nick);
}

} // namespace zv
