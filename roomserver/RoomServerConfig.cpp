/*
 * Turns command-line arguments and configuration files into one set of server settings, and writes
 * the help text for them. Arguments and file lines are both cut into a keyword and a value and go
 * through the same routine, so an option is checked alike in either place. Settings apply in the
 * order they are read: a later port or host replaces an earlier one, while regions, accounts and
 * moderation signals add up. The first bad item ends the reading with false and a message in
 * error, and whatever was applied before it stays applied.
 */
#include "roomserver/RoomServerConfig.h"

#include <algorithm>
#include <charconv>
#include <fstream>

#include <sched.h>

#include "platform/realtime/RealtimeValue.h"

namespace zv::roomserver {

namespace {
// Carriage returns count as blanks, so a file with CRLF line ends reads the same as one without.
std::string Trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r\n");
    // A text of blanks only has no first character to keep, and substr would throw on npos.
    if (b == std::string::npos) return "";
    auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Takes a whole decimal number from low to high, both included. On failure out is left alone, so a
// refused option keeps the value it had.
bool ParseInt(const std::string& text, int low, int high, int& out) {
    int v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character it cannot use: "50x" parses as 50, and only the end
    // pointer shows the leftover. Empty text, a leading blank or plus sign, and a number too large
    // for int fail here too.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || v < low || v > high) return false;
    out = v;
    return true;
}

// The default of regions in the configuration and the help text spell out the same codes, so a new
// code has to be added in all three places.
const std::vector<std::string> kKnownRegions = {"eu", "asia", "au", "jp", "us", "in", "kr"};

// The numeric options, their ranges and help, in one table that the parser and --help share.
struct NumberOption {
    const char* name;
    // Each row sets either field or limit and leaves the other null; that tells the readers of the
    // table whether the number lives in the configuration itself or in its limits.
    int RoomServerConfig::*field;
    int RoomServerLimits::*limit;
    // Bounds for a value that is given, not for the default: workers starts at 0, yet "--workers
    // 0" is refused, so the automatic count comes only from leaving the option out.
    int low, high;
    const char* help;
    // What an option left out does, where that is no number of its own.
    const char* defaultText = nullptr;
};

// A new numeric option needs a member with a default and a row here; parsing and help then follow,
// with help listing rows in this order.
const NumberOption kNumbers[] = {
    {"timeout-ms", &RoomServerConfig::defaultTimeoutMs, nullptr, 500, 600000,
     "disconnect timeout until a client states its own"},
    {"check-timeout-ms", &RoomServerConfig::checkTimeoutMs, nullptr, 100, 60000,
     "how long the backend check may take before the client is refused"},
    {"max-peers", &RoomServerConfig::maxPeers, nullptr, 1, 4095, "connections the lobby holds at once"},
    {"max-room-peers", &RoomServerConfig::maxRoomPeers, nullptr, 0, 4095,
     "connections each room worker holds at once (0: as many as max-peers)"},
    {"workers", &RoomServerConfig::workers, nullptr, 1, 64,
     "room workers, each a thread with its own port", "one per free core, at most 8,\n"
     "                             each taking --rooms-per-worker rooms before the next takes any"},
    {"rooms-per-worker", &RoomServerConfig::roomsPerWorker, nullptr, 1, 4095,
     "rooms a worker takes before the next is used, without --workers"},
    {"socket-buffer-bytes", &RoomServerConfig::socketBufferBytes, nullptr, 64 * 1024, 1 << 28,
     "kernel send and receive buffer of the socket"},
    {"pace", &RoomServerConfig::pace, nullptr, 1, 100,
     "game seconds per real second of the server time, as the game clients' own pace"},
    {"nick-field", &RoomServerConfig::nickField, nullptr, 0, 64, "field of a packed player name that holds the nick"},
    {"max-message-bytes", nullptr, &RoomServerLimits::messageBytes, 1024,
     static_cast<int>(platform::WireLimits::MaxMessageBytes), "largest message a client may send"},
    {"max-name-bytes", nullptr, &RoomServerLimits::nameBytes, 16, 4096, "longest player name"},
    {"max-value-bytes", nullptr, &RoomServerLimits::valueBytes, 16, 1 << 20, "largest property value"},
    {"max-room-keys", nullptr, &RoomServerLimits::roomKeys, 1, 100000, "property keys of one room"},
    {"max-room-bytes", nullptr, &RoomServerLimits::roomBytes, 256, 1 << 24, "property bytes of one room"},
    {"max-member-keys", nullptr, &RoomServerLimits::memberKeys, 1, 100000,
     "property keys one member last wrote in a room"},
    {"max-member-bytes", nullptr, &RoomServerLimits::memberBytes, 256, 1 << 24,
     "property bytes one member last wrote in a room"},
    {"max-listed-bytes", nullptr, &RoomServerLimits::listedBytes, 64, 1 << 20,
     "lobby-listed keys and values of one room"},
    {"max-views-per-member", nullptr, &RoomServerLimits::viewsPerMember, 1, 100000,
     "cached instantiations of one member in a room"},
    {"max-cached-bytes-per-member", nullptr, &RoomServerLimits::cachedBytesPerMember, 256, 1 << 26,
     "cached instantiation bytes of one member in a room"},
    {"max-room-cached-bytes", nullptr, &RoomServerLimits::roomCachedBytes, 256, 1 << 28,
     "cached instantiation bytes of one room"},
    {"max-unwelcomed-per-address", nullptr, &RoomServerLimits::unwelcomedPerAddress, 1, 100000,
     "connections from one address not yet admitted"},
    {"max-unwelcomed-percent", nullptr, &RoomServerLimits::unwelcomedPercent, 1, 100,
     "connections not yet admitted, as a percentage of the peer table"},
    {"hello-timeout-ms", nullptr, &RoomServerLimits::helloTimeoutMs, 100, 600000,
     "time from connect to hello before the connection is closed"},
};

bool IsLoopbackUrl(const std::string& url) {
    std::string rest = url.substr(url.find("://") + 3);
    std::string host = rest.substr(0, rest.find_first_of("/?#"));
    // User information before the last '@' is not the host. The path is already cut off, so an '@'
    // in it does not matter here.
    if (auto at = host.rfind('@'); at != std::string::npos) host = host.substr(at + 1);
    // Tested before the cut at the colon, which would leave only "[" of this address.
    if (host.rfind("[::1]", 0) == 0) return true;
    host = host.substr(0, host.find(':'));
    return host == "localhost" || host.rfind("127.", 0) == 0;
}

// Splits "user1=NICK,crc1=X" into two pairs, kept in order. The caller passes a fresh entry and
// drops it on failure, so a half-read account is never stored.
bool ParseAccount(const std::string& keyword, const std::string& value, ModeratorEntry& entry, std::string& error) {
    std::size_t start = 0;
    // With <= an empty value or a trailing comma still gets one more turn, in which the empty pair
    // is refused. An accepted entry therefore holds at least one pair.
    while (start <= value.size()) {
        std::size_t comma = value.find(',', start);
        std::string pair = Trim(value.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        std::size_t eq = pair.find('=');
        if (eq == std::string::npos || eq == 0) return error = "bad " + keyword + " entry (KEY=VALUE expected)", false;
        // The first '=' divides the pair, so a value may contain more of them: "crc1=ab==" gives
        // "crc1" and "ab==".
        entry.values.emplace_back(pair.substr(0, eq), pair.substr(eq + 1));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return true;
}
} // namespace

// Each failing return uses the comma operator: it fills error, then yields false. Checks come
// before the assignment, so a refused value changes no setting.
bool RoomServerConfig::ApplyLine(const std::string& keyword, const std::string& value, std::string& error) {
    if (keyword == "port") {
        if (!ParseInt(value, 0, 65535, port)) return error = "bad port: " + value, false;
    } else if (keyword == "host") {
        if (value.empty()) return error = "empty host", false;
        host = value;
    } else if (keyword == "region") {
        bool known = false;
        for (auto& r : kKnownRegions) known |= r == value;
        if (!known) return error = "unknown region: " + value, false;
        // The flag lives in the object, so the defaults are dropped once across arguments and
        // files together: "eu" on the command line and "us" in a file give both.
        if (!regionsGiven_) regions.clear();
        regionsGiven_ = true;
        // Naming a region twice is accepted and keeps one copy.
        for (auto& r : regions)
            if (r == value) return true;
        regions.push_back(value);
    } else if (keyword == "moderator" || keyword == "service-account") {
        ModeratorEntry entry;
        if (!ParseAccount(keyword, value, entry, error)) return false;
        (keyword == "moderator" ? moderators : serviceAccounts).push_back(std::move(entry));
    } else if (keyword == "moderation-signal") {
        if (value.empty()) return error = "empty moderation signal", false;
        // Adds to the built-in signal instead of replacing it, unlike the first region.
        moderationSignals.push_back(value);
    } else if (keyword == "check-url") {
        bool https = value.rfind("https://", 0) == 0;
        bool http = value.rfind("http://", 0) == 0;
        // The check carries account ciphers: plain HTTP only where it never leaves the machine.
        if (!https && !(http && IsLoopbackUrl(value)))
            return error = "check address must be https:// (http:// only on a loopback address)", false;
        checkUrl = value;
    } else if (keyword == "name-separator") {
        if (value.empty()) return error = "empty name separator", false;
        nameSeparator = value;
    } else if (keyword == "port-file") {
        portFile = value;
    } else {
        for (auto& n : kNumbers) {
            if (keyword != n.name) continue;
            // Binds to the member the row points at: "pace" reaches this->pace, "max-room-keys"
            // reaches limits.roomKeys.
            int& target = n.field ? this->*n.field : limits.*n.limit;
            if (!ParseInt(value, n.low, n.high, target)) return error = "bad " + keyword + ": " + value, false;
            return true;
        }
        return error = "unknown option: " + keyword, false;
    }
    return true;
}

// A file is read at the place where --config stands: "--port 6000 --config f" lets a port in f
// win, and the reverse order lets the argument win.
bool RoomServerConfig::ParseArguments(const std::vector<std::string>& args, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Only notes the wish and reads on, so a bad argument after it still fails. It must
        // precede the "--" test, which would refuse "-h".
        if (a == "--help" || a == "-h") {
            wantsHelp = true;
            continue;
        }
        if (a.rfind("--", 0) != 0) return error = "unexpected argument: " + a, false;
        std::string keyword = a.substr(2), value;
        // Accepts "--port=5055" as well as "--port 5055". The cut is at the first '=', so
        // "--moderator=user1=NICK" keeps "user1=NICK" as its value.
        if (auto eq = keyword.find('='); eq != std::string::npos) {
            value = keyword.substr(eq + 1);
            keyword = keyword.substr(0, eq);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            return error = "missing value for " + a, false;
        }
        // Handled here and not in ApplyLine, so a "config" line inside a file is an unknown option
        // and files cannot include each other.
        if (keyword == "config") {
            if (!LoadFile(value, error)) return false;
        } else if (!ApplyLine(keyword, value, error)) {
            return false;
        }
    }
    return true;
}

bool RoomServerConfig::LoadFile(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) return error = "cannot read configuration file " + path, false;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number in an error matches the line in the
        // file.
        ++number;
        // Cuts at a '#' anywhere in the line, so a value containing one can only be given on the
        // command line. Trimming afterwards removes the blanks left before the comment.
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        line = Trim(line);
        if (line.empty()) continue;
        auto space = line.find_first_of(" \t");
        std::string keyword = line.substr(0, space);
        // A keyword alone gets an empty value, and ApplyLine decides whether that is allowed.
        std::string value = space == std::string::npos ? "" : Trim(line.substr(space));
        if (!ApplyLine(keyword, value, error)) {
            error = path + ":" + std::to_string(number) + ": " + error;
            return false;
        }
    }
    return true;
}

int RoomServerConfig::DefaultWorkerCount() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // Counts the cores in the calling thread's affinity mask, not those of the machine. If the
    // mask cannot be read, 2 is assumed, which gives one worker.
    int cores = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 2;
    return std::clamp(cores - 1, 1, 8);
}

std::string RoomServerConfig::HelpText() {
    std::string text =
        "Usage: zelvantor-roomserver [options]\n"
        "The local real-time room service: rooms, properties, remote calls and state streams over ENet.\n"
        "  --host ADDRESS             address to listen on (default 127.0.0.1)\n"
        "  --port N                   UDP port; 0 picks a free one (default 5055)\n"
        "  --region CODE              serve this region (eu, asia, au, jp, us, in, kr); repeatable,\n"
        "                             all regions when none is given\n"
        "  --moderator K=V[,K=V...]   mark members whose custom authentication values hold all\n"
        "                             these pairs, e.g. user1=NICK,crc1=ENCIPHERED; repeatable\n"
        "  --moderation-signal NAME   a remote call only marked moderators may send; repeatable\n"
        "                             (SendNewVulgarWord is always one)\n"
        "  --check-url URL            post each client's custom authentication values here at hello\n"
        "                             and admit it only on the reply \"OK NICK\", under that nick;\n"
        "                             https://, or http:// on a loopback address. Without it player\n"
        "                             names are unverified\n"
        "  --service-account K=V[,K=V...]  admit clients with these authentication values without\n"
        "                             the check (the bot host); repeatable\n"
        "  --name-separator TEXT      field separator of packed player names (default .%$%.)\n"
        "  --port-file PATH           write the bound port to PATH once listening\n"
        "  --config PATH              read options from a file, one per line without the dashes:\n"
        "                             'region eu', 'moderator user1=NICK,crc1=X', 'port 5055', '# comment'\n"
        "  --help                     show this text\n";
    // A fresh object, so help shows the built-in defaults even after other options were applied.
    const RoomServerConfig defaults;
    for (auto& n : kNumbers) {
        std::string option = std::string("  --") + n.name + " N";
        // Pads to column 29, where the descriptions above begin. A longer option still gets one
        // blank: "  --max-cached-bytes-per-member N" has 33 characters and becomes 34.
        option.resize(std::max<std::size_t>(option.size() + 1, 29), ' ');
        int value = n.field ? defaults.*n.field : defaults.limits.*n.limit;
        // Without its own text, workers would be shown with a default of 0, a value the option
        // refuses.
        std::string fallback = n.defaultText ? n.defaultText : std::to_string(value);
        text += option + n.help + " (default " + fallback + ")\n";
    }
    text += "A message past a limit is refused with an error code to its sender and changes nothing.\n"
            "Prints \"Listening on HOST:PORT\" once ready; SIGINT or SIGTERM shuts it down cleanly.\n";
    return text;
}

} // namespace zv::roomserver
