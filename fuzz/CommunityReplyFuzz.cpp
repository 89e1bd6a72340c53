// The replies of the chat, inbox, user-list, relay, moderation, clan and brigade-war requests,
// answered by the local backend on loopback through the real HTTP client, with the menu's chat and
// community objects that receive them. The first byte picks the request and whether the reply comes
// with an error status; the rest is the body.
#include "FuzzHarness.h"

#include <functional>

#include "BackendFixture.h"
#include "backend/BackEndManager.h"
#include "chat/BanManagerController.h"
#include "chat/ChatManager.h"
#include "chat/ChatPanelController.h"
#include "chat/NotificationController.h"
#include "chat/PlatoonController.h"
#include "chat/PrivateUserCollection.h"
#include "chat/PublicMessages.h"
#include "chat/RequestController.h"
#include "community/BrigadeBattlesController.h"
#include "community/BrigadeStatistics.h"
#include "community/ClanManager.h"
#include "community/UserInfo.h"
#include "community/UserList.h"
#include "community/UserListController.h"
#include "community/UserRelations.h"
#include "content/CommCenterContent.h"
#include "core/StringUtils.h"
#include "engine/SceneObject.h"
#include "platform/Preferences.h"
#include "platform/http/HttpClient.h"
#include "profile/DaoManagerEncrypted.h"

using namespace zv;

namespace {
constexpr const char* kPassword = "S3cr3tPassw0rdOfTheAccount";
constexpr const char* kModeratorPassword = "M0deratorPassw0rdOfTheTool";

struct Request {
    const char* endpoint;
    std::function<void(BackEndManager&)> start;
};
const std::vector<Request>& Requests() {
    static const std::vector<Request> requests = {
        {"GetPrivateChatMessage.php", [](BackEndManager& m) { m.RecievePrivateMessage(5, "Ada"); }},
        {"GetCustomUserMessage.php", [](BackEndManager& m) { m.GetCustomNotifications("Ada", "4"); }},
        {"PostUserMessage.php", [](BackEndManager& m) { m.SendNotification("Ada", "9", "Player Rex wants to join"); }},
        {"GetLastActivity.php", [](BackEndManager& m) { m.UserIsBusy("Ada"); }},
        {"GetBusyList.php", [](BackEndManager& m) { m.GetBusyList(1); }},
        {"SaveRpc.php", [](BackEndManager& m) { m.SetRpcMessageToBackend("Ada;*&*;roster", "AddUserToWar"); }},
        {"GetRpc.php", [](BackEndManager& m) { m.GetRpcMessageToBackend("12", "AddUserToWar", "Ada"); }},
        {"UserBanned.php", [](BackEndManager& m) { m.SaveUserBanned("77", "spam"); }},
        {"FindClan.php", [](BackEndManager& m) { m.FindClan("Iro"); }},
        {"GetClanList.php", [](BackEndManager& m) { m.FindClanAndSendNotifications("Gold", "10", "war"); }},
        {"GetClanList.php", [](BackEndManager& m) { m.GetClanList(); }},
        {"FindClan.php", [](BackEndManager& m) { m.CheckUserCountInCLan("Iron", "invitation", "Gia"); }},
        {"IsUserFreeForClan.php", [](BackEndManager& m) { m.CheckIfUserIsFreeForClan("Ada", 2); }},
        {"AddClanWar.php", [](BackEndManager& m) { m.AddClanWar("Gold", "GLD"); }},
        {"GetClanStatistic.php", [](BackEndManager& m) { m.GetClanStatistics(); }},
        {"GetClanLadderBoard.php", [](BackEndManager& m) { m.GetBrigadeLeaderBoard(); }},
    };
    return requests;
}

// What receives the replies: the community centre, the chat's and the community's objects. Built
// once per run; each input gets a fresh backend client and puts back what a reply can change.
struct Stage {
    RequestController* requests = nullptr;
    BanManagerController* moderator = nullptr;
    BrigadeStatistics* statistics = nullptr;
    UserList* friends = nullptr;
    UserListController* chatArea = nullptr;
    std::string chatAreaLines;
};
Stage stage;

std::vector<engine::Ref<engine::Text>*> StatisticsLabels(BrigadeStats& s) {
    return {&s.WinValue, &s.DrawValue, &s.ForfeitValue, &s.DefeatValue, &s.KillValue, &s.DamageValue,
            &s.PrestigePointsValue};
}

// What a reply can change on the stage goes back at the end of each input: the next one meets the
// stage as the first did, and an input leaves behind nothing it made.
void PutStageBack() {
    RequestController& requests = *stage.requests;
    // Emptied with their room kept: what the next input files there takes no new memory, so an
    // input that frees what it made spares libFuzzer its second run and heap scan for a leak.
    for (std::vector<std::string>* kept :
         {&requests.Requests, &requests.SentRefreshClan, &requests.SentILeaveFromClan, &requests.PrivateMessages,
          &requests.PlatoonRequests, &requests.PrivateRequests, &requests.AcceptedClanRequests,
          &requests.RejectedClanRequests, &requests.RosterAdditions, &requests.RosterDeletions,
          &requests.PendingEraChecks, &requests.AcceptedEraAnswers})
        kept->clear();
    requests.HandedSignals.clear();
    requests.ClanJoinRequests.clear();
    if (PrivateUserCollection* conversations = PrivateUserCollection::Instance())
        conversations->UserMessagesList().clear();
    // A system line is put in front of the chat's text: without this the text grows over the run.
    stage.chatArea->SetMessageContent(stage.chatAreaLines);
    stage.friends->PasteUsers("Ada*%&%*", false);
    stage.moderator->LabelOK->SetText("");
    // A done ban hides its label and a private line stops its indicator a while later: that
    // belongs to this input, not the next.
    stage.moderator->StopAllRoutines();
    stage.requests->StopAllRoutines();
    for (engine::Ref<engine::Text>* label : StatisticsLabels(*stage.statistics->brigade_stats)) (*label)->SetText("");
    ClanManager& clan = *ClanManager::Instance();
    // A clan answer leaves a greeting waiting, its name on the tab and a search its rows.
    clan.StopAllRoutines();
    clan.DestroySearchRows();
    if (engine::Text* name = clan.ClanNameText.Get()) name->SetText("");
    clan.PastedClans.clear();
    clan.NoticesWithoutPrivileges.clear();
    clan.ClanMessages.clear();
    clan.ClanWarMessages.clear();
    if (BrigadeBattlesController* wars = BrigadeBattlesController::Instatce()) wars->PastedClans.clear();
}

void BuildStage(engine::Engine& e) {
    platform::Preferences::SetString("pnkn", "Rex");
    platform::Preferences::SetString(BanManagerController::ModeratorNickKey, "Mod");
    e.CreateObject("ChatManager").AddComponent<ChatManager>();
    content::BuildCommCenter();
    stage.requests = RequestController::Instance();
    auto& panel = *ChatPanelController::Instatce();
    panel.ShowNow(true);
    stage.chatArea = panel.GetActualChatPanel();
    stage.friends = stage.chatArea->ListOf(ListType::FriendList);
    stage.friends->GetGameObject().SetActive(true);
    panel.ActualListType = ListType::FriendList;
    engine::SceneObject& menu = e.CreateObject("Manager");
    menu.AddComponent<NotificationController>();
    menu.AddComponent<PlatoonController>();
    menu.AddComponent<UserRelations>();
    e.CreateObject("PublicMessages").AddComponent<PublicMessages>();
    e.CreateObject("BrigadeBattles").AddComponent<BrigadeBattlesController>();
    engine::SceneObject& statsObject = e.CreateObject(BrigadeStatistics::ObjectName);
    auto& statistics = statsObject.AddComponent<BrigadeStatistics>();
    auto& stats = statsObject.AddComponent<BrigadeStats>();
    statistics.brigade_stats = &stats;
    for (engine::Ref<engine::Text>* label : {&stats.WinValue, &stats.DrawValue, &stats.ForfeitValue, &stats.DefeatValue,
                                             &stats.KillValue, &stats.DamageValue, &stats.PrestigePointsValue})
        *label = &e.CreateObject("BrigadeStatsValue").AddComponent<engine::Text>();
    statistics.brigade_leaderboard = &statsObject.AddComponent<BrigadeleaderBoard>();
    statistics.brigadeInfo = &statsObject.AddComponent<BrigadeInfo>();
    stage.statistics = &statistics;
    auto& moderator = e.CreateObject("BanManager").AddComponent<BanManagerController>();
    moderator.LabelOK = &e.CreateObject("LabelOK").AddComponent<engine::Text>();
    stage.moderator = &moderator;
    e.RunFrames(1);
    stage.chatAreaLines = stage.chatArea->GetMessageContent();
    PutStageBack();
}

} // namespace

ZV_FUZZ_BACKEND_AND_ENGINE_FOR_RUN_WITH(BuildStage)

namespace {
// Every endpoint goes back to answering 404, as before the first input, so that no input meets a
// reply an earlier one scripted. An empty script frees the replies without making new ones: an
// input that frees all it made spares libFuzzer its second run and heap scan for a leak.
void UnscriptEndpoints() {
    for (const Request& request : Requests()) backendForRun->Script(request.endpoint, std::vector<test::FixtureReply>{});
    for (const char* chained : {"PostUserMessage.php", "AddCheatCheater.php"}) backendForRun->Script(chained, std::vector<test::FixtureReply>{});
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t which = (data[0] & 0x0f) % Requests().size();
    const bool errorStatus = (data[0] & 0x10) != 0;
    const std::string body = fuzz::Text(data + 1, size - 1);
    const std::string shown = fuzz::Printable(body);
    const Request& request = Requests()[which];

    engine::Engine& e = engineForRun->Get();
    const test::FixtureReply reply = errorStatus ? test::FixtureReply::Status(500, body) : test::FixtureReply::Ok(body);
    backendForRun->Script(request.endpoint, reply);
    // The chained requests (clan records, notices) take the same body.
    backendForRun->Script("GetClanList.php", reply);
    backendForRun->Script("PostUserMessage.php", reply);
    backendForRun->Script("AddCheatCheater.php", test::FixtureReply::Ok("OK"));
    DaoManagerEncrypted().WriteString("psw", kPassword);
    DaoManagerEncrypted().WriteString(BanManagerController::ModeratorPasswordKey, kModeratorPassword);
    platform::Preferences::SetString("pnkn", "Rex");
    platform::Preferences::SetString(BanManagerController::ModeratorNickKey, "Mod");

    engine::SceneObject& managerObject = e.CreateObject(BackEndManager::BackEndManagerObject);
    auto& manager = managerObject.AddComponent<BackEndManager>();
    auto& requests = *stage.requests;
    auto& moderator = *stage.moderator;
    auto& statistics = *stage.statistics;
    e.RunFrames(1);
    // Set after the first frame, where a clan tab in a clan would reload the clan itself.
    auto& clan = *ClanManager::Instance();
    clan.HasClan(true);
    clan.ClanNameString = "Iron";
    clan.ClanShortcutString = "IRN";
    clan.MyUser = ClanUser{"Rex", 2};

    request.start(manager);
    bool answered = fuzz::AwaitReplies(
        e, [&] { return backendForRun->Count(request.endpoint) > 0 && platform::HttpClient::PendingCount() == 0; });
    fuzz::Check(answered, std::string("the local backend answers ") + request.endpoint, shown);
    // A clan search asks once per clan its reply names, one after another.
    for (int round = 0; round < 200; ++round) {
        e.RunFrames(2, 0.0f);
        if (platform::HttpClient::PendingCount() == 0) break;
        fuzz::AwaitReplies(e, [] { return platform::HttpClient::PendingCount() == 0; });
    }
    backendForRun->ClearRequests();

    fuzz::CheckNeverLogged(*engineForRun->log, kPassword, "the password never reaches the log", shown, body);
    fuzz::CheckNeverLogged(*engineForRun->log, kModeratorPassword, "the moderator's password never reaches the log", shown,
                           body);
    const std::string trimmed = StringUtils::Trim(body);
    for (const std::string& line : requests.PrivateMessages) {
        std::size_t first = line.find("*#%#*Rex*#%#*");
        fuzz::Check(first != std::string::npos && first > 0, "a private line has its sender and the receiver", line);
    }
    const std::string okLabel = moderator.LabelOK->GetText();
    if (errorStatus) fuzz::Check(okLabel.empty(), "a failed ban is not reported as done", shown);
    if (!okLabel.empty())
        fuzz::Check(trimmed.rfind("nick:", 0) == 0, "a ban is done only when the reply names the player", shown);
    fuzz::Check(manager.IsCompletedUserFreeForClan, "the free-for-clan check always ends", shown);
    // Either every battle number is shown or none: no reply leaves the panel half filled.
    int filled = 0;
    for (engine::Ref<engine::Text>* label : StatisticsLabels(*statistics.brigade_stats))
        filled += !(*label)->GetText().empty();
    fuzz::Check(filled == 0 || filled == 7, "the statistics show seven fields or none", shown);
    e.DestroyImmediate(managerObject);
    PutStageBack();
    engineForRun->EndInputAfterReplies();
    UnscriptEndpoints();
    return 0;
}
