#pragma once

// Helpers shared by the rooms of BackEndManager (BackEndManager*.cpp); nothing outside src/backend.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backend/BackEndManager.h"

namespace zv::backend_detail {

inline constexpr const char* kVersion = "233";
inline constexpr int kStarterVehicle = 10101;
inline constexpr int kStartCoins = 4000;

// The stored nick (plain preference "pnkn"), "" when unset.
std::string StoredNick();
// The stored mail in lower case, "" when unset.
std::string StoredMail();
// The stored password from the encrypted store, after moving an older plain one there.
std::string StoredPassword();
std::string LowerText(const std::string& text);
// Splits at every occurrence of the separator; "a**b" at "**" gives {"a", "b"}, "" gives {""}.
// The nick under the account cipher, as every request's "nickcr" carries it.
std::string NickCipher(const std::string& nick);
// The common first two fields: the stored nick, and the same under the account cipher.
BackEndManager::PostParams NickFields();
// A system line in the chat colour on the active chat panel.
void PasteChatLine(const std::string& text);
// The menu's refusal sound, when the menu is there.
void PlayMenuRefusal();
// The pieces of a text handed in with separators, only when it splits into exactly that many.
std::optional<std::vector<std::string>> SplitExactly(const std::string& text, const std::string& separator,
                                                     std::size_t pieces);
bool StartsWith(const std::string& text, const std::string& prefix);
// Several profile keys that change together: a kill leaves the old values or the new ones.
void AsOneChange(const std::function<void()>& change);

} // namespace zv::backend_detail
