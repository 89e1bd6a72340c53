/*
 * Reports from the client to the backend: the figures of a match, a click on an advertisement and
 * a Facebook post. Each upload call starts a routine built by a matching Post method, which
 * gathers the form fields and passes them to Exchange with the page name and the reply handling.
 * The Post methods are plain functions, not coroutines, so the fields are read at the moment of
 * the call and GameStats must still hold the match being reported. Uploads of results and ad
 * clicks are dropped while IsReady() is false; the Facebook one does not ask.
 */
#include "backend/BackEndManager.h"

#include "backend/BackEndManagerInternal.h"

#include "core/HVDebug.h"
#include "core/SystemUtils.h"
#include "core/TextForms.h"
#include "match/GameConfig.h"
#include "match/GameStats.h"
#include "netmatch/TeamPlay.h"
#include "profile/PropertiesManager.h"
#include "profile/UserAccount.h"
#include "profile/UserManager.h"

namespace zv {

using namespace backend_detail;

void BackEndManager::UploadGameResults() {
    if (!IsReady()) return;
    StartRoutine(PostGameResults());
}

BackEndManager::PostParams BackEndManager::GetPostParamsGameResults() {
    Encryptor cipher = AccountCryptor();
    const std::string nick = StoredNick();
    const PlayerStats& mine = GameStats::Instance().GetMyPlayerStats();
    PostParams p;
    p.Add("nick", nick);
    p.Add("nickcr", cipher.Encrypt(nick));
    p.Add("acty", "0");
    // Flags travel as "1" and "0" in this form, unlike the network diagnostics record, which
    // writes "True" and "False".
    p.Add("isBW", TeamPlay::IsBrigadeWar() ? "1" : "0");
    p.Add("did", SystemUtils::GetDeviceUniqueId());
    p.Add("vc", kVersion);
    p.Add("gr", ToString(GameStats::GameResult()));
    p.Add("gd", std::to_string(GameStats::GameDuration()));
    p.Add("ld", TextForms::Fixed(GameStats::GameLoadingDuration(), 2));
    p.Add("fps", TextForms::Fixed(GameStats::GameAvgFps(), 2));
    p.Add("php", std::to_string(GameStats::NetPing()));
    p.Add("rona", GameStats::RoomName());
    p.Add("mail", cipher.Encrypt(StoredMail()));
    p.Add("ti", std::to_string(mine.TankId()));
    p.Add("st", std::to_string(mine.Shots()));
    p.Add("hi", std::to_string(mine.Hits()));
    p.Add("da", std::to_string(mine.Damage()));
    p.Add("ki", std::to_string(mine.Kills()));
    p.Add("ta", TextForms::Fixed(mine.TimeAlive(), 2));
    p.Add("br", std::to_string(mine.BR()));
    // Two different sums: "co" comes from the player's match statistics, "tc" from the coins held
    // by UserManager.
    p.Add("co", std::to_string(mine.TotalCoins()));
    p.Add("tc", std::to_string(UserManager::Coins()));
    p.Add("cb", std::to_string(mine.CtfBonus()));
    p.Add("xp", std::to_string(mine.XP()));
    p.Add("tp", GameStats::IsMyPlayerInTeamPlay() ? "1" : "0");
    p.Add("mp", std::to_string(GameConfig::GameSceneNameId()));
    p.Add("ver", kVersion);
    return p;
}

// Not retried: the coins and statistics reach the server with the next whole-account upload.
engine::Routine BackEndManager::PostGameResults() {
    return Exchange(
        "UploadGameResults.php", GetPostParamsGameResults(),
        [this](const std::string& reply, const std::string& raw) {
            Log("upload Game Result" + raw);
            // Only this one word changes the account; after another reply the text is merely
            // logged. It leads to CheaterEnd, the state the login sets for CHEATEREND.
            if (reply == "CHEATER") UserAccount::Instance().loginState = LoginState::CheaterEnd;
        });
}

void BackEndManager::UploadClickToAds() {
    if (!IsReady()) return;
    StartRoutine(PostClickToAds());
}

engine::Routine BackEndManager::PostClickToAds() {
    PostParams p = CreatePostParams("ver", kVersion);
    p.Add("nickcr", NickCipher(PropertiesManager::PlayerName()));
    p.Add("rona", GameStats::RoomName());
    // The empty third argument means no reply handler, so an answer has no effect here; an error
    // ends as a warning in the log.
    return Exchange("ClickAds.php", p, {}, [](const std::string& error) { HVDebug::LogWarning("ClickAds.php error:" + error); });
}

void BackEndManager::SendFacebook() { StartRoutine(PostFacebook()); }

engine::Routine BackEndManager::PostFacebook() {
    PostParams p = NickFields();
    p.Add("ver", kVersion);
    return Exchange("PostFacebook.php", p, {});
}

} // namespace zv
