#include "match/GameResultsManageruUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "backend/BackEndManager.h"
#include "chat/NotificationController.h"
#include "bots/MenuAiManager.h"
#include "content/GameResultsScene.h"
#include "core/AppConstant.h"
#include "core/GameObjectUtils.h"
#include "core/StringUtils.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/presentation/Selectable.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "garage/TankStats.h"
#include "match/GameManager.h"
#include "match/GameStats.h"
#include "match/MedalResultController.h"
#include "menu/PanelCoinsPurchasedDynauUI.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/TeamPlay.h"
#include "platform/ArkadeBlasterStandIn.h"
#include "platform/Preferences.h"
#include "platform/SocialNetworkStandIn.h"
#include "profile/DaoManagerEncrypted.h"
#include "menu/PanelUserRankinguUI.h"
#include "profile/PropertiesManager.h"
#include "profile/UserAccount.h"
#include "profile/UserSettings.h"
#include "profile/UserStats.h"
#include "support/BackendFixture.h"
#include "support/EngineTest.h"
#include "support/MatchSceneFixture.h"
#include "vehicles/TankManager.h"
#include "vehicles/VehicleController.h"

namespace zv::test {
namespace {

using platform::Preferences;
using Social = platform::SocialNetworkStandIn;

// Picks the first vehicle of the catalogue that fits, so the tests depend on a vehicle's
// properties and not on a fixed id. Gives 0 when none fits, which Player() takes to mean a plain
// vehicle.
int FindTank(const std::function<bool(Tank&)>& wanted) {
    TankManager& catalogue = TankManager::Instance();
    for (int id : catalogue.GetTankIDList())
        if (wanted(catalogue.GetTank(id))) return id;
    return 0;
}
int AceTank() { return FindTank([](Tank& t) { return t.IsAceTank(); }); }
// A vehicle below the tier bonus, and one with it.
int PlainTank() { return FindTank([](Tank& t) { return !t.IsAceTank() && t.ResolveTier() < GameStats::FirstTierLevelForBonus; }); }
// Ace vehicles are left out here as well as in PlainTank(), so the tier is the one property that
// tells the two apart.
int BonusTank() { return FindTank([](Tank& t) { return !t.IsAceTank() && t.ResolveTier() >= GameStats::FirstTierLevelForBonus; }); }

// True when libjpeg accepts the data and the picture has the given size. It reads the header and
// starts the decompression, which sets the output size, but reads no scan lines.
bool DecodesAsJpeg(const std::vector<std::uint8_t>& bytes, int width, int height) {
    // The manager has to stay the first member: libjpeg hands back a pointer to it, and the error
    // handler casts that pointer to the whole struct to reach the jump buffer.
    struct Errors {
        jpeg_error_mgr manager;
        std::jmp_buf back;
    };
    jpeg_decompress_struct info{};
    Errors errors{};
    info.err = jpeg_std_error(&errors.manager);
    // The library's default handler ends the process. This one jumps back to the setjmp below, so
    // bad data gives a false result and the other tests still run. The handler must not return, as
    // libjpeg does not expect to go on after an error.
    errors.manager.error_exit = [](j_common_ptr i) { std::longjmp(reinterpret_cast<Errors*>(i->err)->back, 1); };
    // Set before the first library call that can fail. The struct was zeroed above, so destroying
    // it is valid even if the creation itself failed.
    if (setjmp(errors.back)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    const bool sized = static_cast<int>(info.output_width) == width && static_cast<int>(info.output_height) == height;
    // Finishing normally would be an error with scan lines still unread, so the decompression is
    // aborted.
    jpeg_abort_decompress(&info);
    jpeg_destroy_decompress(&info);
    return sized;
}

// The results scene as the match end loads it, after a match whose records the test writes.
class GameResultsManageruUITest : public EngineTest {
protected:
    // Sets up a signed-in player: the nickname and the password are stored before any screen
    // opens, since the uploads need them. The password is also the key with which a test deciphers
    // an uploaded field.
    void SetUp() override {
        EngineTest::SetUp();
        backend.UseAsBackend();
        // Every endpoint listed gets a plain OK; a test that needs another answer scripts that
        // endpoint again.
        for (const char* endpoint : {"UploadGameResults.php", "TankStatistic.php", "UploadClanWarResult.php",
                                     "ChangeAccountPrice.php", "SaveCoins.php"})
            backend.Script(endpoint, FixtureReply::Ok("OK"));
        Preferences::SetString("pnkn", "Rex");
        DaoManagerEncrypted().WriteString("psw", "pw-1");
        for (const std::string& scene : {AppConstant::SceneLoading(), AppConstant::SceneLobby(), AppConstant::SceneLobbyAI()})
            engine::SceneRegistry::Register(scene, [](engine::Scene&) {});
        // Keeps the name of each scene loaded, in order, so a test can tell where the screen went
        // or that it stayed.
        engine::SceneManager::AddSceneLoaded([this](engine::Scene& scene, engine::LoadSceneMode) { loaded.push_back(scene.Name()); });
    }
    // A record of the match: the own side unless `enemy`.
    PlayerStats& Player(int id, const std::string& nick, float share, bool mine = false, bool enemy = false,
                        int tankId = 0, bool premium = false) {
        // The vehicle exists to be registered: GameStats makes the record from its id, name and
        // type, and the side and share are then written onto that record. The reference returned
        // is to the record itself, so kills and damage can be set on it until Close().
        auto& vehicle = engine::SceneObject::Create("Tank").AddComponent<VehicleController>();
        vehicle.PlayerId(id);
        vehicle.NickName(nick);
        vehicle.TankId(tankId ? tankId : PlainTank());
        vehicle.isMine = mine;
        vehicle.IsPlatinum(premium);
        GameStats::Instance().RegisterPlayer(&vehicle);
        PlayerStats& record = GameStats::Instance().GetPlayerStats(id);
        record.IsEnemy(enemy);
        record.normalizedBR = share;
        return record;
    }
    // Marks the own record as valid and ends the match with fixed times, so that results differ
    // just by what a test put into the records.
    void Close(GameResultEnum result) {
        GameStats::IsMyPlayerStatsValid(true);
        GameStats::Instance().GameIsOver(result, 150.0f, 60.0f);
    }
    // Loads the scene and runs one frame, in which the screen starts. The reference holds until
    // the scene is loaded again. The results scene's own name is in `loaded` afterwards, so a test
    // that watches for leaving clears the list first.
    GameResultsManageruUI& Open() {
        loaded.clear();
        engine::SceneManager::LoadScene(AppConstant::SceneGameResults());
        RunFrames(1);
        GameResultsManageruUI* screen = GameResultsManageruUI::Instance();
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    static engine::SceneObject* Part(engine::SceneObject& row, const std::string& name) {
        return GameObjectUtils::GetChildByName(row.GetTransform(), name);
    }
    static std::string TextOf(engine::SceneObject& row, const std::string& name) {
        engine::SceneObject* part = Part(row, name);
        engine::Text* text = part ? part->GetComponent<engine::Text>() : nullptr;
        // A marker in place of an empty string, so a missing part or a part without text is not
        // mistaken for a blank one.
        return text ? text->GetText() : "<none>";
    }
    // Looks at the object's own flag; a part that is not there counts as not shown.
    static bool Shown(engine::SceneObject* object) { return object && object->ActiveSelf(); }
    // Waits up to ten seconds for the requests, then runs three more frames so that the screen can
    // take in the answer and a surplus request can turn up. The frames carry no time, so the
    // screen's own timers do not move.
    bool Delivered(const std::string& endpoint, int count) {
        bool ok = RunUntil([&] { return backend.Count(endpoint) >= count; }, 10, 0.0f);
        RunFrames(3, 0.0f);
        return ok;
    }

    BackendFixture backend;
    std::vector<std::string> loaded;
};

// The share decides the order: 0.9, 0.5 and 0.1 give Ace, Rex, Low. The rival has the highest
// share of all and still gets no row, since just the own side is listed.
TEST_F(GameResultsManageruUITest, OwnSideRowsAreSortedByExperienceWithTheirTextsAndBadges) {
    PlayerStats& mine = Player(1, "Rex", 0.5f, true, false, PlainTank(), true);
    PlayerStats& ace = Player(2, "Ace", 0.9f, false, false, AceTank());
    PlayerStats& low = Player(4, "Low", 0.1f);
    Player(3, "Rival", 1.0f, false, true);
    mine.Kills(6);
    mine.Damage(700);
    ace.Damage(900);
    ace.Kills(2);
    low.DecapturedPoints(40);
    low.HasCapturedEnemyFlag(true);
    // Started from zero so that the 1 read at the end is this match's medal.
    PropertiesManager::MedalExecutioner(0);
    Close(GameResultEnum::Victory);

    GameResultsManageruUI& screen = Open();
    ASSERT_EQ(screen.Rows().size(), 3u);
    const char* order[] = {"Ace", "Rex", "Low"};
    // Rows are copies placed downwards from the template, 40 units apart: y0, y0 - 40 and y0 - 80.
    const float y0 = screen.templatePlayerResultsRow->GetTransform().LocalPosition().y;
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject& row = *screen.Rows()[static_cast<std::size_t>(i)].Get();
        EXPECT_EQ(TextOf(row, "Name"), order[i]);
        EXPECT_EQ(&row.GetTransform().Parent()->GetGameObject(), screen.playerResultsParent.Get());
        EXPECT_FLOAT_EQ(row.GetTransform().LocalPosition().y, y0 - 40.0f * static_cast<float>(i));
    }
    engine::SceneObject& aceRow = *screen.Rows()[0].Get();
    engine::SceneObject& myRow = *screen.Rows()[1].Get();
    engine::SceneObject& lowRow = *screen.Rows()[2].Get();
    EXPECT_EQ(TextOf(myRow, "HP"), "700");
    EXPECT_EQ(TextOf(myRow, "Kills"), "6");
    EXPECT_EQ(TextOf(myRow, "XP"), std::to_string(mine.XP()));
    EXPECT_EQ(TextOf(myRow, "Coins"), std::to_string(mine.Coins()));
    EXPECT_EQ(TextOf(myRow, "Tank"), mine.TankName());
    EXPECT_EQ(TextOf(lowRow, "CtfBonus"), std::to_string(low.CtfBonus()));
    // A flag was captured and none returned, so one of the two icons shows.
    EXPECT_TRUE(Shown(Part(lowRow, "CtfIcon")));
    EXPECT_FALSE(Shown(Part(lowRow, "CtfReturnFlagIcon")));
    // The own row is marked; premium and ace vehicles carry the badge.
    EXPECT_TRUE(Shown(Part(myRow, "StripMine")));
    EXPECT_FALSE(Shown(Part(aceRow, "StripMine")));
    EXPECT_TRUE(Shown(Part(myRow, "Platinum")));
    EXPECT_TRUE(Shown(Part(aceRow, "Platinum")));
    EXPECT_FALSE(Shown(Part(lowRow, "Platinum")));
    // Badges from the left, only the shown ones counting.
    EXPECT_TRUE(Shown(Part(myRow, "Executioner")));
    // The first badge of a row stands at -270 and the next one 55 further right, at -215. Ace's
    // and Low's single badges also stand at -270, so a hidden badge leaves no gap.
    EXPECT_FLOAT_EQ(Part(myRow, "Executioner")->GetTransform().LocalPosition().x, -270);
    EXPECT_TRUE(Shown(Part(myRow, "TankKiller")));
    EXPECT_FLOAT_EQ(Part(myRow, "TankKiller")->GetTransform().LocalPosition().x, -215);
    EXPECT_FALSE(Shown(Part(myRow, "AceGunner")));
    EXPECT_TRUE(Shown(Part(aceRow, "AceGunner")));
    EXPECT_FLOAT_EQ(Part(aceRow, "AceGunner")->GetTransform().LocalPosition().x, -270);
    EXPECT_TRUE(Shown(Part(lowRow, "Defender")));
    EXPECT_FLOAT_EQ(Part(lowRow, "Defender")->GetTransform().LocalPosition().x, -270);
    EXPECT_FALSE(screen.templatePlayerResultsRow->ActiveSelf());
    // This player's own medals wait in the show.
    ASSERT_TRUE(screen.MedalCtrl->Medals.has_value());
    // The two medals of the own row, Executioner and TankKiller; the badges of other players are
    // not added to the show or to the counts.
    EXPECT_EQ(screen.MedalCtrl->Medals->size(), 2u);
    EXPECT_EQ(PropertiesManager::MedalExecutioner(), 1);
}

// The same six kills that earn badges after a victory earn nothing here, and the mate with the
// higher share gets no row.
TEST_F(GameResultsManageruUITest, MatchWithoutResultShowsOneRowAndNoMedals) {
    PlayerStats& mine = Player(1, "Rex", 0.5f, true);
    mine.Kills(6);
    mine.Damage(500);
    Player(2, "Mate", 0.9f);
    Close(GameResultEnum::NA);
    GameResultsManageruUI& screen = Open();
    ASSERT_EQ(screen.Rows().size(), 1u);
    EXPECT_EQ(TextOf(*screen.Rows()[0].Get(), "Name"), "Rex");
    EXPECT_FALSE(Shown(Part(*screen.Rows()[0].Get(), "TankKiller")));
    EXPECT_FALSE(screen.MedalCtrl->Medals.has_value());
    EXPECT_EQ(PropertiesManager::MedalTankKiller(), 0);
    // The rank panel still counts, and goes on 3 seconds after it has.
    PanelUserRankinguUI& panel = *screen.panelUserRanking.Get();
    ASSERT_TRUE(RunUntil([&] { return panel.isSetupReady && !panel.isCounting && panel.blitzes <= 0; }));
    // 2.8 seconds is still short of the three, and 0.4 more makes 3.2.
    RunFor(2.8);
    EXPECT_TRUE(panel.GetGameObject().ActiveSelf());
    RunFor(0.4);
    EXPECT_FALSE(panel.GetGameObject().ActiveSelf());
}

TEST_F(GameResultsManageruUITest, TheCountingInboxAsksOnceAndShowsOnlyTheUnreadTotal) {
    // Ten unread notices, one read and one viewed: the total shown is above nine.
    const std::string F = "*#%#*", R = "*%&%*";
    // One record as the server sends it: the fields are joined by F and the record is closed by R.
    // The last three fields are the id, the read mark and the viewed mark.
    auto rec = [&](int id, const char* read, const char* viewed) {
        return "Ada" + F + "2026-12-28 10:00:00" + F + "3" + F + "hi" + F + std::to_string(id) + F + read + F + viewed + R;
    };
    // Twelve records in all. Numbers 11 and 12 each carry one of the two marks, and either mark is
    // enough to keep a notice out of the unread total.
    std::string reply = rec(11, "1", "0") + rec(12, "0", "1");
    for (int id = 1; id <= 10; ++id) reply += rec(id, "0", "0");
    backend.Script("GetUserMessage.php", FixtureReply::Ok(reply));
    Player(1, "Rex", 0.5f, true);
    Close(GameResultEnum::Victory);
    // Loaded by hand and not with Open(), to run a first frame of no time before the inbox is
    // looked at.
    engine::SceneManager::LoadScene(AppConstant::SceneGameResults());
    RunFrames(1, 0.0f);
    engine::SceneObject* holder = engine::FindObject("NotificationCounter");
    ASSERT_NE(holder, nullptr);
    NotificationController* inbox = holder->GetComponent<NotificationController>();
    ASSERT_NE(inbox, nullptr);
    EXPECT_TRUE(inbox->IsGameResult);
    ASSERT_TRUE(Delivered("GetUserMessage.php", 1));
    ASSERT_TRUE(RunUntil([&] { return inbox->NewNotificationCount > 0; }, 10, 0.0f));
    // Time now passes, and a repeated request would show as a second one; the inbox of this screen
    // asks a single time.
    RunFor(2.0);
    EXPECT_EQ(backend.Count("GetUserMessage.php"), 1);
    EXPECT_EQ(inbox->NewNotificationCount, 10);
    EXPECT_TRUE(inbox->NotificationCountImage->ActiveSelf());
    EXPECT_EQ(inbox->NotificationCount->GetText(), "9+");
    // It makes no rows.
    EXPECT_TRUE(inbox->NotificationCollection.empty());
    // All twelve notices are kept, marked ones included, although no row is built for them.
    EXPECT_EQ(inbox->Notifications.size(), 12u);
}

// One account kind with the coins its match gave and the coins the other kind would have had.
struct FiguresCase {
    bool premium;
    float share;
    int total;
    int other;
};

// The coins of the other account kind: the match coins scaled by 1.5 the other way, the bonuses kept.
TEST_F(GameResultsManageruUITest, PremiumAndOrdinaryFiguresOfBothAccountKinds) {
    // 8704 * 1.5 = 13056, and 13056 / 1.5 = 8704, so the two cases mirror each other. There is no
    // bonus in either, which the equal Coins() and TotalCoins() confirm below.
    const FiguresCase cases[] = {{true, 0.66f, 13056, 8704}, {false, 0.66f, 8704, 13056}};
    for (const FiguresCase& c : cases) {
        SCOPED_TRACE(c.premium ? "premium" : "ordinary");
        // Without this the record of the case before would stay in the statistics and give this
        // match a second own player.
        GameStats::Instance().Reset();
        PropertiesManager::IsPlatinum(c.premium);
        PlayerStats& mine = Player(1, "Rex", c.share, true, false, PlainTank(), c.premium);
        ASSERT_EQ(mine.Coins(), c.total);
        ASSERT_EQ(mine.TotalCoins(), c.total);
        Close(GameResultEnum::Defeat);
        GameResultsManageruUI& screen = Open();
        EXPECT_EQ(screen.CoinsFromBattle(), c.total);
        // The premium block shows the premium figure whichever account the player has: the real
        // one on a premium account, the worked-out one on an ordinary account. The experience is
        // the same in both blocks.
        EXPECT_EQ(screen.myCoinsPlatinum->GetText(), std::to_string(c.premium ? c.total : c.other));
        EXPECT_EQ(screen.myCoins->GetText(), std::to_string(c.premium ? c.other : c.total));
        EXPECT_EQ(screen.myXP->GetText(), std::to_string(mine.XP()));
        EXPECT_EQ(screen.myXPPlatinum->GetText(), std::to_string(mine.XP()));
        // The block that does not apply is faded, child by child; the block itself is untouched.
        engine::SceneObject& faded = c.premium ? *screen.normalHeader.Get() : *screen.platinumHeader.Get();
        engine::SceneObject& full = c.premium ? *screen.platinumHeader.Get() : *screen.normalHeader.Get();
        EXPECT_FLOAT_EQ(Part(faded, "Coins")->GetComponent<engine::Text>()->color.a, screen.alphaHeader);
        EXPECT_FLOAT_EQ(Part(faded, "Background")->GetComponent<engine::Image>()->color.a, screen.alphaHeader);
        EXPECT_FLOAT_EQ(Part(full, "Coins")->GetComponent<engine::Text>()->color.a, 1.0f);
        EXPECT_FALSE(screen.alphaRobotHeader->ActiveSelf());
        EXPECT_TRUE(screen.myTierBonus->GetGameObject().ActiveSelf() == false);
    }
}

TEST_F(GameResultsManageruUITest, TierBonusLineFillsItsPlaceholdersAndTheAceBadgeFollowsTheOwnVehicle) {
    PlayerStats& mine = Player(1, "Rex", 0.3f, true, false, BonusTank());
    Close(GameResultEnum::Victory);
    GameResultsManageruUI& screen = Open();
    // The vehicle is chosen by its tier, so its bonus is checked to be real before the text is
    // compared with it.
    ASSERT_GE(mine.TierBonus(), 1);
    const std::string text = screen.myTierBonus->GetText();
    EXPECT_TRUE(screen.myTierBonus->GetGameObject().ActiveSelf());
    EXPECT_NE(text.find(StringUtils::ToRoman(mine.TankTier())), std::string::npos) << text;
    EXPECT_NE(text.find("+" + std::to_string(mine.TierBonus()) + " coins"), std::string::npos) << text;
    EXPECT_NE(text.find("+0 points"), std::string::npos) << text;
    // Placeholders are written in square brackets; one left over means a value was not filled in.
    EXPECT_EQ(text.find('['), std::string::npos) << text;
    EXPECT_FALSE(screen.alphaRobotHeader->ActiveSelf());

    // A second match in the same test: the old record is dropped first, and the earlier `screen`
    // is not used again once Open() has loaded the scene anew.
    GameStats::Instance().Reset();
    Player(1, "Rex", 0.3f, true, false, AceTank());
    Close(GameResultEnum::Victory);
    EXPECT_TRUE(Open().alphaRobotHeader->ActiveSelf());
}

// Cleared before the uploads: a second start of the screen sends nothing and counts nothing again.
TEST_F(GameResultsManageruUITest, TheMatchIsUploadedAndCountedOnceWhateverTheStartsOfTheScreen) {
    PropertiesManager::SelectedTankId(PlainTank());
    PlayerStats& mine = Player(1, "Rex", 0.5f, true, false, PlainTank());
    mine.Kills(2);
    mine.Damage(300);
    mine.DecapturedPoints(12);
    // Battles are compared with the count before the match, so what the store already held does
    // not matter.
    const int battlesBefore = UserStats::Instance().Battles();
    Close(GameResultEnum::Victory);
    Open();
    ASSERT_TRUE(Delivered("TankStatistic.php", 1));
    ASSERT_TRUE(Delivered("UploadGameResults.php", 1));
    EXPECT_TRUE(BackEndManager::IsReady());
    // The vehicle id travels enciphered with the player's password, the one stored in SetUp, and
    // must decipher to the vehicle played.
    EXPECT_EQ(BackendFixture::Decipher("pw-1", backend.Requests("TankStatistic.php")[0].Field("tid")),
              std::to_string(PlainTank()));
    EXPECT_TRUE(log->Contains("Send GameResult in Result Screen"));

    // The statistics are not reset here, so the screen finds the same match again. Six seconds
    // give a late or delayed upload the time to show itself.
    Open();
    RunFor(6.0);
    EXPECT_EQ(backend.Count("UploadGameResults.php"), 1);
    EXPECT_EQ(backend.Count("TankStatistic.php"), 1);
    // Read again from the store, so the figures are the saved ones and not those in memory.
    UserStats::Reload();
    EXPECT_EQ(UserStats::Instance().Battles(), battlesBefore + 1);
    EXPECT_EQ(UserStats::Instance().Wins(), 1);
    EXPECT_EQ(UserStats::Instance().Kills(), 2);
    EXPECT_EQ(UserStats::Instance().Damage(), 300);
    EXPECT_EQ(UserStats::Instance().DecapturedPoints(), 12);
    TankStats vehicle(PlainTank());
    EXPECT_EQ(vehicle.Battles(), 1);
    EXPECT_EQ(vehicle.Wins(), 1);
    EXPECT_EQ(vehicle.Kills(), 2);
    EXPECT_EQ(vehicle.Damage(), 300);
    // A first battle sets both dates to the same moment.
    EXPECT_EQ(vehicle.FirstBattle(), vehicle.LastBattle());
}

TEST_F(GameResultsManageruUITest, CheaterAnswerSetsTheBannedState) {
    // The answer ends in a line break, as a server script may print it, and must be recognised all
    // the same.
    backend.Script("UploadGameResults.php", FixtureReply::Ok("CHEATER\n"));
    Player(1, "Rex", 0.5f, true);
    Close(GameResultEnum::Defeat);
    Open();
    ASSERT_TRUE(RunUntil([&] { return UserAccount::Instance().loginState == LoginState::CheaterEnd; }, 10, 0.0f));
}

// `side` is 1 for the challenger and 2 for the invited brigade; `sent` is the text for the server,
// empty when there is nothing to report.
struct BrigadeCase {
    GameResultEnum result;
    int side;
    bool enemyPresent;
    const char* sent;
};

// A victory text names the winner, but a forfeit names the side that stayed away: side 2 winning
// with no enemy present gives ForfeitChallenger. A defeat is turned round, so side 1 losing gives
// VictoryInvited. A side other than 1 or 2, or a result without a decision, gives an empty text.
TEST_F(GameResultsManageruUITest, BrigadeWarResultTextsForEachSideAndResult) {
    const BrigadeCase cases[] = {
        {GameResultEnum::Victory, 1, true, "VictoryChallenger"}, {GameResultEnum::Victory, 2, true, "VictoryInvited"},
        {GameResultEnum::Victory, 1, false, "ForfeitInvited"},   {GameResultEnum::Victory, 2, false, "ForfeitChallenger"},
        {GameResultEnum::Defeat, 1, true, "VictoryInvited"},     {GameResultEnum::Defeat, 2, true, "VictoryChallenger"},
        {GameResultEnum::Draw, 1, true, "Draw"},                 {GameResultEnum::Draw, 2, true, "Draw"},
        {GameResultEnum::Victory, 3, true, ""},                  {GameResultEnum::Defeat, 0, true, ""},
        {GameResultEnum::NetError, 1, true, ""},                 {GameResultEnum::NA, 2, true, ""},
    };
    for (const BrigadeCase& c : cases)
        EXPECT_EQ(GameResultsManageruUI::BrigadeWarResultText(c.result, c.side, c.enemyPresent), c.sent)
            << ToString(c.result) << " side " << c.side << (c.enemyPresent ? "" : " forfeit");
}

TEST_F(GameResultsManageruUITest, BrigadeWarReportCarriesTheSideTotalsAndSetsTheWarResultText) {
    // The war is described by static settings that the screen reads when it starts, so they must
    // be in place before Open().
    TeamPlay::IsBrigadeWar(true);
    TeamPlay::TeamPlayId(2);
    TeamPlay::BrigadeNetRoomName("war-room");
    PlayerStats& mine = Player(1, "Rex", 0.5f, true);
    PlayerStats& mate = Player(2, "Mate", 0.4f);
    mine.Kills(2);
    mine.Damage(300);
    mate.Kills(1);
    mate.Damage(150);
    Close(GameResultEnum::Victory);
    Open();
    ASSERT_TRUE(Delivered("UploadClanWarResult.php", 1));
    RecordedRequest r = backend.Requests("UploadClanWarResult.php")[0];
    EXPECT_EQ(r.Field("room"), "war-room");
    // No enemy record was made, so this victory of side 2 counts as a forfeit by the challenger.
    EXPECT_EQ(r.Field("result"), "ForfeitChallenger");
    // Totals of the side and not of the player: 2 + 1 kills and 300 + 150 damage.
    EXPECT_EQ(r.Field("kill"), "3");
    EXPECT_EQ(r.Field("damage"), "450");
    EXPECT_EQ(r.Field("teamid"), "2");
    EXPECT_TRUE(log->Contains("BRIGADE RESULT: ForfeitChallenger"));
    EXPECT_EQ(TeamPlay::WarResult(), "Processing war results, please wait...");
    ASSERT_TRUE(Delivered("UploadGameResults.php", 1));
    EXPECT_EQ(backend.Requests("UploadGameResults.php")[0].Field("isBW"), "1");
}

// `nextShown` stands for both buttons: the next battle button and the menu and rank button are
// never shown together in these cases.
struct ButtonCase {
    const char* name;
    bool openPlatoon;
    bool brigadeWar;
    int battles;
    bool nextShown;
};

// The next battle is offered from 13 battles on, so 12 is the last count without it. An open
// platoon or a brigade war rules it out whatever the count, as the two cases with 40 battles show.
TEST_F(GameResultsManageruUITest, NextBattleOrMenuAndRankButtonByTheRule) {
    Player(1, "Rex", 0.5f, true);
    Close(GameResultEnum::Victory);
    GameResultsManageruUI& screen = Open();
    const ButtonCase cases[] = {{"13 battles", false, false, 13, true},
                                {"12 battles", false, false, 12, false},
                                {"open platoon", true, false, 40, false},
                                {"brigade war", false, true, 40, false}};
    for (const ButtonCase& c : cases) {
        TeamPlay::IsOpenTeamPlay(c.openPlatoon);
        TeamPlay::IsBrigadeWar(c.brigadeWar);
        TankStats stats(10101);
        stats.battles = c.battles;
        // Saved to the store because the rule reads the count from there each time it is applied;
        // the screen stays open through all cases.
        stats.SaveTankStats();
        screen.SetButtonsNextBattle();
        EXPECT_EQ(screen.nextBattle->ActiveSelf(), c.nextShown) << c.name;
        EXPECT_EQ(screen.buttonMenuRank->ActiveSelf(), !c.nextShown) << c.name;
    }
}

// An empty `expectedScene` means that the screen has to stay. `held` is a controller button and
// `key` a keyboard key, with None for no tap.
struct ControlCase {
    const char* name;
    bool controllerConnected;
    BlasterKeyEnum held;
    bool nextShown;
    engine::KeyCode key;
    std::string expectedScene;
};

TEST_F(GameResultsManageruUITest, GunControllerAndBackKeyLeaveTheScreen) {
    // The play button works just while the next battle button is shown, and a held button counts
    // for nothing once the controller is disconnected. The back key leads to the same scene as the
    // menu button and needs no controller.
    const ControlCase cases[] = {
        {"menu button", true, UserSettings::MenuButton(), false, engine::KeyCode::None, AppConstant::SceneLoading()},
        {"play button", true, UserSettings::PlayButton(), true, engine::KeyCode::None, AppConstant::SceneLobby()},
        {"play button without the next battle", true, UserSettings::PlayButton(), false, engine::KeyCode::None, ""},
        {"buttons of a controller that is gone", false, UserSettings::MenuButton(), true, engine::KeyCode::None, ""},
        {"back key", false, BlasterKeyEnum::A, false, engine::KeyCode::Escape, AppConstant::SceneLoading()},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameStats::Instance().Reset();
        Player(1, "Rex", 0.5f, true);
        Close(GameResultEnum::Victory);
        GameResultsManageruUI& screen = Open();
        // Set by hand, so the case does not depend on the number of battles. The list of scenes is
        // then cleared of the results scene itself.
        screen.nextBattle->SetActive(c.nextShown);
        loaded.clear();
        platform::ArkadeBlasterStandIn::SetConnected(c.controllerConnected);
        platform::ArkadeBlasterStandIn::SetButtonHeld(static_cast<int>(c.held), true);
        if (c.key != engine::KeyCode::None) engine::Input::InjectKeyTap(c.key);
        RunFrames(2);
        platform::ArkadeBlasterStandIn::SetButtonHeld(static_cast<int>(c.held), false);
        if (c.expectedScene.empty()) {
            EXPECT_TRUE(loaded.empty());
        } else {
            ASSERT_FALSE(loaded.empty());
            EXPECT_EQ(loaded.front(), c.expectedScene);
        }
    }
}

// The bot host returns to its lobby by itself; never having signed in, it uploads nothing.
TEST_F(GameResultsManageruUITest, BotHostLeavesForItsLobbyTenSecondsAfterTheScreenCameUp) {
    MenuAiManager::IsActiveAI(true);
    // An empty nickname means not signed in, which undoes the one from SetUp.
    Preferences::SetString("pnkn", "");
    Player(1, "Bot", 0.5f, true);
    Close(GameResultEnum::Victory);
    Open();
    loaded.clear();
    // 9.9 seconds is still short of the ten, and 0.2 more makes 10.1. The list was cleared after
    // Open(), so the lobby must be the single scene in it.
    RunFor(9.9);
    EXPECT_TRUE(loaded.empty());
    RunFor(0.2);
    ASSERT_EQ(loaded, std::vector<std::string>{AppConstant::SceneLobbyAI()});
    EXPECT_EQ(backend.Count("UploadGameResults.php"), 0);
    EXPECT_EQ(backend.Count("TankStatistic.php"), 0);
    // The mark is cleared even though nothing was sent, so the match does not wait for a later
    // upload.
    EXPECT_FALSE(GameStats::HasToUploadToBackend());
}

TEST_F(GameResultsManageruUITest, CoinsPopUpShowsOnlyAnAmountAboveZero) {
    Player(1, "Rex", 0.5f, true);
    Close(GameResultEnum::Victory);
    GameResultsManageruUI& screen = Open();
    PanelCoinsPurchasedDynauUI& popUp = *screen.panelCoinsPurchased.Get();
    // Set beforehand as a marker: an amount of zero must leave the pop-up untouched, while a real
    // amount clears the mark and shows the label.
    popUp.IsStartDeactivate(true);
    screen.ShowPanelCoinsPurchased(0);
    EXPECT_TRUE(popUp.IsStartDeactivate());
    EXPECT_FALSE(popUp.coinsLabel->ActiveSelf());
    screen.ShowPanelCoinsPurchased(2500);
    EXPECT_FALSE(popUp.IsStartDeactivate());
    EXPECT_TRUE(popUp.coinsLabel->ActiveSelf());
    EXPECT_NE(popUp.labelCoinsValue->GetText().find("2"), std::string::npos);
}

TEST_F(GameResultsManageruUITest, SharePostsAJpegOfTheScreenAndMarksTheNotice) {
    // With this preference the share button is shown; the test of the failures does not set it and
    // finds the button hidden.
    Preferences::SetInt("shfbrs", 1);
    Social::SetLoginAnswer(true, "", "777", "secret-token-1");
    Social::SetGraphAnswer({"", "{\"id\":\"42\"}", false});
    Player(1, "Rex", 0.5f, true);
    Close(GameResultEnum::Victory);
    GameResultsManageruUI& screen = Open();
    ASSERT_TRUE(screen.shareFBButton->ActiveSelf());
    // Taken after the scene is open, so that the click's own activation is counted and not those
    // of the start.
    const int activations = Social::ActivationCount();
    screen.shareFBButton->GetComponent<engine::Button>()->onClick.Invoke();
    RunFrames(2);
    EXPECT_EQ(Social::ActivationCount(), activations + 1);
    ASSERT_EQ(Social::LoginRequests().size(), 1u);
    EXPECT_EQ(Social::LoginRequests()[0], (std::vector<std::string>{"publish_actions", "public_profile"}));
    ASSERT_EQ(Social::GraphRequests().size(), 1u);
    const Social::GraphRequest& post = Social::GraphRequests()[0];
    EXPECT_EQ(post.query, "me/photos");
    EXPECT_EQ(post.method, Social::HttpMethod::POST);
    ASSERT_EQ(post.form.files.size(), 1u);
    EXPECT_EQ(post.form.files[0].field, "image");
    EXPECT_EQ(post.form.files[0].fileName, "Halvarine.jpg");
    // The picture has the full size of the screen and is really encoded, not just named as a JPEG.
    EXPECT_TRUE(DecodesAsJpeg(post.form.files[0].bytes, engine::Screen::Width(), engine::Screen::Height()));
    // The notice changes its state after a successful post; the failures below leave it at 0.
    EXPECT_EQ(screen.shareFbInfo->GetInteger("State"), 1);
    EXPECT_TRUE(log->Contains("Success Response:\n{\"id\":\"42\"}"));
    // The access token from the login must not reach the log.
    EXPECT_FALSE(log->ContainsSubstring("secret-token-1"));
}

// `posts` tells how far the attempt got: 0 when the login already stopped it, 1 when the post
// itself was refused.
struct ShareFailure {
    const char* name;
    bool grant;
    const char* loginError;
    const char* postError;
    const char* line;
    std::size_t posts;
};

TEST_F(GameResultsManageruUITest, ARefusedLoginOrAFailedPostOnlyLogs) {
    const ShareFailure cases[] = {
        {"login error", true, "network down", "", "TakeScreenshot Login Error: network down", 0},
        {"refused login", false, "", "", "TakeScreenshot: the user is not logged in", 0},
        {"failed post", true, "", "(#200) denied", "Error Response:\n(#200) denied", 1},
    };
    for (const ShareFailure& c : cases) {
        SCOPED_TRACE(c.name);
        // A login left from another case would carry over and hide the login failure under test.
        Social::LogOut();
        Social::SetLoginAnswer(c.grant, c.loginError);
        Social::SetGraphAnswer({c.postError, "", false});
        const std::size_t before = Social::GraphRequests().size();
        GameStats::Instance().Reset();
        Player(1, "Rex", 0.5f, true);
        Close(GameResultEnum::Victory);
        GameResultsManageruUI& screen = Open();
        EXPECT_FALSE(screen.shareFBButton->ActiveSelf());
        // Called directly, since the button is hidden and cannot be clicked here.
        screen.OnClickShareButton();
        RunFrames(2);
        EXPECT_EQ(Social::GraphRequests().size() - before, c.posts);
        EXPECT_TRUE(log->Contains(c.line));
        EXPECT_EQ(screen.shareFbInfo->GetInteger("State"), 0);
    }
}

// ---- after a real match

const std::string MateName = "00400_444444333.333.%$%.Mate.%$%.10404.%$%.0.%$%.0";
const std::string RivalName = "00400_222222111.111.%$%.Rival.%$%.10404.%$%.0.%$%.0";

// A match against the real room server, ended by elimination, then the real results scene the
// match end loads.
class GameResultsAfterAMatchTest : public MatchSceneFixture {
protected:
    // The base fixture comes first, then the results scene is registered, because the match end
    // loads it by itself. The nickname stored is the one played under, so the player counts as
    // signed in and the uploads go out.
    void SetUp() override {
        MatchSceneFixture::SetUp();
        content::RegisterGameResultsScene();
        backend.UseAsBackend();
        for (const char* endpoint : {"UploadGameResults.php", "TankStatistic.php", "SaveCoins.php", "ChangeAccountPrice.php",
                                     "SavePlatinumBattles.php"})
            backend.Script(endpoint, FixtureReply::Ok("OK"));
        platform::Preferences::SetString("pnkn", OwnNick());
    }
    BackendFixture backend;
};

TEST_F(GameResultsAfterAMatchTest, TheResultsSceneShowsTheOwnSideAndUploadsOnce) {
    OpenMatch(true, {MateName, RivalName});
    RoomPeer& rival = Peer(RivalName);
    VehicleController* mateTank = PeerTank(Peer(MateName), 2, "Mate", true);
    VehicleController* rivalTank = PeerTank(rival, 3, "Rival", false);
    ASSERT_NE(mateTank, nullptr);
    ASSERT_NE(rivalTank, nullptr);
    Start();
    rivalTank->DestroyTank();
    // The result is not final with this call: the test has to go on running the match until
    // IsGameOver() turns true, and then wait for the scene that follows.
    gm->GameOver(GameResultEnum::Victory);
    ASSERT_TRUE(AwaitInMatch([&] { return gm->IsGameOver(); }));
    ASSERT_TRUE(RunUntil([&] { return GameResultsManageruUI::Instance() != nullptr; }, 20));
    RunFrames(2);
    GameResultsManageruUI& screen = *GameResultsManageruUI::Instance();
    // The own player and the mate; the destroyed rival has no row, as in the tests with written
    // records.
    ASSERT_EQ(screen.Rows().size(), 2u);
    engine::SceneObject& first = *screen.Rows()[0].Get();
    EXPECT_EQ(GameObjectUtils::GetChildByName(first.GetTransform(), "Name")->GetComponent<engine::Text>()->GetText(), OwnNick());
    EXPECT_TRUE(GameObjectUtils::GetChildByName(first.GetTransform(), "StripMine")->ActiveSelf());
    engine::SceneObject& second = *screen.Rows()[1].Get();
    EXPECT_EQ(GameObjectUtils::GetChildByName(second.GetTransform(), "Name")->GetComponent<engine::Text>()->GetText(), "Mate");
    EXPECT_FALSE(GameObjectUtils::GetChildByName(second.GetTransform(), "StripMine")->ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return backend.Count("UploadGameResults.php") >= 1 && backend.Count("TankStatistic.php") >= 1; },
                         10, 0.0f));
    // A few more frames after both requests have arrived, so that a second upload would be seen
    // before the count is checked to be one.
    RunFrames(5, 0.0f);
    EXPECT_EQ(backend.Count("UploadGameResults.php"), 1);
    RecordedRequest r = backend.Requests("UploadGameResults.php")[0];
    EXPECT_EQ(r.Field("gr"), "Victory");
    // The uploaded figures are compared with the statistics that the match left behind, so no
    // experience value has to be fixed here.
    EXPECT_EQ(r.Field("xp"), std::to_string(GameStats::Instance().GetMyPlayerStats().XP()));
    EXPECT_EQ(r.Field("rona"), GameStats::RoomName());
}

} // namespace
} // namespace zv::test
