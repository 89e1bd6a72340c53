#pragma once

#include <string>
#include <utility>
#include <vector>

namespace zv::roomserver {

// A moderator is recognised by custom authentication values only: every listed pair must match
// what the member presented. Player names are self-asserted and never enough.
struct ModeratorEntry {
    std::vector<std::pair<std::string, std::string>> values;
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
    int maxPeers = 4000;
    // How often lobby members receive the room list at most.
    int roomListIntervalMs = 200;
    // Written after binding with the port actually bound, when not empty.
    std::string portFile;

    // Command-line options (argv[0] excluded). False with a message on bad input; "--help" sets wantsHelp.
    bool ParseArguments(const std::vector<std::string>& args, std::string& error);
    // Lines "region CODE", "moderator KEY=VALUE[,KEY=VALUE...]", "moderation-signal NAME", "port N",
    // "host ADDRESS"; "#" starts a comment. The first "region" line replaces the default list.
    bool LoadFile(const std::string& path, std::string& error);
    bool wantsHelp = false;

    static std::string HelpText();

private:
    bool ApplyLine(const std::string& keyword, const std::string& value, std::string& error);
    bool regionsGiven_ = false;
};

} // namespace zv::roomserver
