// The profile backup on the server: the best-backup synchronisation after a login, the whole
// account upload (now or 5 seconds later), the account-details mail and the ban query.

#include "backend/BackEndManager.h"

#include <optional>

#include "backend/BackEndManagerInternal.h"
#include "chat/ChatManager.h"
#include "chat/NotificationController.h"
#include "core/AppManager.h"
#include "core/ConvertUtils.h"
#include "core/HVDebug.h"
#include "core/Market.h"
#include "core/SystemUtils.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "garage/GarageManager.h"
#include "garage/TankUpgrades.h"
#include "menu/AchievementController.h"
#include "menu/BottomPanelController.h"
#include "menu/MenuManager.h"
#include "menu/OptionsPanelController.h"
#include "menu/TapPointerController.h"
#include "menu/WaitingController.h"
#include "menu/WindowManager.h"
#include "menu/WindowsSystemMessagesuUI.h"
#include "platform/Preferences.h"
#include "profile/PropertiesManager.h"
#include "profile/UserAccount.h"
#include "profile/UserManager.h"
#include "profile/UserSettings.h"
#include "startup/StartManager.h"
#include "vehicles/TankManager.h"

namespace zv {

using namespace backend_detail;

namespace {

// Length of the premium period in hours, from its start to its end, not the time left from now.
// Without platinum, or when a date cannot be read, it is 0. A start and end two days apart differ
// by 48 hours' worth of ticks.
int PremiumHours() {
    if (!PropertiesManager::IsPlatinum()) return 0;
    auto start = ConvertUtils::TryParseStoredDateTime(PropertiesManager::StartPlatinum());
    auto end = ConvertUtils::TryParseStoredDateTime(PropertiesManager::EndPlatinum());
    if (!start || !end) {
        HVDebug::LogError("Premium period unreadable: '" + PropertiesManager::StartPlatinum() + "' to '" +
                          PropertiesManager::EndPlatinum() + "'");
        return 0;
    }
    return ConvertUtils::TimeToHours(end->Ticks - start->Ticks);
}

// Can be called after every synchronisation: the starter vehicle is bought only when it is not
// owned yet.
void EnsureStarterVehicle() {
    if (AppManager::IsTestApp()) AppManager::PurchaseTestTank();
    if (!TankUpgrades::IsTankPurchased(kStarterVehicle)) TankUpgrades(kStarterVehicle).PurchaseTank();
}

void DeactivateWaiting() {
    if (WaitingController* waiting = WaitingController::Instance()) waiting->DeactivateWaiting();
}

// A play request that waited for the login runs again now that the profile is in.
void PressPlayWhenWaitingForLogin(bool requireClosable) {
    WindowsSystemMessagesuUI* window = WindowManager::GetWindowSystemMessage();
    // Nothing is replayed unless the window exists, is visible and was put up to wait for the
    // login. A hidden window with the flag still set does not start a battle.
    if (!window || !window->GetGameObject().ActiveInHierarchy() || !window->IsWaitForLogin) return;
    // The upload path passes true and so leaves a window alone that may not be closed; the restore
    // path passes false and goes on regardless.
    if (requireClosable && window->IsNotClose) return;
    // Cleared before the click, so that a later synchronisation or upload does not press play a
    // second time for the same wait.
    window->IsWaitForLogin = false;
    if (BottomPanelController* bottom = BottomPanelController::Instance()) bottom->OnClickPlayButton();
}

// The fields every account-state upload begins with.
void AddAccountHead(BackEndManager::PostParams& p, const std::string& playerName) {
    p.Add("vc", kVersion);
    p.Add("id", BackEndManager::AccountIdField());
    p.Add("did", SystemUtils::GetDeviceUniqueId());
    p.Add("mac", NetUtils::GetMacAddress());
    p.Add("nick", playerName);
    p.Add("coins", std::to_string(UserManager::Coins()));
    p.Add("marketId", std::to_string(Market::Instance().IdToInt()));
}

} // namespace

// ---- field sets

BackEndManager::PostParams BackEndManager::GetPostParamsStateOfAccount() {
    // Builds the full upload: the common head in plain text, then nick, mail and the profile JSON
    // under the account key. PostUserInfo and PostAccountInfo both send this set, to different
    // endpoints.
    Encryptor cipher = AccountCryptor();
    const std::string playerName = UserSettings::PlayerName();
    const std::string backup = UserSettings::ToJson(UserSettings::ToBackEndDictionary());
    PostParams p;
    AddAccountHead(p, playerName);
    p.Add("ver", kVersion);
    p.Add("nickcr", cipher.Encrypt(playerName));
    std::string mail = StoredMail();
    // Without a stored mail the field is left out altogether, not sent as an enciphered empty
    // text.
    if (!mail.empty()) p.Add("email", cipher.Encrypt(mail));
    p.Add("acty", "0");
    p.Add("cs", cipher.Encrypt(backup));
    // The backup is the player's whole profile: its size goes to the log, never its text.
    Log("JSON TO UPDATE " + std::to_string(backup.size()) + " bytes");
    return p;
}

// Same head and same profile JSON as the set above, but enciphered with the key the caller passes
// in. Version field, enciphered nick and mail are not part of it.
BackEndManager::PostParams BackEndManager::GetPostParamsStateOfAccountForNewBackend(const std::string& key) {
    const std::string backup = UserSettings::ToJson(UserSettings::ToBackEndDictionary());
    PostParams p;
    AddAccountHead(p, UserSettings::PlayerName());
    p.Add("cs", Encryptor(key).Encrypt(backup));
    return p;
}

// Describes the local profile by figures such as coins, experience, vehicles and upgrades, so the
// server can weigh it against its own backup. The profile itself is not sent here; that happens in
// PostUserInfo when the server answers with nothing.
BackEndManager::PostParams BackEndManager::GetPostParamsBestBackup() {
    Encryptor cipher = AccountCryptor();
    const std::string nick = StoredNick();
    TankManager& tanks = TankManager::Instance();
    PostParams p;
    p.Add("ni", nick);
    p.Add("acty", "0");
    // Encrypt works on text, so the numbers are turned into decimal strings first; the receiving
    // side has to parse them after deciphering.
    p.Add("rabl", cipher.Encrypt(std::to_string(PropertiesManager::Blitzes())));
    p.Add("mail", cipher.Encrypt(StoredMail()));
    p.Add("unsi", cipher.Encrypt(std::to_string(PropertiesManager::Coins())));
    p.Add("uesa", cipher.Encrypt(std::to_string(PropertiesManager::XP())));
    p.Add("prt", cipher.Encrypt(std::to_string(tanks.PurchasedTanks())));
    p.Add("tupg", cipher.Encrypt(std::to_string(tanks.GetAllUpgrades())));
    p.Add("nicr", cipher.Encrypt(nick));
    p.Add("platbat", cipher.Encrypt(std::to_string(PropertiesManager::PlatinumBattles())));
    p.Add("plac", cipher.Encrypt(PropertiesManager::IsPlatinum() ? "1" : "0"));
    p.Add("plachours", cipher.Encrypt(std::to_string(PremiumHours())));
    p.Add("ver", kVersion);
    return p;
}

// ---- best-backup synchronisation

void BackEndManager::OnLoggedIn() {
    Log("On loged");
    // Ready has to be set for backups to work at all: BackupAccount and BackupAccountDelayed
    // return at once while it is false.
    IsReady(true);
    StartRoutine(GetNewBestBackup());
}

void BackEndManager::SyncWithBackend() { StartRoutine(GetNewBestBackup()); }

// Asks the server for a better profile than the local one. A non-empty reply is deciphered and
// restored; an empty one means the local profile stands and is uploaded instead. Both ways end in
// a menu refresh, except when an empty reply follows a return from the background.
engine::Routine BackEndManager::GetNewBestBackup() {
    Log(std::string("IsBestBackupUploaded = ") + (IsBestBackupUploaded ? "True" : "False"));
    // Once a reply has been accepted, further calls end here until something resets the flag.
    if (IsBestBackupUploaded) co_return;
    PostParams p = GetPostParamsBestBackup();
    Log("is better backup> tank=" + std::to_string(TankManager::Instance().PurchasedTanks()));
    auto request = Send(BuildBackendUrl("IsBetterBackup.php"), p);
    co_await engine::Wait(request);
    std::string reply = ReplyText(*request);
    // The reply is the whole profile under the account key: only its length is logged.
    Log("GetNewBestBackup text lenght: " + std::to_string(reply.size()));
    // Within the limit a failed request ends the routine with the flag still unset, so a later
    // SyncWithBackend can ask again. With a limit of 3, counts 0 to 3 end here.
    if (request->HasError() && countGetBestBackup <= maxGetBestBackup) {
        LogError("IsBetterBackup.php error:" + request->Error());
        // Adds its own bit with an OR, so an upload error recorded earlier by PostUserInfo stays
        // visible.
        transmissionError |= bestBackupError;
        co_return;
    }
    // Has to come before PostUserInfo is started below, because that routine refuses to upload
    // while the flag is false. Past the limit the flag is not set here, so that upload does not
    // take place.
    if (countGetBestBackup <= maxGetBestBackup) IsBestBackupUploaded = true;
    if (!reply.empty()) {
        BackupToRestoreJson = AccountCryptor().Decrypt(reply);
        Log("BackEnd decrypted best backup: " + std::to_string(BackupToRestoreJson.size()) + " bytes");
        // The restore checks the whole backup first; one that does not decipher or is no profile
        // changes nothing.
        bool restored = false;
        AsOneChange([&] {
            // The empty test comes first, so RestoreFromJson is not called with an empty text when
            // deciphering gave nothing.
            restored = !BackupToRestoreJson.empty() && UserSettings::RestoreFromJson(BackupToRestoreJson);
            // The stored nick is taken from the profile just restored, within the same change, so
            // the two cannot be saved out of step. After a failed restore the old nick stays.
            if (restored) platform::Preferences::SetString("pnkn", PropertiesManager::PlayerName());
        });
        if (!restored) LogError("BackEnd best backup not restored");
        // Runs whether or not the restore succeeded: a restored profile could lack the starter
        // vehicle just as a fresh one does.
        EnsureStarterVehicle();
        DeactivateWaiting();
        PressPlayWhenWaitingForLogin(false);
    } else {
        // Coming back from the background with nothing better on the server, there is no need to
        // upload or to rebuild the menus. The flag is used up here, so the next synchronisation
        // takes the full path.
        if (IsReturnFromBackground) {
            IsReturnFromBackground = false;
            co_return;
        }
        EnsureStarterVehicle();
        // The server had nothing better, so the local profile becomes its backup.
        StartRoutine(PostUserInfo());
    }
    RefreshMenusAfterSync();
}

// Reads the possibly replaced profile back into every part of the menu that shows it. Each
// controller is tested on its own, because which of them exist depends on the screen that is open.
void BackEndManager::RefreshMenusAfterSync() {
    MenuManager* menu = MenuManager::Instance();
    if (menu) menu->RefreshScreen();
    if (NotificationController* notifications = NotificationController::Instance()) notifications->Setup();
    if (OptionsPanelController* options = OptionsPanelController::Instance()) options->Setup();
    if (ChatManager* chat = ChatManager::Instance()) {
        chat->OnClickBackButton();
        chat->Setup();
    }
    if (AchievementController* achievements = AchievementController::Instance()) achievements->Setup();
    if (TapPointerController* pointers = TapPointerController::Instance()) pointers->ShowTapPointer();
    // Without a menu this stays null and the music and garage steps are skipped. They also wait
    // for the 3D scene to be active, as selecting a vehicle has nothing to show otherwise.
    engine::SceneObject* scene3d = menu ? menu->Scene_3D.Get() : nullptr;
    if (scene3d && scene3d->ActiveInHierarchy()) {
        if (StartManager* start = StartManager::Instance()) start->RefreshMusic();
        if (GarageManager* garage = GarageManager::Instance()) garage->SelectTankInMainMenu();
    }
}

// ---- whole-account upload

void BackEndManager::BackupAccount() {
    // A call made while an upload is running is dropped, not queued. Callers that must not lose a
    // change use the delayed form.
    if (!IsReady() || isPostingAccountInfo()) return;
    // Cancels a waiting delayed backup: its timer runs on, but finds the flag cleared and ends
    // without a second upload.
    isActiveBackupAccountDelayed(false);
    StartRoutine(PostUserInfo());
}

// Gathers changes: the first call starts the timer, and further calls during the wait are covered
// by the same upload, because the profile is read when the upload starts and not when the call is
// made.
void BackEndManager::BackupAccountDelayed() {
    if (!IsReady() || isActiveBackupAccountDelayed()) return;
    isActiveBackupAccountDelayed(true);
    StartRoutine(StartBackupAccountDelayed());
}

void BackEndManager::BackupAccountDelayedWhenChanged() {
    // Compares with what the last successful upload contained. After a failed upload that record
    // is unchanged, so the same content still counts as new.
    if (BackupContent() == lastUploadedBackup_) return;
    BackupAccountDelayed();
}

// Text form of what an upload carries and a player can change. The line breaks keep neighbouring
// values apart: without them, nick "ab1" with 2 coins and nick "ab" with 12 coins would both read
// "ab12" and the change would go unnoticed.
std::string BackEndManager::BackupContent() {
    return UserSettings::ToJson(UserSettings::ToBackEndDictionary()) + '\n' + UserSettings::PlayerName() + '\n' +
           std::to_string(UserManager::Coins()) + '\n' + StoredMail();
}

engine::Routine BackEndManager::StartBackupAccountDelayed() {
    HVDebug::Log("StartBackupAccountDelayed");
    co_await engine::WaitSeconds(timeBeetwenTransmission);
    // A direct BackupAccount during the wait has cleared the flag and already sent the profile, so
    // there is nothing left to do.
    if (!isActiveBackupAccountDelayed()) co_return;
    BackupAccount();
    // BackupAccount clears the flag itself, but not when it returns early because an upload is
    // running. Without this line the flag would then stay set and BackupAccountDelayed would
    // refuse each later call.
    isActiveBackupAccountDelayed(false);
}

engine::Routine BackEndManager::PostUserInfo() {
    // The local profile must not go up before the server has been asked for its best backup, or a
    // fresh install could send its near-empty profile first.
    if (!IsBestBackupUploaded) {
        Log("Post user info before GetNewBestBackup");
        co_return;
    }
    isPostingAccountInfo(true);
    // Taken before the wait, because the profile may change while the request is under way.
    // Recording the later state would mark a change as uploaded that was not in this request.
    std::string content = BackupContent();
    auto request = Send(BuildBackendUrl("UploadUserData.php"), GetPostParamsStateOfAccount());
    co_await engine::Wait(request);
    if (request->HasError()) {
        transmissionError |= postUserError;
        LogError("UploadUserData.php error:" + request->Error());
    } else {
        // Remembered only on success; BackupAccountDelayedWhenChanged compares against it.
        lastUploadedBackup_ = std::move(content);
    }
    Log("Upload user data:" + request->Text());
    // Reached after success and failure alike. If it were skipped on an error, BackupAccount would
    // refuse all uploads from then on.
    isPostingAccountInfo(false);
    DeactivateWaiting();
    // Runs after a failed upload too, so a player waiting to play is not held up by the backup.
    PressPlayWhenWaitingForLogin(true);
}

// Sends the same fields as PostUserInfo to another endpoint. It does not look at
// IsBestBackupUploaded and leaves the record of the last uploaded content alone.
engine::Routine BackEndManager::PostAccountInfo() {
    isPostingAccountInfo(true);
    auto request = Send(BuildBackendUrl("BackupAccount.php"), GetPostParamsStateOfAccount());
    co_await engine::Wait(request);
    if (request->HasError()) LogError("BackupAccount.php error:" + request->Error());
    isPostingAccountInfo(false);
}

// ---- account-details mail and ban query

void BackEndManager::SendUserInfo(std::function<void(bool sent)> done) { StartRoutine(PostSendUserInfo(std::move(done))); }

engine::Routine BackEndManager::PostSendUserInfo(std::function<void(bool sent)> done) {
    Encryptor cipher = AccountCryptor();
    PostParams p;
    p.Add("nick", StoredNick());
    p.Add("mail", cipher.Encrypt(StoredMail()));
    // The check word is shared with the server, which recognises the account's key by it.
    p.Add("crc", cipher.Encrypt(engine::Settings::Get("backend-check-word")));
    p.Add("ver", kVersion);
    auto request = Send(BuildBackendUrl("SendUserInfo.php"), p);
    co_await engine::Wait(request);
    if (request->HasError()) LogError("SendUserInfo.php error:" + request->Error());
    // The callback may be empty. It is told whether the request itself went through; the text of
    // the reply is not examined.
    if (done) done(!request->HasError());
}

void BackEndManager::IsUserBanned() { StartRoutine(PostIsUserBanned()); }

engine::Routine BackEndManager::PostIsUserBanned() {
    std::string nick = StoredNick();
    PostParams p;
    p.Add("nick", nick);
    p.Add("ver", kVersion);
    p.Add("nickcr", AccountCryptor().Encrypt(nick));
    // Not a coroutine itself: the fields are built at once and the routine made by Exchange is
    // passed on. The handler reacts to "YES" alone, so any other reply leaves the login state
    // untouched.
    return Exchange("IsUserBanned.php", p, [](const std::string& reply, const std::string&) {
        if (reply == "YES") UserAccount::Instance().loginState = LoginState::CheaterEnd;
    });
}

} // namespace zv
