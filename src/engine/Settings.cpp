/*
 * Keeps a fixed table of named text settings and, over it, a map of values set at run time; a read
 * returns the map's value if there is one and the table's default otherwise. Values are held as
 * text and parsed on each typed read, but the two screen dimensions are also kept as integers,
 * which Set and the resets bring up to date. Set stores a value only when Refusal returns an empty
 * text. A reset replaces the whole state, which drops the stored values and parses the screen
 * defaults again.
 */
#include "engine/Settings.h"

#include <charconv>
#include <cstdlib>
#include <map>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/presentation/RectTransform.h"

// The build puts the shipped data files here; a build without it reads them under the working folder.
#ifndef ZV_RESOURCE_DIR
#define ZV_RESOURCE_DIR "."
#endif

namespace zv::engine {

namespace {
// A row without a fourth field takes any text. Ranges are checked only when a value is set, so a
// default has to be kept inside its own range by hand. Names must be unique, because Find stops at
// the first match, and the help text lists the rows in this order.
const std::vector<SettingDefinition> kTable = {
    {"data-folder", "zelvantor-data", "folder that holds the preferences file"},
    {"resource-folder", ZV_RESOURCE_DIR, "folder the game's data files (the chat's word lists) are read under"},
    {"backend-url", "https://backend.zelvantor.invalid/", "base address of the game's HTTP backend"},
    {"download-url", "https://download.zelvantor.invalid/", "base address of the install-package download site"},
    {"social-page-url", "https://social.zelvantor.invalid/zelvantor", "the game's page on the social network"},
    {"forum-url", "https://forum.zelvantor.invalid/", "the maker's forum"},
    {"website-url", "https://www.zelvantor.invalid/", "the maker's web site (privacy policy under it)"},
    {"support-mail", "support@zelvantor.invalid", "the support mail address"},
    {"sibling-google-play-url", "https://play.zelvantor.invalid/sibling", "store page of the sibling product (Google Play)"},
    {"sibling-app-store-url", "https://apps.zelvantor.invalid/sibling", "store page of the sibling product (App Store)"},
    {"ads-game-id", "1700001", "the game's id at the rewarded video advert service"},
    {"roomserver-address", "127.0.0.1:5055", "address of the real-time room server (host:port)"},
    {"http-timeout-ms", "20000", "timeout of one backend HTTP transfer, in milliseconds"},
    {"http-max-reply-bytes", "4194304", "largest HTTP reply body kept, in bytes; a longer reply fails the request"},
    {"backend-check-word", "zvc", "three-letter check word of the account-details mail request, shared with the backend"},
    {"realtime-enabled-regions", "eu", "room-service regions the client may use, comma-separated (eu, asia, au, jp, us, in, kr); the first is the best"},
    {"realtime-address-eu", "", "room server of the Europe region (host:port); empty: roomserver-address"},
    {"realtime-address-asia", "", "room server of the Asia region (host:port); empty: roomserver-address"},
    {"realtime-address-au", "", "room server of the Australia region (host:port); empty: roomserver-address"},
    {"realtime-address-jp", "", "room server of the Japan region (host:port); empty: roomserver-address"},
    {"realtime-address-us", "", "room server of the USA region (host:port); empty: roomserver-address"},
    {"realtime-address-in", "", "room server of the India region (host:port); empty: roomserver-address"},
    {"realtime-address-kr", "", "room server of the Korea region (host:port); empty: roomserver-address"},
    {"realtime-disconnect-timeout-ms", "10000", "room-service connection timeout, in milliseconds", SettingRange{500, 600000}},
    {"realtime-max-resends", "5", "room-service resends of a reliable message before the connection counts as lost", SettingRange{1, 30}},
    {"chat-signal-max-bytes", "8192", "longest chat signal text taken from another player, in bytes"},
    {"realtime-crc-check", "false", "room-service packet checksum flag as the game sets it"},
    {"realtime-send-rate", "10", "room-service outgoing sends per second", SettingRange{1, 1000}},
    {"realtime-serialization-rate", "5", "room-service state-stream polls per second", SettingRange{1, 1000}},
    {"realtime-auto-cleanup", "true", "remove a leaving member's network objects on this client"},
    {"device-model", "Zelvantor Desktop", "device model the game reports"},
    {"device-os", "Android OS 9 / API-28 (PPR1.180610.011)", "operating-system description the game reports"},
    {"device-system-memory-mb", "3811", "system memory the game reports, in megabytes"},
    {"device-graphics-memory-mb", "1024", "graphics memory the game reports, in megabytes"},
    {"device-graphics-name", "Headless Renderer", "graphics device name the game reports"},
    {"device-graphics-vendor", "Zelvantor", "graphics device vendor the game reports"},
    {"device-unique-id", "0123456789abcdef", "device identifier the platform reports"},
    {"system-language", "English", "system language the platform reports"},
    {"screen-width", "1920", "virtual screen width in pixels"},
    {"screen-height", "1080", "virtual screen height in pixels"},
    {"scene-load-frames", "3", "frames an asynchronous scene load takes to reach 90 %"},
    {"device-graphics-id", "4660", "numeric id of the graphics device the game reports"},
    {"device-graphics-vendor-id", "22136", "numeric id of the graphics vendor the game reports"},
    // Built-in values of the profile store. Changing any of them makes stores, backups and
    // scrambled ids written under the old value unreadable.
    {"device-key-prefix", "Zv7Kq2Lm", "fixed 8-character start of the device-bound store passphrase"},
    {"device-key-separator", "|", "fixed 1-character separator of the device-bound store passphrase"},
    {"cipher-iv", "f303577bb753b8ec981d629c95c6cb47", "fixed AES initialisation vector of the text cipher (16 bytes, hex)"},
    {"cipher-default-key", "b4c62ffbfbae5594387a7032941d3e1715b78bf65d2c5c5ca87835de6aeebe43",
     "AES key of the text cipher when its passphrase is empty (32 bytes, hex)"},
    {"scramble-key", "Zr9#pQw", "7-character XOR key that scrambles the social and store account ids"},
    {"device-number-culture", "en-US", "number format of displayed numbers: en-US (1,000.5) or ru-RU (1\u00A0000,5)"},
    {"pace", "1", "game seconds per real second (1 to 100): the clock, the frame loop and the room server's time as this client reads it; every process of a match and the room server take the same", SettingRange{1, 100}},
    {"match-seconds", "900", "length of a match in game seconds (60 to 3600); a draw ends one no earlier than two minutes before its end", SettingRange{60, 3600}},
    {"match-room-players", "12", "players a match room made by this client takes, bots included (2 to 12); the bot host fills it", SettingRange{2, 12}},
    {"bot-host-auth-values", "", "authentication values the bot host presents to the room server as its service account (KEY=VALUE,KEY=VALUE), read from the environment variable ZELVANTOR_BOT_HOST_AUTH_VALUES only; empty: none"},
    {"teleport-probe-limit", "20", "landing spots a teleporter tries before the vehicle stays where it is"},
};

// Reads a whole decimal int and gives 0 for anything else: "1080" gives 1080, while "1080px" stops
// at the p and gives 0. The caller cannot tell a real 0 from a failed parse.
int ParsedInt(const std::string& v) {
    char* end = nullptr;
    long n = std::strtol(v.c_str(), &end, 10);
    // An empty text leaves end on the terminator just as a full parse does, so it is tested by
    // itself. The lower bound is a subtraction because 2147483648 does not fit a 32-bit long
    // before the minus sign applies.
    if (v.empty() || *end != '\0' || n > 2147483647L || n < -2147483647L - 1) return 0;
    return static_cast<int>(n);
}

// Declared ahead because State's member initialisers call it, while its body needs Find below.
const std::string& DefaultOf(const char* name);

// The initialisers read the table, so each State{} starts with no stored values and the default
// screen of 1920 by 1080.
struct State {
    std::map<std::string, std::string> values;
    int screenWidth = ParsedInt(DefaultOf("screen-width"));
    int screenHeight = ParsedInt(DefaultOf("screen-height"));
};
// Has to stay below kTable: globals in one file are constructed in order of definition, and this
// one's initialisers search the table.
State state;

// Keeps the parsed screen size in step with the stored text. Other names return before the layout
// notice, so setting them does not disturb the layout.
void UpdateTypedField(const std::string& name, const std::string& value) {
    if (name == "screen-width") state.screenWidth = ParsedInt(value);
    else if (name == "screen-height") state.screenHeight = ParsedInt(value);
    else return;
    RectTransform::LayoutChanged();
}

// The pointer leads into the constant table, so callers may hold it without copying the row.
const SettingDefinition* Find(const std::string& name) {
    for (auto& d : kTable)
        if (d.name == name) return &d;
    return nullptr;
}

// The name has to be one the table holds, as the two literals passed by State are, because the
// result of Find is used directly.
const std::string& DefaultOf(const char* name) { return Find(name)->defaultValue; }

// The comma expression registers the hook while the globals are constructed, and yields true just
// to give the variable a value. The hook replaces the state without the layout notice that
// ResetAll sends.
const bool registered = (Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

const std::vector<SettingDefinition>& Settings::Table() { return kTable; }

bool Settings::Has(const std::string& name) { return Find(name) != nullptr; }

std::string Settings::Get(const std::string& name) {
    // A stored value wins even when it is empty, since the key is looked up and not the content.
    // An unknown name reads as "", which GetInt and GetDouble turn into 0 and GetBool into false.
    auto it = state.values.find(name);
    if (it != state.values.end()) return it->second;
    if (auto* d = Find(name)) return d->defaultValue;
    Log::Error("Unknown setting: " + name);
    return "";
}

int Settings::GetInt(const std::string& name) { return ParsedInt(Get(name)); }

// The entire text must be a number, as in ParsedInt: "1.5" gives 1.5, while "1.5x" and an empty
// text give 0.
double Settings::GetDouble(const std::string& name) {
    std::string v = Get(name);
    char* end = nullptr;
    double d = std::strtod(v.c_str(), &end);
    return (v.empty() || *end != '\0') ? 0.0 : d;
}

bool Settings::GetBool(const std::string& name) {
    std::string v = Get(name);
    // The match is exact and case-sensitive, so "TRUE" and "on" read as false.
    return v == "1" || v == "true" || v == "True" || v == "yes";
}

std::string Settings::Refusal(const std::string& name, const std::string& value) {
    const SettingDefinition* d = Find(name);
    if (!d) return "unknown setting '" + name + "'";
    // Without a range any text is accepted, and a number is then only looked for when the setting
    // is read.
    if (!d->range) return "";
    long long n = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    // from_chars takes no leading space or plus sign and reports overflow through ec; comparing
    // end with the end of the text rejects leftovers. For pace (1 to 100), "100" passes, "101" is
    // out of range and "1.5" stops at the point.
    if (value.empty() || ec != std::errc() || end != value.data() + value.size() || n < d->range->low || n > d->range->high)
        return name + " takes a whole number from " + std::to_string(d->range->low) + " to " + std::to_string(d->range->high) +
               ", not '" + value + "'";
    return "";
}

bool Settings::Set(const std::string& name, const std::string& value) {
    // A refused value leaves both the map and the screen fields as they were.
    if (const std::string refusal = Refusal(name, value); !refusal.empty()) {
        Log::Error("Settings: " + refusal);
        return false;
    }
    // The map is written before the typed field, so by the time the layout notice goes out both
    // hold the new value.
    state.values[name] = value;
    UpdateTypedField(name, value);
    return true;
}

void Settings::ResetAll() {
    state = State{};
    // Sent after the state is replaced, so whoever reacts reads the default screen size; it goes
    // out even if the size was already the default.
    RectTransform::LayoutChanged();
}

int Settings::ScreenWidth() { return state.screenWidth; }
int Settings::ScreenHeight() { return state.screenHeight; }

std::string Settings::HelpText() {
    std::string out;
    // Shows the table's default, not the current value, so the text stays the same after Set.
    for (auto& d : kTable) out += "  --set " + d.name + "=VALUE  " + d.help + " (default \"" + d.defaultValue + "\")\n";
    return out;
}

} // namespace zv::engine
