// The whole road of a match with real programs: new players sign up through the backend fixture,
// press play and meet a bot host in one room of a child room server, which the host fills with its
// bots; every program loads the map, spawns every vehicle of the one starting list and starts at the
// one agreed server time; the players drive out and fire as their input script says, the bots fight
// with real shots until a side is eliminated; every program ends with the room's one result as its
// side sees it, and every player loads the results scene, uploads once and keeps its reward. All
// programs and the room server run at one pace, a multiple of real time.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <csignal>

#include "../support/BackendFixture.h"
#include "../support/FreshEngineSetUp.h"
#include "../support/ProgramRunner.h"
#include "../support/RoomServerFixture.h"
#include "platform/Preferences.h"
#include "profile/UserSettings.h"

namespace zv::test {
namespace {

// Game seconds per real second of every program and the room server.
constexpr int kPace = 4;
// The game's own match length. A match ends well before it, a side eliminated within a few
// minutes of play; the limit's draw would mean the bots stopped fighting.
constexpr int kMatchSeconds = 900;

int Count(const std::string& output, const std::string& text) {
    int n = 0;
    for (std::size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1)) ++n;
    return n;
}

std::string First(const std::string& output, const std::string& pattern, int group = 1) {
    std::smatch m;
    return std::regex_search(output, m, std::regex(pattern)) ? std::string(m[group]) : std::string();
}

std::set<int> Joined(const std::string& output) {
    std::set<int> ids;
    const std::regex line("Match: vehicle of player ([0-9]+) joined as ");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator(); ++it)
        ids.insert(std::stoi((*it)[1]));
    return ids;
}

// The lethal hits this program decided: the shooter's client logs the target's and the shooter's
// player ids when its shot destroys a vehicle.
int LethalHits(const std::string& output) {
    const std::regex line("\\[warning\\] [0-9]+ [0-9]+\n");
    return static_cast<int>(std::distance(std::sregex_iterator(output.begin(), output.end(), line), std::sregex_iterator()));
}

// The vehicles those hits destroyed.
void AddDestroyed(const std::string& output, std::set<int>& ids) {
    const std::regex line("\\[warning\\] ([0-9]+) [0-9]+\n");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator(); ++it)
        ids.insert(std::stoi((*it)[1]));
}

// What one player program's profile holds after it ended, read as its next start would.
struct StoredProfile {
    int coins = -1;
    int xp = -1;
};

StoredProfile ReadProfile(const std::filesystem::path& folder) {
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::LogCapture> log;
    StartFreshEngine(engine, log);
    StoredProfile p;
    if (platform::Preferences::OpenFile(folder.string())) {
        p.coins = UserSettings::Coins();
        p.xp = UserSettings::XP();
    }
    engine.reset();
    return p;
}

class MainRoadProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() / ("zelvantor-mainroad-" + std::to_string(getpid()));
        std::filesystem::remove_all(root);
        backend.ScriptNewPlayerSignIn();
        for (const char* endpoint : {"UploadGameResults.php", "TankStatistic.php", "SaveCoins.php"})
            backend.Script(endpoint, FixtureReply::Ok("OK"));
        ASSERT_TRUE(rooms.StartChild({"--pace", std::to_string(kPace)}));
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // Bounds a run that goes wrong; a good one ends long before.
    static double MaxRealSeconds() { return 330 * ProgramTimeStretch(); }
    std::string Common(const std::string& folder) const {
        return " --pace " + std::to_string(kPace) + " --set match-seconds=" + std::to_string(kMatchSeconds) + " --data " + (root / folder).string() + " --backend " +
               backend.BaseUrl() + " --roomserver " + rooms.Address() + " --seconds " +
               std::to_string(static_cast<int>(MaxRealSeconds() * kPace));
    }

    // The players press play and wait in their room, then the host comes and fills it.
    void StartAll() {
        for (const std::string& folder : folders) {
            players.push_back(std::make_unique<RunningProgram>("--play --input-script " + std::string(ZV_SOURCE_DIR) +
                                                               "/resources/play/road-input.txt" + Common(folder)));
            ASSERT_TRUE(WaitInRealTime([&] { return players.back()->Output().find("Lobby: joined room") != std::string::npos ||
                                                    players.back()->Ended(); },
                                       60 * ProgramTimeStretch()))
                << players.back()->Output();
        }
        host = std::make_unique<RunningProgram>("--bot-host --vehicle 10101" + Common("host"));
    }
    // Every player still running has shown its results and the backend holds `uploads` of each kind.
    bool Uploaded(int uploads) {
        for (auto& p : players)
            if (!p->Ended() && p->Output().find("Send GameResult in Result Screen") == std::string::npos) return false;
        return backend.Count("UploadGameResults.php") >= uploads && backend.Count("TankStatistic.php") >= uploads &&
               backend.Count("SaveCoins.php") >= uploads;
    }

    std::filesystem::path root;
    BackendFixture backend;
    RoomServerFixture rooms;
    const std::vector<std::string> folders = {"player1", "player2"};
    std::vector<std::unique_ptr<RunningProgram>> players;
    std::unique_ptr<RunningProgram> host;
};

TEST_F(MainRoadProgramTest, PlayersAndABotHostPlayAMatchToItsResultsAndUploadItOnce) {
    StartAll();
    const bool uploaded = WaitInRealTime([&] { return Uploaded(2) || host->Ended(); }, MaxRealSeconds());
    // A moment for any second upload that should not come.
    WaitInRealTime([] { return false; }, 2);
    std::vector<ProgramRun> runs;
    for (auto& p : players) runs.push_back(p->Stop());
    const ProgramRun h = host->Stop();
    std::string all;
    for (const ProgramRun& r : runs) all += r.output + "\n----\n";
    all += h.output;
    ASSERT_TRUE(uploaded) << all;
    for (const ProgramRun& r : runs) ASSERT_TRUE(r.stoppedByTest) << r.output;
    ASSERT_TRUE(h.stoppedByTest) << h.output;

    // One room, one starting list: every program found itself on it and saw every vehicle join.
    const std::string room = First(runs[0].output, "Lobby: match player [0-9]+ side [AB] place [0-9]+ in room (\\S+)");
    ASSERT_FALSE(room.empty());
    const std::set<int> vehicles = Joined(h.output);
    EXPECT_GE(vehicles.size(), 4u);
    std::map<std::string, std::string> sideOf, nickOf;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const std::string& out = runs[i].output;
        SCOPED_TRACE(folders[i]);
        EXPECT_EQ(First(out, "Lobby: match player [0-9]+ side [AB] place [0-9]+ in room (\\S+)"), room);
        const std::string id = First(out, "Lobby: match player ([0-9]+) side");
        sideOf[folders[i]] = First(out, "Lobby: match player [0-9]+ side ([AB])");
        EXPECT_EQ(vehicles.count(std::stoi(id)), 1u);
        EXPECT_EQ(Joined(out), vehicles);
        EXPECT_EQ(Count(out, "Match: battle started"), 1);
        nickOf[folders[i]] = First(out, "RegisterPlayer " + id + " (\\S+)");
        EXPECT_FALSE(nickOf[folders[i]].empty());
    }
    EXPECT_EQ(Count(h.output, "Match: battle started"), 1);
    // The bots fight with real shots: at least one of their shots destroyed a vehicle.
    EXPECT_GE(LethalHits(h.output), 1) << h.output;
    // The one agreed start time. Each program reads the server clock through its own round trips, and
    // a proposal that seems beyond one countdown is pulled in, so their readings of it differ by
    // round-trip time: wall time, which the pace multiplies and a loaded machine stretches.
    const std::string start = First(h.output, "agreed start at server time (\\S+),");
    ASSERT_FALSE(start.empty()) << h.output;
    for (const ProgramRun& r : runs) {
        const std::string own = First(r.output, "agreed start at server time (\\S+),");
        ASSERT_FALSE(own.empty()) << r.output;
        EXPECT_NEAR(std::stod(own), std::stod(start), 0.5 * kPace * ProgramTimeStretch());
    }

    // The vehicles destroyed by shots, as their shooters' programs logged them (a lava pit kills
    // without a shot); a draw names the others, so it shows whether the bots or the players held out.
    std::set<int> destroyed;
    for (const std::string& out : {runs[0].output, runs[1].output, h.output}) AddDestroyed(out, destroyed);
    std::string notShot;
    for (int id : vehicles)
        if (!destroyed.count(id)) {
            notShot += " " + std::to_string(id);
            for (std::size_t i = 0; i < runs.size(); ++i)
                if (First(runs[i].output, "Lobby: match player ([0-9]+) side") == std::to_string(id))
                    notShot += " (" + folders[i] + ", side " + sideOf[folders[i]] + ")";
        }
    // One result for the room, a side eliminated, and every program's view of it as its side sees
    // it: the winners' players a victory, the others a defeat; the host, whose own vehicle is one of
    // its bots, one or the other. Then each player's own uploads.
    auto result = [&](const std::string& out) {
        EXPECT_EQ(Count(out, "GameOver: "), 1) << out;
        const std::string r = First(out, "GameOver: (\\w+)");
        EXPECT_TRUE(r == "Victory" || r == "Defeat") << r << "; not destroyed by a shot:" << notShot;
        return r;
    };
    std::set<std::string> winners;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(folders[i]);
        const std::string& side = sideOf[folders[i]];
        winners.insert(result(runs[i].output) == "Victory" ? side : (side == "A" ? "B" : "A"));
        EXPECT_NE(runs[i].output.find("Scene loaded: SceneGameResults"), std::string::npos);
    }
    EXPECT_EQ(winners.size(), 1u);
    {
        SCOPED_TRACE("host");
        result(h.output);
    }
    // For the record.
    std::printf("The match ended with side %s the winner, %zu of %zu vehicles destroyed by shots\n",
                winners.begin()->c_str(), destroyed.size(), vehicles.size());
    EXPECT_EQ(backend.Count("UploadGameResults.php"), 2);
    EXPECT_EQ(backend.Count("TankStatistic.php"), 2);
    // The players' rewards only: the bot host has no account to post coins for.
    EXPECT_EQ(backend.Count("SaveCoins.php"), 2);

    std::set<std::string> nicks;
    for (const RecordedRequest& upload : backend.Requests("UploadGameResults.php")) {
        const std::string nick = upload.Field("nick");
        nicks.insert(nick);
        std::size_t i = 0;
        while (i < runs.size() && nickOf[folders[i]] != nick) ++i;
        ASSERT_LT(i, runs.size()) << nick;
        SCOPED_TRACE(folders[i]);
        EXPECT_EQ(upload.Field("gr"), First(runs[i].output, "GameOver: (\\w+)"));
        EXPECT_EQ(upload.Field("rona"), room);
        const int reward = std::stoi(upload.Field("co"));
        const int total = std::stoi(upload.Field("tc"));
        EXPECT_GT(reward, 0);
        // The sign-in's upload holds the new account's coins before the match.
        std::string before;
        for (const RecordedRequest& signIn : backend.Requests("UploadUserData.php"))
            if (signIn.Field("nick") == nick && before.empty()) before = signIn.Field("coins");
        ASSERT_FALSE(before.empty());
        EXPECT_EQ(total, std::stoi(before) + reward);
        // No log holds the account's password.
        for (const RecordedRequest& created : backend.Requests("CreateAccount.php")) {
            if (created.Field("ni") != nick) continue;
            ASSERT_GE(created.Field("psw").size(), 6u);
            for (const std::string& out : {runs[0].output, runs[1].output, h.output})
                EXPECT_EQ(out.find(created.Field("psw")), std::string::npos);
        }
        std::vector<std::string> saved;
        for (const RecordedRequest& save : backend.Requests("SaveCoins.php"))
            if (save.Field("nick") == nick) saved.push_back(save.Field("coins"));
        EXPECT_EQ(saved, std::vector<std::string>{std::to_string(total)});
        const StoredProfile profile = ReadProfile(root / folders[i]);
        EXPECT_EQ(profile.coins, total);
        EXPECT_EQ(profile.xp, std::stoi(upload.Field("xp")));
    }
    EXPECT_EQ(nicks.size(), 2u);
    for (const std::string& out : {runs[0].output, runs[1].output, h.output}) {
        EXPECT_EQ(out.find("Segmentation"), std::string::npos);
        EXPECT_EQ(out.find("runtime error"), std::string::npos);
    }
}

// A player killed during the battle: the others play the match to its end and upload once each.
TEST_F(MainRoadProgramTest, APlayerKilledDuringTheBattleLeavesTheOthersToFinishAndUploadOnce) {
    StartAll();
    RunningProgram& doomed = *players[1];
    ASSERT_TRUE(WaitInRealTime([&] { return doomed.Output().find("Match: battle started") != std::string::npos || doomed.Ended(); },
                               MaxRealSeconds()))
        << doomed.Output();
    // Some seconds into the battle, as a phone that dies would.
    WaitInRealTime([] { return false; }, 3);
    const ProgramRun killed = doomed.Stop();
    ASSERT_TRUE(killed.stoppedByTest) << killed.output;
    EXPECT_EQ(killed.output.find("GameOver: "), std::string::npos);
    const bool uploaded = WaitInRealTime([&] { return Uploaded(1) || host->Ended() || players[0]->Ended(); }, MaxRealSeconds());
    WaitInRealTime([] { return false; }, 2);
    const ProgramRun survivor = players[0]->Stop();
    const ProgramRun h = host->Stop();
    ASSERT_TRUE(uploaded) << survivor.output << "\n----\n" << h.output;
    ASSERT_TRUE(survivor.stoppedByTest && h.stoppedByTest) << survivor.output << "\n----\n" << h.output;
    EXPECT_EQ(Count(survivor.output, "GameOver: "), 1);
    EXPECT_EQ(Count(survivor.output, "Send GameResult in Result Screen"), 1);
    const std::string id = First(survivor.output, "Lobby: match player ([0-9]+) side");
    const std::string nick = First(survivor.output, "RegisterPlayer " + id + " (\\S+)");
    ASSERT_EQ(backend.Count("UploadGameResults.php"), 1);
    EXPECT_EQ(backend.Requests("UploadGameResults.php")[0].Field("nick"), nick);
    EXPECT_EQ(backend.Requests("UploadGameResults.php")[0].Field("gr"), First(survivor.output, "GameOver: (\\w+)"));
    EXPECT_EQ(backend.Count("TankStatistic.php"), 1);
}

} // namespace
} // namespace zv::test
