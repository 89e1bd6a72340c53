#include "profile/UserSettings.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <nlohmann/json.hpp>

#include "core/HVDebug.h"
#include "core/StringUtils.h"
#include "engine/Log.h"
#include "garage/BoosterManagerUUI.h"
#include "garage/TankUpgrades.h"
#include "menu/MenuManager.h"
#include "platform/Preferences.h"
#include "profile/PropertiesManager.h"
#include "profile/UserStats.h"
#include "vehicles/TankManager.h"

namespace zv {

const std::vector<std::string> UserSettings::keysForBackendBackup = {
    "ifreenick", "lnd", "lbd", "lbm", "uesa", "unsi", "pnk", "stki", "crs", "csay", "gql", "stf", "cads", "ifbl", "igp",
    "lang", "rabl", "stat", "musi", "stknei", "heha", "neweo", "fftp", "lsnd", "fity", "joty", "svlg", "vmeb", "plac",
    "splac", "eplac", "flfc", "blfc", "clfc", "aok", "ask", "luidk", "lbck", "lwck", "ldck", "lkck", "lawk", "rmesk",
    "vmesk", "loilk", "lavk", "lfuk", "fuwk", "mek", "magk", "mtkk", "mdk", "platinum_battles_key", "autoaim",
    "CommercialTouchKey", "transation_lang", "autoaimwithsemi", "trollKey",
};

const std::vector<std::string> UserSettings::allKeys = [] {
    std::vector<std::string> keys = keysForBackendBackup;
    for (const char* k : {"gai", "_bspg", "btsk", "ilfc", "shclan"}) keys.emplace_back(k);
    return keys;
}();

namespace {
// Kept in the plain preferences although the backup list carries it; it travels plain both ways.
constexpr const char* kPlainBackupKey = UserSettings::ChatUsedBeforeTrollingKey;

// Profile keys outside both backup lists: the rest of the encrypted table and the plain keys of the
// account, the chat moderation and the reconnect.
const char* const kOtherProfileKeys[] = {
    "joystickx", "joysticky", "firex", "firey", "firex02", "firey02", "firex03", "firey03", "blaster1", "blaster2",
    "blaster3", "blaster4", "blaster5", "blaster6", "blaster7", "blaster8", "blaster9", "loiblk", "prPointsKey",
    "brBattleWinKey", "brBattleCountKey", "AppStartKey", "AppStartBattleKey", "FirstShowCommKey", "CanShowCommKey",
    "tapPointerKey", "lastBattleResultKey", "roomNameK", "pnkn", "psw", "mail", "SocialId", "sNick",
    UserSettings::CanUseChat, UserSettings::SpamCount, UserSettings::ActualVulgarWordsCount,
};

bool Contains(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool IsDecimalId(const std::string& s) {
    return !s.empty() && s.size() <= 9 && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The eight keys of one vehicle type, in backup order.
std::vector<std::string> VehicleKeys(int tankId) {
    std::vector<std::string> keys{TankUpgrades::DaoTankPurchasedKey(tankId),
                                  UserSettings::TankStatsKeyPrefix + std::to_string(tankId)};
    for (auto& k : TankUpgrades::DaoUpgradesKeyList(tankId)) keys.push_back(k);
    keys.push_back(BoosterManagerUUI::DaoKey(tankId));
    return keys;
}

// The id a per-vehicle key names, whether or not the catalogue holds it.
std::optional<int> VehicleKeyId(const std::string& key) {
    auto idOf = [](const std::string& digits) -> std::optional<int> {
        if (!IsDecimalId(digits)) return std::nullopt;
        return std::stoi(digits);
    };
    for (std::string prefix : {UserSettings::TankStatsKeyPrefix, UserSettings::TankBoostersKeyPrefix})
        if (key.starts_with(prefix)) return idOf(key.substr(prefix.size()));
    if (key.ends_with("uiP")) return idOf(key.substr(0, key.size() - 3));
    if (key.size() > 2 && key[key.size() - 2] == 'u' && key.back() >= '0' && key.back() <= '4')
        return idOf(key.substr(0, key.size() - 2));
    return std::nullopt;
}

std::string ReadForBackup(const UserSettings& settings, const std::string& key) {
    if (key == kPlainBackupKey) return platform::Preferences::GetString(key, "");
    return settings.daoManager.ReadString(key, "");
}

void AddHeld(UserSettings::BackupDictionary& dict, const UserSettings& settings, const std::string& key) {
    if (!settings.daoManager.IsSet(key)) return;
    dict.emplace_back(key, ReadForBackup(settings, key));
}

UserSettings::BackupDictionary BuildDictionary(const std::vector<std::string>& keys) {
    UserSettings& settings = UserSettings::Instance();
    UserSettings::BackupDictionary dict;
    for (const auto& key : keys) AddHeld(dict, settings, key);
    for (int id : TankManager::Instance().GetAvailableTankIdList())
        for (const auto& key : VehicleKeys(id)) AddHeld(dict, settings, key);
    return dict;
}

// The stored text form of a member's value; strings as they are, numbers and flags as the store
// writes them. Anything else makes the backup unreadable.
std::optional<std::string> MemberText(const nlohmann::ordered_json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "True" : "False";
    if (v.is_number_integer() || v.is_number_unsigned() || v.is_number_float()) return v.dump();
    return std::nullopt;
}

void RefuseBackup(const std::string& reason) {
    HVDebug::LogWarning(reason);
    HVDebug::LogWarning("RestoreFromJson failed - json is NOT valid.");
}
} // namespace

UserSettings::BackupDictionary UserSettings::ToBackEndDictionary() { return BuildDictionary(keysForBackendBackup); }

UserSettings::BackupDictionary UserSettings::ToDictionary() { return BuildDictionary(allKeys); }

std::string UserSettings::ToJson(const BackupDictionary& dict) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : dict) object[key] = value;
    return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool UserSettings::IsValidJsonDict(const BackupDictionary& jsonDict) {
    return std::any_of(jsonDict.begin(), jsonDict.end(),
                       [](const auto& member) { return member.first == mustHaveBackendBackupKey; });
}

bool UserSettings::IsBackupKey(const std::string& key) {
    if (Contains(keysForBackendBackup, key)) return true;
    std::optional<int> id = VehicleKeyId(key);
    // Only the canonical form of a catalogue id, so no key is written under two spellings.
    return id && TankManager::Instance().IsTankIdValid(*id) && Contains(VehicleKeys(*id), key);
}

bool UserSettings::IsProfileKey(const std::string& key) {
    if (Contains(allKeys, key) || VehicleKeyId(key)) return true;
    for (const char* k : kOtherProfileKeys)
        if (key == k) return true;
    // Game properties are plain integers; a key already holding text is profile data.
    const std::string marker(1, '\x01');
    return platform::Preferences::HasKey(key) && platform::Preferences::GetString(key, marker) != marker;
}

bool UserSettings::RestoreFromJson(const std::string& json) {
    // The backup is the player's whole profile: its size goes to the log, never its text.
    HVDebug::Log("RestoreFromJson json: " + std::to_string(json.size()) + " bytes");

    // The whole document is checked before anything changes: a refused backup leaves the profile as it was.
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error("cannot restore json User:" + PlayerName() + " Exception:" +
                           (doc.is_discarded() ? "the text is not valid JSON" : "the text is not a JSON object") +
                           StringUtils::FirstNchars(json, 10));
        return false;
    }
    BackupDictionary dict;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        std::optional<std::string> text = MemberText(it.value());
        if (!text) {
            RefuseBackup("RestoreFromJson refused the value of member: '" +
                         StringUtils::First100Chars(it.key()).value_or("") + "'");
            return false;
        }
        // Only what a backup is made of: never a password, a login state or a key of nobody's.
        if (!IsBackupKey(it.key())) {
            RefuseBackup("RestoreFromJson refused member: '" + StringUtils::First100Chars(it.key()).value_or("") + "'");
            return false;
        }
        dict.emplace_back(it.key(), *text);
    }
    if (!IsValidJsonDict(dict)) {
        HVDebug::LogWarning("RestoreFromJson failed - json is NOT valid.");
        return false;
    }
    HVDebug::Log("RestoreFromJson json is valid restoring..");

    UserSettings& settings = Instance();
    // The vehicles are reset and the members written as one change: a kill midway would otherwise
    // leave a profile without the vehicle the player owned, or half old and half new.
    bool stored = ChangeProfile([&] {
        TankManager::Instance().ResetAllTanks();
        for (const auto& [key, value] : dict) {
            if (key == kPlainBackupKey)
                platform::Preferences::SetString(key, value);
            else
                settings.daoManager.WriteString(key, value);
        }
    });
    if (!stored) {
        engine::Log::Error("RestoreFromJson could not store the backup; the profile is unchanged");
        return false;
    }
    PropertiesManager::ResetCache();
    UserStats::Reload();
    if (MenuManager* menu = MenuManager::Instance()) menu->RefreshScreen();
    return true;
}

} // namespace zv
