#include "profile/UserSettings.h"

#include "profile/DaoManagerEncrypted.h"

namespace zv {

std::string UserSettings::PlayerName() { return DaoManagerEncrypted().ReadString("pnk", ""); }
void UserSettings::PlayerName(const std::string& nick) { DaoManagerEncrypted().WriteString("pnk", nick); }
int UserSettings::Coins() { return DaoManagerEncrypted().ReadInt("unsi", 0); }
void UserSettings::Coins(int coins) { DaoManagerEncrypted().WriteInt("unsi", coins); }
int UserSettings::LastBonusDateHour() { return DaoManagerEncrypted().ReadInt("lbd", 0); }
void UserSettings::LastBonusDateHour(int stamp) { DaoManagerEncrypted().WriteInt("lbd", stamp); }
void UserSettings::SaveStartingValue() {}

} // namespace zv
