// Two real programs on the shipped servers: the real zelvantor-backend over its store file and the
// real room server checking accounts against it, both given one moderators file. Each player starts
// on an empty data folder and is driven only by an input script of taps and typed text; each step
// is read back from what the programs logged, their preferences and the backend's store.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "../support/BackendProcess.h"
#include "../support/ProgramRunner.h"
#include "../support/RoomServerFixture.h"
#include "backendserver/ChatStore.h"
#include "backendserver/ClanStore.h"
#include "engine/Engine.h"
#include "platform/Preferences.h"
#include "profile/PropertiesManager.h"

namespace zv::test {
namespace {


bool Tapped(const std::string& output, const std::string& control) {
    return output.find("Input script: tapped " + control + "\n") != std::string::npos;
}

// The match room a program was seated in, as its lobby logs it.
std::string MatchRoomOf(const std::string& output) {
    std::smatch m;
    return std::regex_search(output, m, std::regex("Lobby: match player [0-9]+ side [AB] place [0-9]+ in room (\\S+)"))
               ? std::string(m[1])
               : "";
}

// A script's run: each of its taps found its control and no backend request failed; a run given
// its game seconds also ended by itself.
::testing::AssertionResult PlayedItsScript(const ProgramRun& run) {
    if (!run.stoppedByTest && run.exitCode != 0)
        return ::testing::AssertionFailure() << "exit code " << run.exitCode << "\n" << run.output;
    for (const char* fault : {"Input script: no control", ".php error:"})
        if (run.output.find(fault) != std::string::npos)
            return ::testing::AssertionFailure() << "logged \"" << fault << "\"\n" << run.output;
    return ::testing::AssertionSuccess();
}

bool Started(const RunningProgram& program) {
    return program.Output().find("Match: battle started") != std::string::npos;
}

// The comm center's public tab, the nick search with the other's nick and a tap on the found row,
// which offers the row's buttons.
std::string FindScript(const std::string& other) {
    return "60 tap btnCommCenter\n"
           "120 tap TabPublic\n"
           "180 tap PublicChat/Browser\n"
           "240 text " + other + "\n"
           "300 tap PublicChat/ButtonFind\n"
           "360 tap UserListFinder/UserListPrinter/UserListRow(Clone)\n";
}

class TwoPlayersClanPlatoonProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() / ("zelvantor-two-players-" + std::to_string(getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        moderators = root / "moderators.conf";
        std::ofstream(moderators) << "# moderator user1=NICK,crc1=NICK_UNDER_THE_MODERATORS_CIPHER\n";
        std::vector<std::string> arguments = BackendProcess::OnFreePort(root / "backend", root / "backend.port");
        arguments.insert(arguments.end(), {"--moderators", moderators.string()});
        backend = std::make_unique<BackendProcess>(arguments, root / "backend.out");
        ASSERT_TRUE(backend->AwaitPort(root / "backend.port")) << backend->Output();
        ASSERT_TRUE(rooms.StartChild({"--pace", std::to_string(kPace), "--check-url",
                                      backend->BaseUrl() + "game1.3/CheckAuthValues.php", "--config",
                                      moderators.string()}));
    }
    void TearDown() override {
        rooms.Stop();
        backend.reset();
        std::filesystem::remove_all(root);
    }

    // Every program runs at the pace the room server keeps, so a game minute takes a quarter of one.
    static constexpr int kPace = 4;

    std::string ScriptFile(const std::string& name, const std::string& text) const {
        const std::filesystem::path path = root / (name + ".txt");
        std::ofstream(path) << text;
        return path.string();
    }
    std::string Arguments(const std::string& player, const std::string& script, int gameSeconds) const {
        return "--data " + (root / player).string() + " --backend " + backend->BaseUrl() + " --roomserver " +
               rooms.Address() + " --pace " + std::to_string(kPace) + " --input-script " + script + " --seconds " +
               std::to_string(gameSeconds);
    }
    // Waits for the program to end by itself, at its --seconds.
    static ProgramRun Finish(RunningProgram& program, int gameSeconds) {
        WaitInRealTime([&] { return program.Ended(); }, (gameSeconds / kPace + 30) * ProgramTimeStretch());
        return program.Stop();
    }
    // The founder's and the recruit's scripts played side by side, each program to its --seconds.
    std::pair<ProgramRun, ProgramRun> PlayTogether(const std::string& founderScript, const std::string& recruitScript,
                                                   int gameSeconds) const {
        RunningProgram founderRun(Arguments("founder", founderScript, gameSeconds));
        RunningProgram recruitRun(Arguments("recruit", recruitScript, gameSeconds));
        ProgramRun founderPlayed = Finish(founderRun, gameSeconds);
        return {std::move(founderPlayed), Finish(recruitRun, gameSeconds)};
    }

    // The friend list a player's device keeps, read from his preferences once his program has ended.
    std::string FriendsOf(const std::string& player) const {
        engine::Engine engine;
        EXPECT_TRUE(platform::Preferences::OpenFile((root / player).string()));
        const std::string friends = PropertiesManager::FriendListForChat();
        platform::Preferences::UseInMemory();
        return friends;
    }
    // What a player holds after a purchase, on his device and in the backend's store: the game keeps
    // its own balance and reports it at every start, so the backend's alone would be overwritten.
    void SeedCoins(const std::string& player, const std::string& nick, int coins) const {
        {
            engine::Engine engine;
            ASSERT_TRUE(platform::Preferences::OpenFile((root / player).string()));
            PropertiesManager::Coins(coins);
            platform::Preferences::Save();
            platform::Preferences::UseInMemory();
        }
        ASSERT_TRUE(Store()->SetCoins(nick, coins));
    }
    std::unique_ptr<backendserver::BackendStore> Store() const {
        std::string error;
        auto store = backendserver::BackendStore::Open((root / "backend").string(), error);
        EXPECT_TRUE(store) << error;
        return store;
    }

    std::filesystem::path root;
    std::filesystem::path moderators;
    std::unique_ptr<BackendProcess> backend;
    RoomServerFixture rooms;
};

// Within the CI's three minutes: the programs run four game seconds to the real one, and each
// script's taps wait for their controls, so its frame numbers only space the steps.
TEST_F(TwoPlayersClanPlatoonProgramTest, TwoNewPlayersBefriendChatFoundAndJoinAClanFormAPlatoonAndPlayAMatch) {
    // Both sign up as new players, one after the other so that they draw different nicks.
    const std::string firstStart = ScriptFile("first-start", "1 tap ButtonEnglish\n");
    std::string nicks[2];
    for (int i = 0; i < 2; ++i) {
        const char* player = i == 0 ? "founder" : "recruit";
        RunningProgram program(Arguments(player, firstStart, 30));
        const ProgramRun run = Finish(program, 30);
        ASSERT_TRUE(PlayedItsScript(run));
        ASSERT_TRUE(Tapped(run.output, "ButtonEnglish")) << run.output;
        nicks[i] = NickOf(run.output);
        ASSERT_FALSE(nicks[i].empty()) << run.output;
    }
    const std::string& founder = nicks[0];
    const std::string& recruit = nicks[1];
    ASSERT_NE(founder, recruit);
    {
        auto store = Store();
        EXPECT_TRUE(store->HasAccount(founder));
        EXPECT_TRUE(store->HasAccount(recruit));
    }

    // Both come back, each finds the other and adds him as a friend; the founder invites the recruit
    // to a private chat from the found row, opens the conversation and sends a line.
    const std::string founderScript =
        ScriptFile("founder-friends", FindScript(recruit) +
                                          "420 tap UserListFinder/ButtonsPanel/ButtonAddFriend\n" +
                                          "960 tap UserListFinder/ButtonsPanel/ButtonPrivateRequest\n"
                                          "1400 tap TabPrivate\n"
                                          "1460 tap UserListPrivate/UserListPrinter/UserListRow(Clone)\n"
                                          "1520 tap PrivateChat/InputMessage\n"
                                          "1580 text Hello from the founder\n"
                                          "1640 tap PrivateChat/ButtonSend\n");
    const std::string recruitScript = ScriptFile("recruit-friends", FindScript(founder) +
                                                         "420 tap UserListFinder/ButtonsPanel/ButtonAddFriend\n"
                                                         "600 tap TabPrivate\n");
    const auto [a, b] = PlayTogether(founderScript, recruitScript, 60);
    ASSERT_TRUE(PlayedItsScript(a));
    ASSERT_TRUE(PlayedItsScript(b));

    // Each holds the other as his only friend, on the device and in the backend.
    EXPECT_EQ(FriendsOf("founder"), recruit + "*%&%*");
    EXPECT_EQ(FriendsOf("recruit"), founder + "*%&%*");
    auto store = Store();
    backendserver::ChatStore chat(*store);
    EXPECT_EQ(chat.UserList(founder, 1), recruit + "*%&%*");
    EXPECT_EQ(chat.UserList(recruit, 1), founder + "*%&%*");

    // The line, lower-cased as the chat sends it, was stored before the recruit was rung, and the
    // recruit's program took it from the backend into his conversation with the founder.
    const std::vector<backendserver::ChatStore::Line> lines = chat.PrivateLines(founder, recruit, 0, 50);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "hello from the founder");
    EXPECT_NE(b.output.find("RecievePrivateMessage: " + founder + "*#%#*" + recruit + "*#%#*hello from the founder"),
              std::string::npos)
        << b.output;
    store.reset();

    // The founder, with a clan's price in coins, founds a clan on the clan tab.
    SeedCoins("founder", founder, 1000000);
    const std::string foundScript = ScriptFile("found", "60 tap btnCommCenter\n"
                                                        "120 tap TabClan\n"
                                                        "180 tap CreateClanPanel/ClanName\n"
                                                        "240 text Steel Bears\n"
                                                        "300 tap CreateClanPanel/ClanShortcut\n"
                                                        "360 text STB\n"
                                                        "420 tap CreateClanPanel/ButtonCreateClan\n");
    constexpr int kFoundSeconds = 40;
    RunningProgram foundRun(Arguments("founder", foundScript, kFoundSeconds));
    const ProgramRun found = Finish(foundRun, kFoundSeconds);
    ASSERT_TRUE(PlayedItsScript(found));
    {
        auto clanStore = Store();
        backendserver::ClanStore clans(*clanStore);
        const auto membership = clans.MembershipOf(founder);
        ASSERT_TRUE(membership) << found.output;
        EXPECT_EQ(membership->clan.name, "Steel Bears");
        EXPECT_EQ(membership->clan.tag, "STB");
        EXPECT_EQ(membership->role, 2);  // the General
        EXPECT_EQ(clanStore->Coins(founder), 0);
    }

    // The recruit finds the clan and asks to join; the founder accepts the request in his inbox.
    const std::string applyScript = ScriptFile("apply", "60 tap btnCommCenter\n"
                                                        "120 tap TabClan\n"
                                                        "180 tap CreateClanPanel/FindClanInput\n"
                                                        "240 text Steel Bears\n"
                                                        "300 tap CreateClanPanel/ButtonFindClan\n"
                                                        "360 tap ClanSearcher/ClanItemRow(Clone)\n"
                                                        "420 tap CreateClanPanel/ButtonJoinClan\n");
    const std::string acceptScript = ScriptFile("accept", "60 tap btnCommCenter\n"
                                                          "120 tap TabNotification\n"
                                                          "180 tap NotificationList/NotificationRow(Clone)\n"
                                                          "240 tap Inbox/AcceptClanButton\n");
    const auto [accepted, applied] = PlayTogether(acceptScript, applyScript, 90);
    ASSERT_TRUE(PlayedItsScript(accepted));
    ASSERT_TRUE(PlayedItsScript(applied));
    {
        auto clanStore = Store();
        backendserver::ClanStore clans(*clanStore);
        const auto membership = clans.MembershipOf(recruit);
        ASSERT_TRUE(membership) << applied.output << "\n----\n" << accepted.output;
        EXPECT_EQ(membership->clan.name, "Steel Bears");
    }

    // The recruit waits on the platoon tab; the founder finds him and invites him, the
    // recruit accepts by tapping the inviting row, both tap READY and the founder, who leads, taps
    // Play: the two go to the lobby together and play one match.
    const std::string leadScript = ScriptFile("lead", FindScript(recruit) +
                                                          "420 tap UserListFinder/ButtonsPanel/ButtonPlatoonRequest\n"
                                                          // READY counts only once the recruit has accepted:
                                                          // the recruit's answer takes a moment.
                                                          "1500 tap UserListPlatoon/ButtonsPanel/ButtonReady\n"
                                                          "1560 tap btnPlayPlatoon\n");
    const std::string followScript = ScriptFile("follow", "60 tap btnCommCenter\n"
                                                          "120 tap TabPlatoon\n"
                                                          "180 tap UserListPlatoon/UserListPrinter/UserListRow(Clone)\n"
                                                          "240 tap UserListPlatoon/ButtonsPanel/ButtonReady\n");
    constexpr int kPlatoonSeconds = 300;
    RunningProgram followRun(Arguments("recruit", followScript, kPlatoonSeconds));
    ASSERT_TRUE(WaitInRealTime([&] { return Tapped(followRun.Output(), "TabPlatoon") || followRun.Ended(); },
                               60 * ProgramTimeStretch()))
        << followRun.Output();
    RunningProgram leadRun(Arguments("founder", leadScript, kPlatoonSeconds));
    WaitInRealTime([&] { return (Started(leadRun) || leadRun.Ended()) && (Started(followRun) || followRun.Ended()); },
                   (kPlatoonSeconds / kPace + 10) * ProgramTimeStretch());
    const ProgramRun lead = leadRun.Stop();
    const ProgramRun follow = followRun.Stop();
    ASSERT_TRUE(lead.stoppedByTest && follow.stoppedByTest) << lead.output << "\n----\n" << follow.output;
    EXPECT_TRUE(PlayedItsScript(lead));
    EXPECT_TRUE(PlayedItsScript(follow));
    // The platoon: the recruit took the founder's invitation, and the founder's Play handed the
    // two over to a room of their own that the recruit was called into.
    EXPECT_NE(follow.output.find("RecievePlatoonRequest:" + founder + "*%&%*" + recruit), std::string::npos)
        << follow.output;
    EXPECT_TRUE(Tapped(lead.output, "btnPlayPlatoon")) << lead.output;
    EXPECT_NE(lead.output.find("TeamFriend: " + recruit), std::string::npos) << lead.output;
    const std::string room = MatchRoomOf(lead.output);
    EXPECT_FALSE(room.empty()) << lead.output;
    EXPECT_EQ(MatchRoomOf(follow.output), room) << follow.output;
    EXPECT_NE(follow.output.find(founder + "&" + recruit + "#Private room#" + room + "#"), std::string::npos)
        << follow.output;
    // The match ran: each spawned his own vehicle, saw the other's, and started the battle.
    for (const ProgramRun* run : {&lead, &follow}) {
        EXPECT_NE(run->output.find("Match: battle started"), std::string::npos) << run->output;
        EXPECT_NE(run->output.find("joined as the own vehicle"), std::string::npos) << run->output;
        EXPECT_NE(run->output.find("joined as a remote copy"), std::string::npos) << run->output;
    }
}

} // namespace
} // namespace zv::test
