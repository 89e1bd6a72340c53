#include "roomserver/RoomServerConfig.h"

#include <charconv>
#include <fstream>

namespace zv::roomserver {

namespace {
std::string Trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

bool ParseInt(const std::string& text, int low, int high, int& out) {
    int v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || v < low || v > high) return false;
    out = v;
    return true;
}

const std::vector<std::string> kKnownRegions = {"eu", "asia", "au", "jp", "us", "in", "kr"};
} // namespace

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
        if (!regionsGiven_) regions.clear();
        regionsGiven_ = true;
        for (auto& r : regions)
            if (r == value) return true;
        regions.push_back(value);
    } else if (keyword == "moderator") {
        ModeratorEntry entry;
        std::size_t start = 0;
        while (start <= value.size()) {
            std::size_t comma = value.find(',', start);
            std::string pair = Trim(value.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            std::size_t eq = pair.find('=');
            if (eq == std::string::npos || eq == 0) return error = "bad moderator entry (KEY=VALUE expected)", false;
            entry.values.emplace_back(pair.substr(0, eq), pair.substr(eq + 1));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        moderators.push_back(std::move(entry));
    } else if (keyword == "moderation-signal") {
        if (value.empty()) return error = "empty moderation signal", false;
        moderationSignals.push_back(value);
    } else if (keyword == "timeout-ms") {
        if (!ParseInt(value, 500, 600000, defaultTimeoutMs)) return error = "bad timeout: " + value, false;
    } else if (keyword == "port-file") {
        portFile = value;
    } else {
        return error = "unknown option: " + keyword, false;
    }
    return true;
}

bool RoomServerConfig::ParseArguments(const std::vector<std::string>& args, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            wantsHelp = true;
            continue;
        }
        if (a.rfind("--", 0) != 0) return error = "unexpected argument: " + a, false;
        std::string keyword = a.substr(2), value;
        if (auto eq = keyword.find('='); eq != std::string::npos) {
            value = keyword.substr(eq + 1);
            keyword = keyword.substr(0, eq);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            return error = "missing value for " + a, false;
        }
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
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        line = Trim(line);
        if (line.empty()) continue;
        auto space = line.find_first_of(" \t");
        std::string keyword = line.substr(0, space);
        std::string value = space == std::string::npos ? "" : Trim(line.substr(space));
        if (!ApplyLine(keyword, value, error)) {
            error = path + ":" + std::to_string(number) + ": " + error;
            return false;
        }
    }
    return true;
}

std::string RoomServerConfig::HelpText() {
    return "Usage: zelvantor-roomserver [options]\n"
           "The local real-time room service: rooms, properties, remote calls and state streams over ENet.\n"
           "  --host ADDRESS             address to listen on (default 127.0.0.1)\n"
           "  --port N                   UDP port; 0 picks a free one (default 5055)\n"
           "  --region CODE              serve this region (eu, asia, au, jp, us, in, kr); repeatable,\n"
           "                             all regions when none is given\n"
           "  --moderator K=V[,K=V...]   mark members whose custom authentication values hold all\n"
           "                             these pairs, e.g. user1=NICK,crc1=ENCIPHERED; repeatable\n"
           "  --moderation-signal NAME   a remote call only marked moderators may send; repeatable\n"
           "                             (SendNewVulgarWord is always one)\n"
           "  --timeout-ms N             disconnect timeout until a client states its own (default 10000)\n"
           "  --port-file PATH           write the bound port to PATH once listening\n"
           "  --config PATH              read options from a file, one per line: 'region eu',\n"
           "                             'moderator user1=NICK,crc1=X', 'port 5055', '# comment'\n"
           "  --help                     show this text\n"
           "Prints \"Listening on HOST:PORT\" once ready; SIGINT or SIGTERM shuts it down cleanly.\n";
}

} // namespace zv::roomserver
