// What the client reads from the server as configuration and news: versions, game properties with
// their greetings, the one-off server notice, the server clock, the ladder position, the news stamp
// and the network diagnostics record.

#include "backend/BackEndManager.h"

#include <charconv>
#include <limits>

#include "backend/BackEndManagerInternal.h"
#include "community/BrigadeBattlesController.h"
#include "community/BrigadeWar.h"
#include "community/TimeDecrementator.h"
#include "community/LeaderBoardController.h"
#include "core/AppConstant.h"
#include "core/AppManager.h"
#include "backend/GamePropertiesManager.h"
#include "core/HVDebug.h"
#include "core/Locale.h"
#include "core/Market.h"
#include "core/MathUtils.h"
#include "core/StringUtils.h"
#include "engine/Engine.h"
#include "match/GameManager.h"
#include "menu/MenuManager.h"
#include "menu/WindowManager.h"
#include "menu/WindowsSystemMessagesuUI.h"
#include "platform/Preferences.h"
#include "profile/PropertiesManager.h"
#include "menu/StatisticsController.h"
#include "profile/UserAccount.h"

namespace zv {

using namespace backend_detail;

namespace {

// Kept as three outcomes because PostGetLastVersion treats them differently: text that is no
// number gets a fallback value, a number too large leaves the stored version alone.
enum class VersionPart { Number, NotANumber, OutOfRange };

// A decimal integer with an optional sign and nothing else.
VersionPart ReadVersionPart(const std::string& text, std::int32_t& out) {
    // Skips one leading sign, so that the loop below sees digits only. An empty text and a lone
    // "-" both end as NotANumber.
    std::size_t start = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    if (start >= text.size()) return VersionPart::NotANumber;
    for (std::size_t i = start; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return VersionPart::NotANumber;
    long long value = 0;
    // from_chars accepts a minus but not a plus, so the plus is stepped over by hand: "+12" is
    // read from the "1", "-12" from the "-". Reading text[0] is valid because an empty text has
    // already returned.
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    // The value is read in a wider type so that 2147483648 parses and is then refused by the range
    // check; a number too long even for long long makes from_chars itself report the error. In
    // both cases out keeps its old value.
    if (error != std::errc() || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return VersionPart::OutOfRange;
    out = static_cast<std::int32_t>(value);
    return VersionPart::Number;
}

// Shows a greeting when its stored flag is 1 and sets the flag to 0, so the next call with the
// same key does nothing. The flag is cleared before the window is requested, which means the
// greeting counts as used even if no window comes back. The label to show is passed as a pointer
// to a window method.
void ShowGreetingOnce(const char* key, void (WindowsSystemMessagesuUI::*show)()) {
    if (platform::Preferences::GetInt(key, 0) != 1) return;
    platform::Preferences::SetInt(key, 0);
    if (WindowsSystemMessagesuUI* window = WindowManager::ShowWindowSystemMessage()) {
        window->previousPanel = TouchGestTarget::none;
        (window->*show)();
    }
}

} // namespace

// ---- game properties and greetings

engine::Routine BackEndManager::GetGameProperties(bool viewBackendMessage) {
    PostParams p;
    p.Add("ver", kVersion);
    p.Add("nick", StoredNick());
    auto request = Send(BuildBackendUrl("GetGameProperties.php"), p);
    co_await engine::Wait(request);
    if (request->HasError()) {
        // On an error the routine ends before the restore, so the properties in use stay as they
        // were and no greeting is shown.
        LogError("GetGameProperties.php error:" + request->Error());
        co_return;
    }
    Log("GetGameProperties: " + request->Text());
    GamePropertiesManager::RestoreFromString(request->Text());
    // Comes after the restore, so the greetings are decided with the new properties in place.
    // PostLogIn passes !IsChangeUser here, which keeps a change of account free of greetings.
    if (viewBackendMessage) SetBackendMessage();
}

// The two flags are independent: if both are 1, both greetings are called in turn and the New Year
// one comes last.
void BackEndManager::SetBackendMessage() {
    ShowGreetingOnce("Christmas", &WindowsSystemMessagesuUI::SetChritsmas);
    ShowGreetingOnce("NEWYEAR", &WindowsSystemMessagesuUI::SetNewYear);
}

// ---- versions

void BackEndManager::GetLastVersion() { StartRoutine(PostGetLastVersion()); }

// Reads two numbers from one reply, the game version and the network version, split by a fixed
// separator. For example "120*#%#*45" stores 120 in lastVersion and 45 in lastNetVersion.
engine::Routine BackEndManager::PostGetLastVersion() {
    PostParams p;
    p.Add("system", "Android");
    p.Add("ver", kVersion);
    p.Add("netww2", AppConstant::VersionCommCenter);
    p.Add("netmodern", AppConstant::VersionCommCenter);
    auto request = Send(BuildBackendUrl("GetLastVersion.php"), p);
    co_await engine::Wait(request);
    if (request->HasError()) {
        LogError(request->Error());
        co_return;
    }
    const std::string reply = ReplyText(*request);
    const std::string separator = "*#%#*";
    std::size_t at = reply.find(separator);
    // Without a separator, at is npos and substr returns the whole reply, so a reply of a single
    // number is still a valid game version.
    const std::string first = reply.substr(0, at);
    UserAccount& account = UserAccount::Instance();
    std::int32_t value = 0;
    switch (ReadVersionPart(first, value)) {
    case VersionPart::Number: account.lastVersion = value; break;
    case VersionPart::NotANumber:
        LogError("Last version is not a decimal integer.  Result:" + reply);
        // Text that is no number sets this fixed value and goes on to the second part. A number
        // out of range ends the routine instead, so neither version is changed by it.
        account.lastVersion = 999;
        break;
    case VersionPart::OutOfRange:
        LogError("Last version is outside 32 bits.  Result:" + reply);
        co_return;
    }
    // Without the second part the network version stays: a 0 would close the chat's version gate.
    if (at == std::string::npos) co_return;
    // Skips the five characters of the separator: in "120*#%#*45" it is found at 3 and the second
    // part starts at 8. A reply that ends with the separator gives an empty part, which counts as
    // NotANumber and stores 0.
    switch (ReadVersionPart(reply.substr(at + separator.size()), value)) {
    case VersionPart::Number: account.lastNetVersion = value; break;
    case VersionPart::NotANumber:
        LogError("Last net version is not a decimal integer.  Result:" + reply);
        account.lastNetVersion = 0;
        break;
    case VersionPart::OutOfRange:
        LogError("Last net version is outside 32 bits.  Result:" + reply);
        co_return;
    }
    Log("Last version: " + std::to_string(account.lastVersion) + "Last net version: " +
        std::to_string(account.lastNetVersion));
}

// ---- newest uploaded game code

void BackEndManager::GetLastGameCodeVersion() { StartRoutine(GetLastUploadedGameCodeVersion()); }

engine::Routine BackEndManager::GetLastUploadedGameCodeVersion() {
    if (AppManager::IsBetaTesting() || !Market::Instance().IsSupportedUpdateCheck()) {
        IsReadyLastVersion = true;
        co_await engine::NextFrame();
    }
    // The random "b" makes the address differ from call to call, so a cache that goes by address
    // does not answer in place of the server.
    auto request = SendGet(BuildBackendUrl("LastVersion.php?vc=" + std::string(kVersion) +
                                           "&b=" + std::to_string(MathUtils::RandomInt())));
    co_await engine::Wait(request);
    if (request->HasError()) LogError("LastVersion.php error:" + request->Error());
    IsReadyLastVersion = false;
}

// ---- server notice

void BackEndManager::ReadBackendMessage() {
    if (!IsReady()) return;
    // The flag is set as soon as the request is started, not when it is answered, so a second call
    // during the wait sends nothing and a failed request is not repeated from here. A call made
    // before IsReady() returns earlier and leaves the flag alone, so a later call can still ask.
    if (!hasCalledBackendMessage()) StartRoutine(GetBackendMessage());
    hasCalledBackendMessage(true);
}

engine::Routine BackEndManager::GetBackendMessage() {
    // Sent as a form POST: the account id belongs in no address.
    PostParams p;
    p.Add("vc", kVersion);
    p.Add("lbm", std::to_string(PropertiesManager::LastBackendMessageId()));
    p.Add("lng", Locale::Name(Locale::Instance().UserLanguage()));
    p.Add("id", AccountIdField());
    p.Add("b", std::to_string(MathUtils::RandomInt()));
    auto request = Send(BuildBackendUrl("BackendMessage.php"), p);
    co_await engine::Wait(request);
    if (request->HasError())
        LogError("BackendMessage.php error:" + request->Error());
    else
        BackEndMessageJson = request->Text();
    // Set after a failure too, when BackEndMessageJson still holds its former text. The flag
    // therefore says that the request is over, not that a new notice has come.
    IsBackendMessage = true;
    Log("BackEnd BackEndMessageJson = '" + BackEndMessageJson + "'");
}

// ---- server clock

void BackEndManager::GetServerTime() { StartRoutine(PostGetServerTime()); }

engine::Routine BackEndManager::PostGetServerTime() {
    auto request = SendGet(BuildBackendUrl("GetServerTime.php"));
    co_await engine::Wait(request);
    if (request->HasError()) {
        LogError("GetServerTime.php error:" + request->Error());
        co_return;
    }
    Log("GetServerTime.php " + request->Text());
    // A match has its own clock; the war clocks only run in the menu. The match manager is looked
    // for by its scene object, since asking for its instance warns wherever no match is loaded.
    const engine::SceneObject* match = engine::FindObject("GameManager");
    // Checked after the wait, because the scene may have changed while the request was under way.
    // An object called GameManager that lacks the component does not count as a match.
    if ((match && match->GetComponent<GameManager>()) || !MenuManager::Instance()) co_return;
    BrigadeBattlesController* wars = BrigadeBattlesController::Instatce();
    if (!wars) co_return;
    // The time is set first, then the war is refreshed and the countdown last, so each step works
    // with what the one before it has updated. With no current war only the time is stored.
    wars->SetServerTime(ReplyText(*request));
    if (BrigadeWar* war = wars->ActualBrigadeWar.Get()) {
        war->Refresh();
        if (TimeDecrementator* countdown = TimeDecrementator::Instance()) countdown->RefreshTime();
    }
}

// ---- news stamp, ladder position, network diagnostics

void BackEndManager::UploadNews() {
    // Asks only for a player name, not for IsReady(), so the stamp can be sent in states where
    // other uploads are dropped.
    if (PropertiesManager::PlayerName().empty()) return;
    StartRoutine(PostNews());
}

engine::Routine BackEndManager::PostNews() {
    Encryptor cipher = AccountCryptor();
    PostParams p;
    // The plain nick comes from PropertiesManager and the enciphered one from StoredNick(). Code
    // that stores a nick has to keep both sources in step, or the two fields name different
    // accounts.
    p.Add("ni", PropertiesManager::PlayerName());
    p.Add("nickcr", cipher.Encrypt(StoredNick()));
    p.Add("mail", cipher.Encrypt(StoredMail()));
    p.Add("news", std::to_string(PropertiesManager::LastNewsDateHour()));
    p.Add("acty", "0");
    p.Add("ver", kVersion);
    return Exchange("PostNews.php", p, {});
}

void BackEndManager::GetMyOrderInLeaderBoard() { StartRoutine(PostGetLadderBoard()); }

engine::Routine BackEndManager::PostGetLadderBoard() {
    std::string nick = StoredNick();
    PostParams p;
    p.Add("blitz", std::to_string(PropertiesManager::Blitzes()));
    p.Add("nick", nick);
    p.Add("nickcr", AccountCryptor().Encrypt(nick));
    p.Add("ver", kVersion);
    auto request = Send(BuildBackendUrl("GetLadderBoard.php"), p);
    co_await engine::Wait(request);
    if (request->HasError()) {
        LogError("GetLadderBoard.php error:" + request->Error());
        co_return;
    }
    Log("GetLadderBoard.php " + request->Text());
    // Looked up after the wait, since a pointer taken before it could outlive its scene. If the
    // statistics screen or its ladder panel is not there, the reply is only logged.
    StatisticsController* statistics = engine::FindObjectOfType<StatisticsController>();
    LeaderBoardController* board = statistics ? statistics->leaderboard_panel.Get() : nullptr;
    if (board) board->SetArrows(ReplyText(*request));
}

void BackEndManager::LogDebugNet(const std::string& roomName, const std::string& myNick, const std::string& otherNick,
                                 std::int32_t type, const std::string& text, const std::string& score, bool isTeamA,
                                 bool isAI) {
    StartRoutine(PostLogDebugNet(roomName, myNick, otherNick, type, text, score, isTeamA, isAI));
}

// The strings are taken by value because the routine outlives the call that started it; references
// would dangle once it is suspended at the wait.
engine::Routine BackEndManager::PostLogDebugNet(std::string roomName, std::string myNick, std::string otherNick,
                                                std::int32_t type, std::string text, std::string score, bool isTeamA,
                                                bool isAI) {
    PostParams p;
    p.Add("rona", roomName);
    p.Add("mnick", myNick);
    p.Add("onick", otherNick);
    p.Add("type", std::to_string(type));
    p.Add("text", text);
    p.Add("score", score);
    p.Add("isteama", isTeamA ? "True" : "False");
    p.Add("isai", isAI ? "True" : "False");
    auto request = Send(BuildBackendUrl("LogDebugNet.php"), p);
    // Waits for the request to finish but reads neither its answer nor its error, so a lost
    // diagnostics record leaves no trace here.
    co_await engine::Wait(request);
}

} // namespace zv
