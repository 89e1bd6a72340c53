// A profile backup from the backend (a JSON object of stored key texts): a refused backup changes
// nothing, no backup ever writes the password, and an accepted one, backed up again and restored
// from that, gives the same backup.
#include "FuzzHarness.h"

#include <climits>
#include <set>
#include <tuple>

#include <nlohmann/json.hpp>

#include "platform/Preferences.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/UserSettings.h"

using namespace zv;
using platform::Preferences;

namespace {
// What one key holds in the store, whatever its type.
using Stored = std::tuple<bool, std::string, int, float>;
Stored Read(const std::string& key) {
    return {Preferences::HasKey(key), Preferences::GetString(key, "\x01"), Preferences::GetInt(key, INT_MIN),
            Preferences::GetFloat(key, -1.5f)};
}

// Keys a backup could have touched: the store's own tables, the profile made here and every member
// the text names.
std::set<std::string> KeysOf(const std::string& json) {
    std::set<std::string> keys(UserSettings::allKeys.begin(), UserSettings::allKeys.end());
    for (const char* k : {"psw", "pnkn", "mail", "10101uiP", "10101u0", "tstat10101", "tbs10101"}) keys.insert(k);
    auto doc = nlohmann::ordered_json::parse(json, nullptr, false);
    if (doc.is_object())
        for (auto it = doc.begin(); it != doc.end(); ++it) keys.insert(it.key());
    return keys;
}

void MakeProfile() {
    DaoManagerEncrypted store;
    store.WriteString("psw", "secret-pass");
    Preferences::SetString("pnkn", "Rex");
    Preferences::SetString("mail", "rex@example.invalid");
    UserSettings::PlayerName("Rex");
    UserSettings::Coins(4000);
    store.WriteString("lang", "English");
    store.WriteString("10101uiP", "True");
}
} // namespace

ZV_FUZZ_QUIET_LOG()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string json = fuzz::Text(data, size);
    std::string shown = fuzz::Printable(json);
    fuzz::FreshEngine fresh;
    MakeProfile();
    std::set<std::string> keys = KeysOf(json);
    std::map<std::string, Stored> before;
    for (auto& k : keys) before[k] = Read(k);

    bool restored = UserSettings::RestoreFromJson(json);
    fuzz::Check(Read("psw") == before["psw"], "no backup writes the password", shown);
    if (!restored) {
        for (auto& k : keys)
            fuzz::Check(Read(k) == before[k], "a refused backup changes nothing (key " + k + ")", shown);
        return 0;
    }

    UserSettings::BackupDictionary first = UserSettings::ToBackEndDictionary();
    std::string again = UserSettings::ToJson(first);
    fuzz::Check(UserSettings::RestoreFromJson(again), "the backup of a restored profile restores",
                shown + " backed up as " + fuzz::Printable(again));
    fuzz::Check(UserSettings::ToBackEndDictionary() == first, "a restored backup backs up the same",
                shown + " backed up as " + fuzz::Printable(again) + ", then as " +
                    fuzz::Printable(UserSettings::ToJson(UserSettings::ToBackEndDictionary())));
    return 0;
}
