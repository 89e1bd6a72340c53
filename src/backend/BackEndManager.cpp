/*
 * Talks to the game's HTTP backend: it builds form posts, sends them from engine routines and
 * retries certain failures. A public upload call starts a routine that fills PostParams, sends
 * them through Send or Exchange and waits for the reply without blocking the frame. Some failures
 * set a bit in transmissionError, which Update later picks up, one at a time and spaced out. Flags
 * that must outlive the scene object sit in a file-level State, which an engine reset returns to
 * its defaults. Many posts carry the nick both plain and encrypted, with the account id as the
 * key.
 */
#include "backend/BackEndManager.h"

#include "backend/BackEndManagerInternal.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <utility>

#include "backend/GamePropertiesManager.h"
#include "chat/RequestController.h"
#include "core/AppConstant.h"
#include "core/AppManager.h"
#include "core/ConvertUtils.h"
#include "core/HVDebug.h"
#include "core/StringUtils.h"
#include "core/SystemUtils.h"
#include "core/TextForms.h"
#include "core/Utf16.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "garage/TankStats.h"
#include "garage/TankUpgrades.h"
#include "match/GameStats.h"
#include "menu/MenuManager.h"
#include "netmatch/TeamPlay.h"
#include "platform/Crypto.h"
#include "platform/Preferences.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/Encryptor.h"
#include "profile/PropertiesManager.h"
#include "profile/UserAccount.h"
#include "profile/UserSettings.h"

namespace zv {

using namespace backend_detail;

namespace {

// Kept outside the component, so these flags are shared by successive BackEndManager objects. The
// instance is a Ref that is tested before each use, as the object may be gone while the flags
// remain.
struct State {
    engine::Ref<BackEndManager> instance;
    bool isReady = false;
    bool isPostingAccountInfo = false;
    bool isActiveBackupAccountDelayed = false;
    bool hasCalledBackendMessage = false;
};
State state;
// The comma expression registers the hook during static initialisation; the bool merely gives that
// call a place to run. The hook assigns a whole new State, so an added field with a default
// initialiser is reset without further code.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

// The address as it may appear in a log: never its query, which can carry the account id.
std::string WithoutQuery(const std::string& url) { return url.substr(0, url.find('?')); }

// Gives the text after the last slash: "a/b/Sync.php?x=1/2" becomes "Sync.php". The query has to
// go first, or the slash inside it would be taken for the last one.
std::string EndpointOf(const std::string& url) {
    std::string path = WithoutQuery(url);
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// An empty result stands for no stored password, and GetAccountId turns to the mail on it.
std::string ReadStoredPassword() { return DaoManagerEncrypted().ReadString("psw", ""); }


// Read anew for each request, so a change of the preference takes effect with the next one.
bool TrafficLogOn() { return platform::Preferences::GetInt("devlog", 0) == 1; }

} // namespace

// ---- PostParams

void BackEndManager::PostParams::Add(const std::optional<std::string>& key, const std::optional<std::string>& val) {
    // An empty key is dropped with a warning and the rest of the form still goes out. A duplicate
    // key throws std::invalid_argument instead, so callers must add each name once. A missing
    // value is sent as an empty one.
    if (!key || key->empty()) {
        engine::Log::Warning("PostParams.Add failed empty key.");
        return;
    }
    for (auto& [name, value] : postParams)
        if (name == *key) throw std::invalid_argument("PostParams.Add failed: the key " + *key + " is already present.");
    postParams.emplace_back(*key, val.value_or(""));
}

// ---- instance and readiness

BackEndManager* BackEndManager::Instance() {
    // The cached Ref serves as long as its object lives; after that the scene is searched by name
    // again. A miss is not cached, so a call that came too early can succeed later.
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(BackEndManagerObject);
    BackEndManager* found = object ? object->GetComponent<BackEndManager>() : nullptr;
    if (!found) {
        HVDebug::LogError(std::string("BackEndManager.Instance: missing scene object ") + BackEndManagerObject);
        return nullptr;
    }
    state.instance = found;
    return found;
}

// Needs both a live instance and the flag, since the flag can still be set from an object that is
// gone. Each negative answer writes a warning, so polling this every frame fills the log.
bool BackEndManager::IsReady() {
    if (state.instance && state.isReady) return true;
    std::string who = state.instance ? state.instance->GetGameObject().Name() : "null";
    HVDebug::LogWarning("BackEndManager is not ready yet. Instance=" + who +
                        " isReady=" + (state.isReady ? "True" : "False"));
    return false;
}
void BackEndManager::IsReady(bool value) { state.isReady = value; }

// These overload pairs read and write State, so the values belong to no single object and a new
// BackEndManager finds them as the last one left them.
bool BackEndManager::isPostingAccountInfo() { return state.isPostingAccountInfo; }
void BackEndManager::isPostingAccountInfo(bool value) { state.isPostingAccountInfo = value; }
bool BackEndManager::isActiveBackupAccountDelayed() { return state.isActiveBackupAccountDelayed; }
void BackEndManager::isActiveBackupAccountDelayed(bool value) { state.isActiveBackupAccountDelayed = value; }
bool BackEndManager::hasCalledBackendMessage() { return state.hasCalledBackendMessage; }
void BackEndManager::hasCalledBackendMessage(bool value) { state.hasCalledBackendMessage = value; }

// ---- lifecycle

void BackEndManager::Awake() {
    // Chosen here as well as in Setup, so that a test build never reaches the release path,
    // not even with a request started before the first frame.
    useDevelUrl_ = AppManager::IsTestApp();
}

void BackEndManager::Start() {
    Setup();
    UserAccount& account = UserAccount::Instance();
    // The flag sits on the account, not on this object, so a BackEndManager created later does not
    // subscribe again and have each sign-in handled twice.
    if (!account.IsSetSignInAction) {
        // Once per process, through Instance: the handlers reach whichever client is alive then.
        account.SubscribeSignInSucceeded([] {
            if (BackEndManager* backend = BackEndManager::Instance()) backend->SignedInSucceeded();
        });
        account.SubscribeSignInFailed([] {
            if (BackEndManager* backend = BackEndManager::Instance()) backend->SignedInFailed();
        });
        account.IsSetSignInAction = true;
    }
}

void BackEndManager::Setup() {
    // True means that no upgrades are waiting: UploadTankUpgrades returns at once until the flag
    // is set to false elsewhere.
    IsUploadUpgradesToBackend = true;
    IsCompletedUserFreeForClan = true;
    IsChangeUser = false;
    // A later Setup in the same run leaves these two as they are, so a backup still marked as not
    // uploaded is not forgotten.
    if (AppManager::IsAppFreshlyStarted()) {
        IsBestBackupUploaded = true;
        IsReturnFromBackground = false;
    }
    useDevelUrl_ = AppManager::IsTestApp();
    MigratePlainPassword();
}

// Starts at most one retry per interval. The bits are tested in a fixed order, backup first, so
// with several set the others wait for later rounds. Each bit is cleared before its retry starts,
// which lets a renewed failure set it again.
void BackEndManager::Update() {
    if (transmissionError == 0) return;
    float now = engine::Time::TimeSinceStart();
    if (now - timeToStartLastTransmission < timeBeetwenTransmission) return;
    timeToStartLastTransmission = now;
    if (transmissionError & bestBackupError) {
        transmissionError &= ~bestBackupError;
        Log("repeat get best backup");
        StartRoutine(GetNewBestBackup());
        ++countGetBestBackup;
    } else if (transmissionError & (purchaseTankError | tankStatisticError)) {
        // Clears exactly one bit. With both set, purchaseTankError goes now and tankStatisticError
        // stays for a later round, so two failures lead to two PostUserInfo calls. The next branch
        // works the same way.
        transmissionError &= ~((transmissionError & purchaseTankError) ? purchaseTankError : tankStatisticError);
        StartRoutine(PostUserInfo());
    } else if (transmissionError & (tankUpgradeError | postUserError)) {
        transmissionError &= ~((transmissionError & tankUpgradeError) ? tankUpgradeError : postUserError);
        StartRoutine(PostUserInfo());
    } else if (transmissionError & uploadSetupError) {
        // If another upload is already running, UploadSetup does nothing, and that run sets the
        // bit again should it fail as well.
        transmissionError &= ~uploadSetupError;
        UploadSetup();
    } else {
        // Bits nobody sets would otherwise keep the loop busy for ever.
        HVDebug::LogWarning("BackEndManager: unknown retry bits cleared", transmissionError);
        transmissionError = 0;
    }
}

// ---- the frame of every request

std::string BackEndManager::BaseUrl() const {
    return useDevelUrl_ ? AppConstant::baseNewUrlDevel() : AppConstant::baseNewUrl();
}

void BackEndManager::WriteToFile(bool isWrite, const std::string& url) {
    if (!isWrite) return;
    // The file name is fixed: nothing from outside decides where the line goes.
    const std::filesystem::path file = std::filesystem::path(engine::Application::PersistentDataPath()) / "Backend_functions.txt";
    std::ofstream out(file, std::ios::app | std::ios::binary);
    if (out) out << WithoutQuery(url) << '\n';
    // Tested again after the write, so one warning covers both a file that did not open and a
    // write error the stream has noticed.
    if (!out) engine::Log::Warning("Backend_functions.txt cannot be written in the data folder");
}

// The log line loses the query, but the caller gets the address whole.
std::string BackEndManager::BuildBackendUrl(const std::string& path) {
    std::string url = BaseUrl() + path;
    Log("BuildBackendUrl: " + WithoutQuery(url));
    return url;
}

// Takes the instance from State rather than through Instance(), so a post made with no live object
// still goes out, without an error about the missing scene object; just the traffic note is left
// out.
std::shared_ptr<platform::HttpRequest> BackEndManager::Post(const std::string& url, const PostParams& fields) {
    auto request = platform::HttpClient::PostForm(url, fields.GetParams());
    if (auto* self = state.instance.Get()) self->NoteTraffic(url, &fields, request);
    return request;
}

std::shared_ptr<platform::HttpRequest> BackEndManager::Get(const std::string& url) {
    auto request = platform::HttpClient::Get(url);
    if (auto* self = state.instance.Get()) self->NoteTraffic(url, nullptr, request);
    return request;
}

// The counterpart of Post for routines running on this object: traffic is noted here, whichever
// instance State holds.
std::shared_ptr<platform::HttpRequest> BackEndManager::Send(const std::string& url, const PostParams& fields) {
    auto request = platform::HttpClient::PostForm(url, fields.GetParams());
    NoteTraffic(url, &fields, request);
    return request;
}

std::shared_ptr<platform::HttpRequest> BackEndManager::SendGet(const std::string& url) {
    auto request = platform::HttpClient::Get(url);
    NoteTraffic(url, nullptr, request);
    return request;
}

// Does nothing unless the devlog preference is 1. Names are joined with commas, as in
// "nick,nickcr,ver"; a GET passes null for fields and leaves the list empty.
void BackEndManager::NoteTraffic(const std::string& url, const PostParams* fields,
                                 const std::shared_ptr<platform::HttpRequest>& request) {
    if (!TrafficLogOn()) return;
    std::string names;
    if (fields)
        for (auto& [name, value] : fields->GetParams()) names += (names.empty() ? "" : ",") + name;
    std::string line = "Backend traffic: " + EndpointOf(url) + " fields=" + names;
    HVDebug::Log(line);
    // The watching routine needs an active object to run on. On an inactive one the request is
    // still logged above, but its outcome is not.
    if (IsActiveAndEnabled()) StartRoutine(WatchTraffic(EndpointOf(url), names, request));
}

// Writes the outcome of one request to the traffic log: the endpoint, its field names and the
// reply status, never a value; the same line goes to the developer log on the server.
engine::Routine BackEndManager::WatchTraffic(std::string endpoint, std::string fieldNames,
                                             std::shared_ptr<platform::HttpRequest> request) {
    co_await engine::Wait(request);
    std::string line = "Backend traffic: " + endpoint + " fields=" + fieldNames +
                       " status=" + std::to_string(request->StatusCode()) + (request->HasError() ? " failed" : "");
    HVDebug::Log(line);
    // PostDeveloperLog must not go through Send: that would call NoteTraffic, start another watch
    // and post another line, without end.
    StartRoutine(PostDeveloperLog(line));
}

// The parameters are taken by value because the coroutine goes on after its caller has returned,
// when references to the caller's locals would dangle. onReply gets the trimmed text first and the
// raw text second. Either handler may be empty: a reply is then ignored, and an error goes to
// LogError with the endpoint's name.
engine::Routine BackEndManager::Exchange(std::string endpoint, PostParams fields, ReplyHandler onReply,
                                         std::function<void(const std::string& error)> onFailure) {
    auto request = Send(BuildBackendUrl(endpoint), fields);
    co_await engine::Wait(request);
    if (request->HasError()) {
        if (onFailure)
            onFailure(request->Error());
        else
            LogError(endpoint + " error:" + request->Error());
        co_return;
    }
    if (onReply) onReply(ReplyText(*request), request->Text());
}

// Three standard fields plus one from the caller. The name must not be "nick", "id" or "did",
// because Add throws on a key already present.
BackEndManager::PostParams BackEndManager::CreatePostParams(const std::string& name, const std::string& value) {
    PostParams p;
    p.Add("nick", platform::Preferences::GetString("pnkn", ""));
    p.Add("id", AccountIdField());
    p.Add("did", SystemUtils::GetDeviceUniqueId());
    p.Add(name, value);
    return p;
}

// The account id is looked up at each call, so an Encryptor made after a change of the stored
// password uses the new key.
Encryptor BackEndManager::AccountCryptor() { return Encryptor(GetAccountId()); }

void BackEndManager::MigratePlainPassword() { DaoManagerEncrypted::MigratePlainPassword(); }

// The stored password comes first and the mail is used only when there is none. Migration runs
// ahead of the read, so that a password it has just moved is already found. Changing this order
// changes the key of every encrypted field.
std::string BackEndManager::GetAccountId() {
    MigratePlainPassword();
    std::string password = ReadStoredPassword();
    if (!password.empty()) return password;
    return platform::Preferences::GetString("mail", "");
}

// This field holds the nick encrypted under the account id, not the id itself, which serves as the
// key.
std::string BackEndManager::AccountIdField() {
    return AccountCryptor().Encrypt(platform::Preferences::GetString("pnkn", ""));
}

std::string BackEndManager::ReplyText(const platform::HttpRequest& request) { return StringUtils::Trim(request.Text()); }

void BackEndManager::LogErrorIfAny(const platform::HttpRequest& request) {
    if (request.HasError()) HVDebug::LogWarning("WWW Error: " + request.Error());
}

void BackEndManager::Log(const std::string& message) { HVDebug::Log(message); }

void BackEndManager::LogError(const std::string& message) { HVDebug::LogError(message); }

engine::Routine BackEndManager::PostDeveloperLog(std::string message) {
    PostParams p;
    std::string nick = platform::Preferences::GetString("pnkn", "");
    p.Add("msg", message);
    p.Add("nick", nick);
    p.Add("nickcr", AccountCryptor().Encrypt(nick));
    p.Add("ver", kVersion);
    // Straight to the client: a developer-log post neither logs its address nor adds traffic lines.
    auto request = platform::HttpClient::PostForm(BaseUrl() + "BackEndLog.php", p.GetParams());
    // The request's outcome is not looked at, so a failed log post is neither reported nor
    // repeated.
    co_await engine::Wait(request);
}

// ---- uploads

void BackEndManager::UploadSetup() {
    // A call made while an upload is running is dropped, not queued.
    if (isUploadSetup) return;
    StartRoutine(PostUploadSetup());
}

engine::Routine BackEndManager::PostUploadSetup() {
    // Set before the wait, so that the check in UploadSetup sees it for as long as the request is
    // under way.
    isUploadSetup = true;
    std::string nick = platform::Preferences::GetString("pnkn", "");
    PostParams p;
    p.Add("nick", nick);
    p.Add("nickcr", AccountCryptor().Encrypt(nick));
    // AccountCryptor reads the stored password at each call, so the fields below share one
    // Encryptor.
    Encryptor cipher = AccountCryptor();
    p.Add("mail", cipher.Encrypt(StoredMail()));
    p.Add("iva", cipher.Encrypt(TextForms::Bool(PropertiesManager::CameraSwitchAxisY())));
    // Enums travel as their integer values, so renumbering the enumerators behind this field or
    // the next one changes what the backend receives.
    p.Add("jb", cipher.Encrypt(std::to_string(static_cast<int>(PropertiesManager::JoyType()))));
    p.Add("fb", cipher.Encrypt(std::to_string(static_cast<int>(PropertiesManager::FireType()))));
    p.Add("mus", cipher.Encrypt(TextForms::Bool(PropertiesManager::IsMusic())));
    p.Add("vm", cipher.Encrypt(PropertiesManager::Language()));
    p.Add("vme", cipher.Encrypt(TextForms::Bool(PropertiesManager::IsVoiceMesagesEnabled())));
    p.Add("gq", cipher.Encrypt(TextForms::Bool(PropertiesManager::IsGameGraphicsLowQuality())));
    p.Add("as", cipher.Encrypt(TextForms::Float(PropertiesManager::CameraRotationSpeed())));
    p.Add("did", cipher.Encrypt(SystemUtils::GetDeviceUniqueId()));
    p.Add("ver", kVersion);
    p.Add("autoaim", TextForms::Bool(PropertiesManager::IsAutomaticGunSight()));
    p.Add("semiaim", std::to_string(PropertiesManager::AutomaticGunSight()));
    p.Add("acty", "0");
    auto request = Send(BuildBackendUrl("UploadSetup.php"), p);
    co_await engine::Wait(request);
    if (request->HasError()) {
        // Update starts the upload again after its interval. The routine then reads the settings
        // anew, so the retry sends the values current at that time, not the ones that failed.
        transmissionError |= uploadSetupError;
        LogError("UploadSetup.php error:" + request->Error());
    }
    // Reached after a failure too. A new early exit above would have to clear the flag as well, or
    // UploadSetup would return at once from then on, Update's retry included.
    isUploadSetup = false;
}

void BackEndManager::UploadSetupBlaster() { StartRoutine(PostUploadSetupBlaster()); }

engine::Routine BackEndManager::PostUploadSetupBlaster() {
    std::string nick = platform::Preferences::GetString("pnkn", "");
    PostParams p;
    p.Add("nick", nick);
    p.Add("nickcr", AccountCryptor().Encrypt(nick));
    // Pairs each form field with its key binding, so the loop can encrypt them all alike. A
    // further binding needs a field name of its own, as Add refuses a repeated one.
    const std::pair<const char*, BlasterKeyEnum> bindings[] = {
        {"blaster1", UserSettings::FireButton()},        {"blaster2", UserSettings::PlayButton()},
        {"blaster3", UserSettings::MenuButton()},        {"blaster4", UserSettings::MoveForwardButton()},
        {"blaster5", UserSettings::MoveBackwardButton()}, {"blaster6", UserSettings::MoveLeftButton()},
        {"blaster7", UserSettings::MoveRightButton()},   {"blaster9", UserSettings::SniperButton()}};
    for (const auto& [field, key] : bindings) p.Add(field, AccountCryptor().Encrypt(std::to_string(static_cast<int>(key))));
    p.Add("ver", kVersion);
    auto request = Send(BuildBackendUrl("UploadSetupBlaster.php"), p);
    co_await engine::Wait(request);
    // No retry bit is set here, so a failed post is just logged and the bindings go out again with
    // the next call.
    if (request->HasError()) LogError("UploadSetupBlaster.php error:" + request->Error());
}

void BackEndManager::ChangeUserAccount(const std::string& type, int price) {
    StartRoutine(PostChangeUserAccount(type, price));
}

engine::Routine BackEndManager::PostChangeUserAccount(std::string type, int price) {
    std::string nick = platform::Preferences::GetString("pnkn", "");
    PostParams p;
    p.Add("nick", nick);
    p.Add("nickcr", AccountCryptor().Encrypt(nick));
    p.Add("type", type);
    p.Add("price", std::to_string(price));
    p.Add("ver", kVersion);
    // Hands back Exchange's routine instead of waiting for it, so this function is no coroutine
    // and p is gone as soon as it returns. The empty reply handler means that a successful answer
    // is ignored. The lambda captures this, so the object has to be alive when the error arrives.
    return Exchange("ChangeAccountPrice.php", p, {},
                    [this](const std::string& error) { Log("ChangeAccountPrice.php error:" + error); });
}

void BackEndManager::BackEndAnalytics(const std::string& text) { StartRoutine(PostBackEndAnalytics(text)); }

engine::Routine BackEndManager::PostBackEndAnalytics(std::string text) {
    // Carries just the text and the version, with no nick or account field.
    PostParams p;
    p.Add("text", text);
    p.Add("ver", kVersion);
    return Exchange(
        "Analytics.php", p, [this](const std::string&, const std::string& raw) { Log("Analytics.php result: " + raw); },
        [this](const std::string& error) { Log("Analytics.php error:" + error); });
}

// ---- profile and match uploads

void BackEndManager::UploadTankStatistic(int vehicleId) { StartRoutine(PostTankStatistic(vehicleId)); }

engine::Routine BackEndManager::PostTankStatistic(int vehicleId) {
    Encryptor cipher = AccountCryptor();
    std::string nick = platform::Preferences::GetString("pnkn", "");
    PostParams p;
    p.Add("acty", "0");
    p.Add("nick", nick);
    p.Add("coin", cipher.Encrypt(std::to_string(PropertiesManager::Coins())));
    p.Add("xp", cipher.Encrypt(std::to_string(PropertiesManager::XP())));
    p.Add("blitzes", cipher.Encrypt(std::to_string(PropertiesManager::Blitzes())));
    p.Add("tid", cipher.Encrypt(std::to_string(vehicleId)));
    // The statistics are packed into one string by TankStats, so they travel as a single encrypted
    // field beside the vehicle id.
    p.Add("ts", cipher.Encrypt(TankStats(vehicleId).GetDaoString()));
    p.Add("mail", cipher.Encrypt(StoredMail()));
    p.Add("ver", kVersion);
    p.Add("nickcr", cipher.Encrypt(nick));
    auto request = Send(BuildBackendUrl("TankStatistic.php"), p);
    co_await engine::Wait(request);
    if (request->HasError()) {
        // Update answers this bit with PostUserInfo, not with a repeat of this post; the vehicle
        // id is not kept for a retry.
        transmissionError |= tankStatisticError;
        LogError("TankStatistic.php error:" + request->Error());
    }
}

void BackEndManager::UploadTankUpgrades(int vehicleId) {
    // Whoever changes the upgrades has to set the flag to false beforehand. It goes back to true
    // before the request starts, so repeated calls send once. A failure does not set it to false
    // again but is left to tankUpgradeError and Update.
    if (IsUploadUpgradesToBackend) return;
    IsUploadUpgradesToBackend = true;
    StartRoutine(PostTankUpgrades(vehicleId));
}

engine::Routine BackEndManager::PostTankUpgrades(int vehicleId) {
    Encryptor cipher = AccountCryptor();
    std::string nick = StoredNick();
    TankUpgrades levels(vehicleId);
    PostParams p;
    p.Add("acty", "0");
    p.Add("nick", nick);
    p.Add("coin", cipher.Encrypt(std::to_string(PropertiesManager::Coins())));
    p.Add("mail", cipher.Encrypt(StoredMail()));
    p.Add("fp", cipher.Encrypt(std::to_string(levels.FirePowerLevel())));
    p.Add("pr", cipher.Encrypt(std::to_string(levels.ProtectionLevel())));
    p.Add("cs", cipher.Encrypt(std::to_string(levels.CrewLevel())));
    p.Add("mo", cipher.Encrypt(std::to_string(levels.MobilityLevel())));
    p.Add("vr", cipher.Encrypt(std::to_string(levels.ViewRangeLevel())));
    p.Add("tid", cipher.Encrypt(std::to_string(vehicleId)));
    p.Add("ver", kVersion);
    p.Add("nickcr", cipher.Encrypt(nick));
    auto request = Send(BuildBackendUrl("TankUpgrades.php"), p);
    co_await engine::Wait(request);
    if (request->HasError()) {
        transmissionError |= tankUpgradeError;
        LogError("TankUpgrades.php error:" + request->Error());
    }
}

void BackEndManager::SaveTapPointer() { StartRoutine(PostSaveTapPointer()); }

engine::Routine BackEndManager::PostSaveTapPointer() {
    // NickFields has already added nick and nickcr, so neither may be added again below.
    PostParams p = backend_detail::NickFields();
    p.Add("ver", kVersion);
    const std::string mask = std::to_string(PropertiesManager::HelpHand());
    Log("HelpHand: " + mask);
    p.Add("heha", mask);
    auto request = Send(BuildBackendUrl("SaveTapPointer.php"), p);
    co_await engine::Wait(request);
    // Both outcomes end in the log; no bit is set, so a failure is not retried.
    if (request->HasError())
        LogError(StringUtils::Trim(request->Error()));
    else
        Log(StringUtils::Trim(request->Text()));
}

void BackEndManager::SaveAchievements() { StartRoutine(PostSaveAchievements()); }

engine::Routine BackEndManager::PostSaveAchievements() {
    std::string nick = platform::Preferences::GetString("pnkn", "");
    PostParams p;
    p.Add("nick", nick);
    p.Add("nickcr", AccountCryptor().Encrypt(nick));
    p.Add("ver", kVersion);
    p.Add("aok", std::to_string(PropertiesManager::ActualOrder()));
    p.Add("ask", std::to_string(PropertiesManager::ActualStep()));
    p.Add("lwck", std::to_string(PropertiesManager::LastWinsCount()));
    p.Add("ldck", std::to_string(PropertiesManager::LastDamageCount()));
    p.Add("lbck", std::to_string(PropertiesManager::LastBattlesCount()));
    p.Add("lkck", std::to_string(PropertiesManager::LastKillsCount()));
    p.Add("luidk", std::to_string(PropertiesManager::LastUsedID()));
    p.Add("lawk", PropertiesManager::LastAttributesWrited() ? "True" : "False");
    p.Add("lavk", std::to_string(PropertiesManager::LastAchievementVersion()));
    p.Add("lfuk", std::to_string(PropertiesManager::LastFullUpgraded()));
    p.Add("fuwk", PropertiesManager::FullUpgradeWrited() ? "True" : "False");
    // Without a failure handler, Exchange logs an error under the endpoint's name, and nothing
    // retries it. SaveMedals works the same way.
    return Exchange("UploadUserAchievement.php", p, [this](const std::string&, const std::string& raw) { Log("Result: " + raw); });
}

void BackEndManager::SaveMedals() { StartRoutine(PostSaveMedals()); }

engine::Routine BackEndManager::PostSaveMedals() {
    std::string nick = platform::Preferences::GetString("pnkn", "");
    PostParams p;
    p.Add("nick", nick);
    p.Add("nickcr", AccountCryptor().Encrypt(nick));
    p.Add("ver", kVersion);
    p.Add("mek", std::to_string(PropertiesManager::MedalExecutioner()));
    p.Add("magk", std::to_string(PropertiesManager::MedalAceGunner()));
    p.Add("mtkk", std::to_string(PropertiesManager::MedalTankKiller()));
    p.Add("mdk", std::to_string(PropertiesManager::MedalDefender()));
    return Exchange("UploadUserMedals.php", p, [this](const std::string&, const std::string& raw) { Log("Result: " + raw); });
}

// ---- helpers of the request rooms

namespace backend_detail {

std::string StoredNick() { return platform::Preferences::GetString("pnkn", ""); }

std::string NickCipher(const std::string& nick) { return BackEndManager::AccountCryptor().Encrypt(nick); }

// The nick is read once, so the plain field and the encrypted one are sure to hold the same name.
BackEndManager::PostParams NickFields() {
    const std::string nick = StoredNick();
    BackEndManager::PostParams p;
    p.Add("nick", nick);
    p.Add("nickcr", NickCipher(nick));
    return p;
}

void PasteChatLine(const std::string& text) { RequestController::PasteSystemMessage(text, RequestController::SystemColour); }

void PlayMenuRefusal() {
    // The menu may not exist, and the refusal is then silent.
    if (MenuManager* menu = MenuManager::Instance()) menu->PlayAudioNegative();
}

// For text with a fixed number of fields: too few or too many pieces give nullopt, so a caller
// with a result can index up to pieces - 1 without further checks. With "|" and 3 pieces, "a|b" is
// refused.
std::optional<std::vector<std::string>> SplitExactly(const std::string& text, const std::string& separator,
                                                     std::size_t pieces) {
    std::vector<std::string> parts = StringUtils::Split(text, separator);
    if (parts.size() != pieces) return std::nullopt;
    return parts;
}

// rfind with position 0 can match at the start only, so the rest of the text is not searched as it
// would be with find. An empty prefix matches any text.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// Lowercased so that the same mail typed with other capitals is sent alike. GetAccountId reads the
// preference itself, so a key made from the mail keeps its capitals.
std::string StoredMail() { return LowerText(platform::Preferences::GetString("mail", "")); }

// Unlike GetAccountId this does not fall back to the mail: with no password stored the result is
// empty.
std::string StoredPassword() {
    BackEndManager::MigratePlainPassword();
    return ReadStoredPassword();
}

// Goes through UTF-16 because lowercasing single UTF-8 bytes would miss or damage letters outside
// ASCII. Each unit is replaced by one unit, so the length in units stays the same.
std::string LowerText(const std::string& text) {
    std::u16string units = Utf16::FromUtf8(text);
    for (char16_t& c : units) c = Utf16::ToLower(c);
    return Utf16::ToUtf8(units);
}

// Runs the writes of change as one preferences transaction, so a profile is not left half updated.
// A failure is logged but not returned, so the caller cannot tell from here that nothing was
// stored.
void AsOneChange(const std::function<void()>& change) {
    if (!platform::Preferences::RunTransaction(change))
        HVDebug::LogError("BackEndManager: a profile change was not stored and was given up whole");
}

} // namespace backend_detail

// ---- device identifiers

namespace {
// The two flags tell "not looked up yet" from "looked up and empty", which the strings alone
// cannot.
struct NetState {
    std::string macAddress;
    std::string imei;
    bool isMacAddressResolved = false;
    bool isImeiResolved = false;
};
NetState netState;
// Both unnamed namespaces here are one scope, so this needs a name other than registered. The hook
// makes the next call after an engine reset look the identifiers up again.
const bool netRegistered = (engine::Engine::AddResetHook([] { netState = NetState{}; }), true);
} // namespace

std::string NetUtils::GetMacAddress() {
    if (!netState.isMacAddressResolved) {
        // Set first, so that a failed attempt is not repeated. No Wi-Fi service exists off the phone.
        netState.isMacAddressResolved = true;
        netState.macAddress = "";
    }
    HVDebug::Log("MacAddress = " + netState.macAddress);
    return netState.macAddress;
}

// Works like GetMacAddress: the first call settles the result, and later ones return the stored
// string until a reset clears the flag.
std::string NetUtils::GetIMEI() {
    if (!netState.isImeiResolved) {
        netState.isImeiResolved = true;
        netState.imei = "";
    }
    HVDebug::Log("IMEI = " + netState.imei);
    return netState.imei;
}

std::string NetUtils::ShowNetworkInterfaces() { return ""; }

} // namespace zv
