// A 12-vehicle match on the local room server: one player program and a bot host program (its own
// vehicle and 11 bots) in one room, at real time. Over a fixed span of the battle it reports the
// server's relayed messages per second, the state items per vehicle per second and their mean size,
// the state items the server took in against those it sent on and those the clients received,
// and each program's CPU time per second and game seconds per wall second. The baselines
// come from the other benches of this build, run as children in the same run: the same 12 vehicles
// on the same map fighting offline in one process (BotHostBench, given the map and the kinds of
// vehicle the bot host's room drew), and the room service's load generator for one 12-member room
// at the measured state rate (RoomServiceBench).
//
//   OnlineMatchBench [--seconds S] [--warmup S]   (default: --seconds 30 --warmup 10)

#include <dirent.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "BackendFixture.h"
#include "ProgramRunner.h"
#include "RoomServerFixture.h"

namespace {

using namespace zv::test;

struct ProgramCpu {
    double seconds = 0;
    bool botHost = false;
};

// CPU seconds (user and system) of every child zelvantor program of this process, by pid.
double OwnCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::map<int, ProgramCpu> ChildCpuSeconds() {
    std::map<int, ProgramCpu> out;
    const long ticks = sysconf(_SC_CLK_TCK);
    DIR* proc = opendir("/proc");
    if (!proc) return out;
    while (dirent* e = readdir(proc)) {
        const int pid = std::atoi(e->d_name);
        if (pid <= 0) continue;
        std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        if (!std::getline(in, line)) continue;
        const std::size_t open = line.find('('), close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        if (line.substr(open + 1, close - open - 1) != "zelvantor") continue;
        std::istringstream rest(line.substr(close + 2));
        std::string state;
        long ppid = 0;
        rest >> state >> ppid;
        // The runner starts each program through a shell or directly; either way its parent chain
        // ends here.
        if (ppid != getpid()) {
            std::ifstream parent("/proc/" + std::to_string(ppid) + "/stat");
            std::string pl;
            if (!std::getline(parent, pl)) continue;
            std::istringstream pr(pl.substr(pl.rfind(')') + 2));
            long grand = 0;
            pr >> state >> grand;
            if (grand != getpid()) continue;
        }
        std::string skip;
        for (int i = 0; i < 9; ++i) rest >> skip;
        unsigned long long utime = 0, stime = 0;
        rest >> utime >> stime;
        std::ifstream cmdline("/proc/" + std::to_string(pid) + "/cmdline");
        const std::string args((std::istreambuf_iterator<char>(cmdline)), std::istreambuf_iterator<char>());
        out[pid] = {static_cast<double>(utime + stime) / static_cast<double>(ticks),
                    args.find(std::string("--bot-host") + '\0') != std::string::npos};
    }
    closedir(proc);
    return out;
}

std::string Capture(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        std::size_t n = 0;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        pclose(p);
    }
    return out;
}

std::string LineWith(const std::string& text, const std::string& needle) {
    std::size_t at = text.find(needle);
    if (at == std::string::npos) return "(missing)";
    const std::size_t end = text.find('\n', at);
    const std::size_t begin = text.rfind('\n', at);
    at = begin == std::string::npos ? 0 : begin + 1;
    while (at < text.size() && text[at] == ' ') ++at;
    return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// The map and the 12 kinds of vehicle of the bot host's room, from what it logs: the game line, the
// bots it put in the room and the starting list. The kinds go in the order BotHostBench takes them:
// the host's own, its bots, the player's.
bool RoomOfBotHost(const std::string& log, int ownKind, std::string& map, std::string& lineup) {
    const std::string game = LineWith(log, "LobbyAI: game # ");
    const std::size_t on = game.find(" on "), with = game.find(" with ");
    if (on == std::string::npos || with == std::string::npos || with < on) return false;
    map = game.substr(on + 4, with - on - 4);
    // The name goes on a command line.
    if (map.empty() || !std::all_of(map.begin(), map.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }))
        return false;
    // A player record reads "<id>.%$%.<nick>.%$%.<vehicle>.%$%.<x>.%$%.<y>".
    const std::string sep = ".%$%.";
    auto kindOf = [&](const std::string& record) {
        std::size_t at = 0;
        for (int i = 0; i < 2 && at != std::string::npos; ++i)
            if ((at = record.find(sep, at)) != std::string::npos) at += sep.size();
        return at == std::string::npos ? 0 : std::atoi(record.c_str() + at);
    };
    std::vector<int> bots, listed;
    std::istringstream lines(log);
    std::string line;
    // The host logs its starting list more than once; the first one is taken.
    bool inList = false;
    while (std::getline(lines, line)) {
        if (line.find("SetRoomAiPlayer ") != std::string::npos) {
            bots.push_back(kindOf(line.substr(line.find(" = ") + 3)));
        } else if (listed.empty() && line.find("] -----------------") != std::string::npos) {
            inList = true;
            listed.push_back(kindOf(line.substr(line.find("-----------------") + 17)));
        } else if (inList && line.find(sep) != std::string::npos && line[0] != '[') {
            listed.push_back(kindOf(line));
        } else {
            inList = false;
        }
    }
    if (bots.size() != 10 || listed.size() != 12) return false;
    // What the list holds beyond the bots is the host's own kind and the player's.
    for (int kind : bots)
        if (auto it = std::find(listed.begin(), listed.end(), kind); it != listed.end()) listed.erase(it);
    if (auto it = std::find(listed.begin(), listed.end(), ownKind); it != listed.end()) listed.erase(it);
    if (listed.size() != 1) return false;
    lineup = std::to_string(ownKind);
    for (int kind : bots) lineup += "," + std::to_string(kind);
    lineup += "," + std::to_string(listed[0]);
    return true;
}

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// What a program's --stats file holds at one moment.
struct RunFigures {
    double gameSeconds = 0, wallSeconds = 0;
    unsigned long long sent = 0, received = 0;
    bool read = false;
};

RunFigures ReadFigures(const std::filesystem::path& file) {
    RunFigures f;
    std::ifstream in(file);
    std::string k1, k2, k3, k4;
    f.read = static_cast<bool>(in >> k1 >> f.gameSeconds >> k2 >> f.wallSeconds >> k3 >> f.sent >> k4 >> f.received) &&
             k1 == "game-seconds" && k4 == "state-items-received";
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 30, warmup = 10;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seconds" && i + 1 < argc && (seconds = std::atof(argv[i + 1])) > 0) {
            ++i;
        } else if (arg == "--warmup" && i + 1 < argc && (warmup = std::atof(argv[i + 1])) >= 0) {
            ++i;
        } else {
            std::fprintf(stderr, "usage: OnlineMatchBench [--seconds S] [--warmup S]\n");
            return 1;
        }
    }
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("zelvantor-onlinebench-" + std::to_string(getpid()));
    std::filesystem::remove_all(root);

    BackendFixture backend;
    backend.ScriptNewPlayerSignIn();
    for (const char* endpoint : {"UploadGameResults.php", "TankStatistic.php", "SaveCoins.php"})
        backend.Script(endpoint, FixtureReply::Ok("OK"));
    RoomServerFixture rooms;
    if (!rooms.StartInProcess()) {
        std::fprintf(stderr, "the room server did not start\n");
        return 1;
    }
    // Long enough that the match neither ends in a draw nor stops its programs during the span.
    const std::string common = " --set match-seconds=3600 --backend " + backend.BaseUrl() + " --roomserver " +
                               rooms.Address() + " --seconds 3600 --data ";
    std::filesystem::create_directories(root);
    // The programs replace their figures file six times a game second; on a disk file system each
    // replacement costs the program a journal write that no match makes, so the files go to memory
    // where the system has one.
    std::error_code shmError;
    const std::filesystem::path statsDir =
        std::filesystem::is_directory("/dev/shm", shmError) ? std::filesystem::path("/dev/shm") / root.filename() : root;
    std::filesystem::create_directories(statsDir, shmError);
    // Whatever way the run ends, the folders go with it.
    struct RemovedAtEnd {
        std::filesystem::path path;
        ~RemovedAtEnd() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } removeRoot{root}, removeStats{statsDir};
    const std::filesystem::path playerStats = statsDir / "player.stats", hostStats = statsDir / "host.stats";
    RunningProgram player("--play --stats " + playerStats.string() + common + (root / "player").string());
    if (!WaitInRealTime([&] { return player.Output().find("Lobby: joined room") != std::string::npos || player.Ended(); }, 60) ||
        player.Ended()) {
        std::fprintf(stderr, "the player found no room:\n%s\n", player.Output().c_str());
        return 1;
    }
    constexpr int kHostKind = 10101;
    RunningProgram host("--bot-host --vehicle " + std::to_string(kHostKind) + " --stats " + hostStats.string() + common + (root / "host").string());
    if (!WaitInRealTime([&] { return host.Output().find("Match: battle started") != std::string::npos || host.Ended(); }, 180) ||
        host.Ended()) {
        std::fprintf(stderr, "the battle did not start:\n%s\n", host.Output().c_str());
        return 1;
    }
    Sleep(warmup);
    // The bots may eliminate a side before the span is over; what follows (results, a new lobby and
    // map) is no battle, so the span stops at the last whole second before the host's match ended.
    auto battleOver = [&] { return host.Output().find("GameOver: ") != std::string::npos; };
    if (battleOver()) {
        std::fprintf(stderr, "the battle ended within the warm-up; run again or shorten --warmup\n");
        return 1;
    }
    struct Snapshot {
        zv::roomserver::RoomServerStats server;
        std::map<int, ProgramCpu> cpu;
        // This process's CPU seconds: the room server runs in it.
        double serverCpu = 0;
        RunFigures player, host;
        std::chrono::steady_clock::time_point wall;
    };
    auto snap = [&] {
        return Snapshot{rooms.Server()->Stats(), ChildCpuSeconds(), OwnCpuSeconds(), ReadFigures(playerStats),
                        ReadFigures(hostStats), std::chrono::steady_clock::now()};
    };
    const Snapshot first = snap();
    Snapshot last = first;
    bool cutShort = false;
    while (std::chrono::duration<double>(last.wall - first.wall).count() < seconds) {
        Sleep(std::min(1.0, seconds - std::chrono::duration<double>(last.wall - first.wall).count()));
        if (battleOver() || player.Ended() || host.Ended()) {
            cutShort = true;
            break;
        }
        last = snap();
    }
    const auto& s0 = first.server;
    const auto& s1 = last.server;
    const auto& cpu0 = first.cpu;
    const auto& cpu1 = last.cpu;
    const RunFigures p0 = first.player, h0 = first.host, p1 = last.player, h1 = last.host;
    const double wall = std::chrono::duration<double>(last.wall - first.wall).count();
    if (wall < 5) {
        std::fprintf(stderr, "the battle ended %.1f s into the span: too short to measure; run again\n", wall);
        return 1;
    }
    const bool running = !player.Ended() && !host.Ended() && (!cutShort || battleOver());
    const ProgramRun p = player.Stop();
    const ProgramRun h = host.Stop();

    if (!running) {
        std::fprintf(stderr, "a program ended during the span:\n%s\n----\n%s\n", p.output.c_str(), h.output.c_str());
        return 1;
    }

    const double relayed = static_cast<double>(s1.relayedMessages - s0.relayedMessages);
    const double items = static_cast<double>(s1.stateItems - s0.stateItems);
    const double bytes = static_cast<double>(s1.stateBytes - s0.stateBytes);
    const double deliveries = static_cast<double>(s1.stateDeliveries - s0.stateDeliveries);
    constexpr int kVehicles = 12;
    const double itemRate = items / wall / kVehicles;
    std::printf("12-vehicle match, one player program and a bot host, %.1f s of battle after %.0f s%s\n", wall, warmup,
                cutShort ? " (a side was eliminated: the span ends there)" : "");
    std::printf("  relayed messages/s      %.0f (server counters; state deliveries %.0f/s)\n", relayed / wall,
                deliveries / wall);
    std::printf("  state items             %.2f per vehicle per second, mean %.1f bytes\n", itemRate,
                items > 0 ? bytes / items : 0.0);
    // Each item goes to every other member: the player and the host, one receiver each.
    std::printf("  state items in x 1 receiver %.0f, sent on by the server %.0f\n", items, deliveries);
    if (p0.read && p1.read && h0.read && h1.read) {
        const double sent = static_cast<double>((p1.sent - p0.sent) + (h1.sent - h0.sent));
        const double received = static_cast<double>((p1.received - p0.received) + (h1.received - h0.received));
        // The files are a sixth of a game second old at most, the same at both ends of the span.
        std::printf("  clients: state items sent x 1 receiver %.0f, received %.0f (%.2f%%), relayed by the server %.0f\n", sent,
                    received, sent > 0 ? 100 * received / sent : 0.0, deliveries);
        for (const auto& [name, a, b] : {std::tuple{"player", p0, p1}, std::tuple{"bot host", h0, h1}})
            std::printf("  %-8s               %.3f game seconds per wall second\n", name,
                        b.wallSeconds > a.wallSeconds ? (b.gameSeconds - a.gameSeconds) / (b.wallSeconds - a.wallSeconds) : 0.0);
    } else {
        std::printf("  clients: (no stats files read)\n");
    }
    double hostCpu = -1;
    for (const auto& [pid, c1] : cpu1) {
        const auto it = cpu0.find(pid);
        if (it == cpu0.end()) continue;
        const double cores = (c1.seconds - it->second.seconds) / wall;
        std::printf("  %-8s (pid %-6d)   %.3f CPU seconds per second\n", c1.botHost ? "bot host" : "player", pid, cores);
        if (c1.botHost) hostCpu = cores;
    }
    // The backend fixture and this loop share the process with the server; both idle during the span.
    const double serverCores = (last.serverCpu - first.serverCpu) / wall;
    std::printf("  room server              %.3f CPU seconds per second (this process): %.2fx the bot host's "
                "(goal <= 0.3: %s)\n",
                serverCores, hostCpu > 0 ? serverCores / hostCpu : 0.0,
                hostCpu > 0 && serverCores <= 0.3 * hostCpu ? "met" : "NOT met");

    std::string map, lineup;
    const bool sameRoom = RoomOfBotHost(h.output, kHostKind, map, lineup);
    if (!sameRoom) std::printf("  (the bot host's map and vehicles were not found in its log: the baseline takes its defaults)\n");
    const std::string dir = ZV_BINARY_DIR;
    // The baseline twice: at real time, as the bot host runs its frames, which is the like-for-like
    // figure; and back to back, where the same frames cost less CPU time because the process never
    // sleeps between them (its caches stay warm).
    std::printf("baseline, the same 12 vehicles offline in one process (BotHostBench):\n");
    for (const bool paced : {true, false}) {
        const std::string offline =
            Capture(dir + "/BotHostBench --no-queries --seconds " + std::to_string(static_cast<int>(wall + 0.5)) +
                    (sameRoom ? " --map " + map + " --lineup " + lineup : std::string()) + (paced ? " --paced" : "") + " 2>&1");
        if (paced) std::printf("  %s\n", LineWith(offline, " vehicles (").c_str());
        const std::string row = LineWith(offline, "bot host with");
        std::printf("  %s: %s\n", paced ? "at real time " : "back to back ", row.c_str());
        double offlineMsPerFrame = 0;
        if (const std::size_t colon = row.find(':'); colon != std::string::npos) offlineMsPerFrame = std::atof(row.c_str() + colon + 1);
        if (offlineMsPerFrame > 0 && hostCpu > 0) {
            // 60 frames a game second offline; the online programs run at real time, a game second each.
            const double offlinePerGameSecond = offlineMsPerFrame * 60 / 1000;
            std::printf("  bot host online %.3f CPU s per game second, offline %s %.3f: %.2fx%s\n", hostCpu,
                        paced ? "at real time" : "back to back", offlinePerGameSecond, hostCpu / offlinePerGameSecond,
                        paced ? (hostCpu <= 2 * offlinePerGameSecond ? " (goal <= 2: met)" : " (goal <= 2: NOT met)") : "");
        }
    }
    char rate[32];
    std::snprintf(rate, sizeof rate, "%.1f", itemRate > 0 ? itemRate : 10.0);
    const std::string generator = Capture(dir + "/RoomServiceBench --rooms 1 --members 12 --only server --state-rate " + rate +
                                          " --seconds " + std::to_string(static_cast<int>(seconds)) + " 2>&1");
    std::printf("the room service's load generator, one 12-member room at %s states/s each (RoomServiceBench):\n  %s\n  %s\n",
                rate, LineWith(generator, "relayed messages/s").c_str(), LineWith(generator, "server CPU").c_str());
    return 0;
}
