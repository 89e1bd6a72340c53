#pragma once

#include <string>
#include <utility>
#include <vector>

namespace zv::roomserver {

// An account recognised by custom authentication values only: every listed pair must match what
// the member presented. Player names are self-asserted and never enough.
struct ModeratorEntry {
    std::vector<std::pair<std::string, std::string>> values;
};

// Bounds on everything one member controls. Past any of them its message is refused with an error
// code and changes nothing, so no other member or room notices what one member does.
struct RoomServerLimits {
    // One message; ENet's reassembly and per-peer waiting data stop at the same size, so nothing
    // larger is ever allocated for a peer.
    int messageBytes = 256 * 1024;
    int nameBytes = 256;
    // One property value in wire form.
    int valueBytes = 16 * 1024;
    // A room's property table, and the share of it one member last wrote.
    int roomKeys = 1000;
    int roomBytes = 128 * 1024;
    int memberKeys = 250;
    int memberBytes = 64 * 1024;
    // The lobby-listed keys and their values of one room.
    int listedBytes = 4 * 1024;
    // Instantiations one member keeps in a room's cache, and all of a room's.
    int viewsPerMember = 500;
    int cachedBytesPerMember = 256 * 1024;
    int roomCachedBytes = 2 * 1024 * 1024;
    // Connections from one address that have not been admitted yet.
    int unwelcomedPerAddress = 16;
    // All connections not admitted yet, as a percentage of the peer table: many addresses together
    // may hold no more, and past it (or near a full table) the oldest of them gives way.
    int unwelcomedPercent = 25;
    // From connect to hello.
    int helloTimeoutMs = 5000;
};

struct RoomServerConfig {
    std::string host = "127.0.0.1";
    // 0 binds a free port (the server reports the one it got).
    int port = 5055;
    // Region codes this server serves; all of them by default.
    std::vector<std::string> regions = {"eu", "asia", "au", "jp", "us", "in", "kr"};
    std::vector<ModeratorEntry> moderators;
    // Remote calls only a marked moderator may send.
    std::vector<std::string> moderationSignals = {"SendNewVulgarWord"};
    // Used until a client states its own disconnect timeout.
    int defaultTimeoutMs = 10000;
    // Slots of the lobby's peer table, admitted or not (ENet addresses at most 4095). Every client
    // holds a lobby connection, so this bounds the clients of the whole server.
    int maxPeers = 4000;
    // Slots of each worker's peer table; 0 gives each worker as many as the lobby. A worker holds
    // only its own rooms' members, and ENet walks every slot of its table on each service, so a
    // table sized for all clients costs each worker again for slots it never fills.
    int maxRoomPeers = 0;
    // Room workers, each a thread with its own socket owning the rooms created on it, bound to a
    // core of its own when the server was started on exactly as many cores. With a fixed port P the workers listen on P+1..P+N; with port 0 on free ones. A set count spreads
    // the rooms over all of them; 0 starts DefaultWorkerCount() and fills one after another, each
    // with roomsPerWorker rooms before the next takes any: spreading few rooms over many threads
    // costs each message more, as every thread then wakes for less work.
    int workers = 0;
    int roomsPerWorker = 50;
    int WorkerCount() const { return workers > 0 ? workers : DefaultWorkerCount(); }
    // Kernel send and receive buffers of the socket; a join storm arrives faster than one tick.
    int socketBufferBytes = 4 * 1024 * 1024;
    // Game seconds per real second of the server time the clients read (their own clocks run at
    // the same pace); timeouts stay in real time.
    int pace = 1;
    // How often lobby members receive the room list at most.
    int roomListIntervalMs = 200;
    // Written after binding with the port actually bound, when not empty.
    std::string portFile;
    RoomServerLimits limits;

    // Where the backend confirms accounts; empty leaves player names self-asserted. HTTPS, or HTTP
    // on a loopback address.
    std::string checkUrl;
    int checkTimeoutMs = 5000;
    // Admitted without the check (the bot host, which never signs in).
    std::vector<ModeratorEntry> serviceAccounts;
    // A verified client's name is its nick, or a name whose field number nickField (between these
    // separators) is the nick, optionally followed by a clan tag in brackets.
    std::string nameSeparator = ".%$%.";
    int nickField = 1;

    // Command-line options (argv[0] excluded). False with a message on bad input; "--help" sets wantsHelp.
    bool ParseArguments(const std::vector<std::string>& args, std::string& error);
    // Lines "region CODE", "moderator KEY=VALUE[,KEY=VALUE...]", "moderation-signal NAME", "port N",
    // "host ADDRESS" and every other option without its dashes; "#" starts a comment. The first
    // "region" line replaces the default list.
    bool LoadFile(const std::string& path, std::string& error);
    bool wantsHelp = false;

    static std::string HelpText();
    // The cores this process may run on, less one for the lobby, at least 1 and at most 8.
    static int DefaultWorkerCount();

private:
    bool ApplyLine(const std::string& keyword, const std::string& value, std::string& error);
    bool regionsGiven_ = false;
};

} // namespace zv::roomserver
