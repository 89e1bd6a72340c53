#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "platform/http/HttpClient.h"
#include "profile/Encryptor.h"

namespace zv {


// The game's only client of its own HTTP server. Every exchange is a public operation that starts
// a Post... routine on this component; the routine sends one request, waits, and applies the reply
// itself. Callers never get a value back.
class BackEndManager : public engine::Component {
public:
    static constexpr const char* BackEndManagerObject = "BackEndManager";

    static constexpr float timeBeetwenTransmission = 5.0f;
    static constexpr int bestBackupError = 1;
    static constexpr int purchaseTankError = 2;
    static constexpr int tankStatisticError = 4;
    static constexpr int tankUpgradeError = 8;
    static constexpr int postUserError = 16;
    static constexpr int uploadSetupError = 32;

    // The form fields of one request; the insertion order is the order on the wire.
    class PostParams {
    public:
        PostParams() = default;
        // An empty key is dropped with a warning; a missing value is stored as "". A repeated key
        // is a programming error: it throws, which ends the building routine before anything is sent.
        void Add(const std::optional<std::string>& key, const std::optional<std::string>& val);
        const platform::HttpFields& GetParams() const { return postParams; }

    private:
        platform::HttpFields postParams;
    };

    // The component on the scene object "BackEndManager", or nullptr with an error log line.
    static BackEndManager* Instance();
    static bool IsReady();
    static void IsReady(bool value);

    static bool isPostingAccountInfo();
    static void isPostingAccountInfo(bool value);
    static bool isActiveBackupAccountDelayed();
    static void isActiveBackupAccountDelayed(bool value);
    static bool hasCalledBackendMessage();
    static void hasCalledBackendMessage(bool value);

    // Pending retries after failed uploads (the error bits above); 0 = nothing pending.
    int transmissionError = 0;
    // Game time at which the retry loop last acted.
    float timeToStartLastTransmission = 0;
    int countGetBestBackup = 0;
    int maxGetBestBackup = 3;
    bool isUploadSetup = false;

    bool IsBestBackupUploaded = false;
    bool IsReturnFromBackground = false;
    bool IsChangeUser = false;
    bool IsUploadUpgradesToBackend = true;
    bool IsCompletedUserFreeForClan = true;
    bool CanGetClanListClans = true;
    bool CanGetClanListWar = true;
    std::int32_t CurrentCheckClanIterator = 0;
    std::string BackupToRestoreJson;

    void Awake() override;
    void Start() override;
    void Update() override;

    void Setup();
    // Base address (from the settings, with the build's path prefix) + path; logs the address
    // without its query.
    std::string BuildBackendUrl(const std::string& path);
    std::string BaseUrl() const;
    static std::shared_ptr<platform::HttpRequest> Post(const std::string& url, const PostParams& fields);
    static std::shared_ptr<platform::HttpRequest> Get(const std::string& url);
    PostParams CreatePostParams(const std::string& name, const std::string& value);

    // A new cipher each time, keyed by the account id, so a changed password counts at once.
    static Encryptor AccountCryptor();
    // The stored password (encrypted store), else the stored mail address.
    static std::string GetAccountId();
    // What every request sends as its "id" field: the stored nick enciphered under the account id,
    // the same text the sign-in already sends, so the field never carries the password itself.
    static std::string AccountIdField();
    // A password left in the plain preferences by an older version moves to the encrypted store once.
    static void MigratePlainPassword();
    // The reply body trimmed of white space at both ends, as every handler compares it.
    static std::string ReplyText(const platform::HttpRequest& request);
    static void LogErrorIfAny(const platform::HttpRequest& request);
    void Log(const std::string& message);
    void LogError(const std::string& message);

    // The account-state field set of every whole-account upload.
    PostParams GetPostParamsStateOfAccount();
    // The best-backup question's fields, every progress value enciphered.
    PostParams GetPostParamsBestBackup();

    // ---- sign-in and account creation (BackEndManagerSignIn.cpp)
    // Password prompts since the last successful login.
    int NumberEnterPassword = 0;
    static bool IsAutomaticLinkToSocial();

    void IsMigrated(bool isFirstStartEver);
    void LoginWithPassword();
    void LoginWithPassword(const std::string& nick, const std::string& password, const std::string& mail);
    void LogIn(const std::string& nick, const std::string& password, const std::string& mail, int accountType,
               const std::string& googleId, bool isFirstStartEver);
    void LoginAfterCreate(const std::string& nick, const std::string& password, const std::string& mail,
                          int accountType, const std::string& googleId);
    // Empties the store, gives the starting progress and searches a free generated nick.
    void CreateAccountWithoutPanel();
    // Registers the free nick with a generated password.
    void CreateAccountWithoutPanel(const std::string& nick);
    void CreateAccount(const std::string& nick, const std::string& password);
    void CreateNewAccount(const std::string& nick, const std::string& password, const std::string& mail,
                          int accountType, const std::string& googleId);
    void ShowConfirmNick(const std::string& nick, const std::string& mail, int accountType);
    // Vehicle 10101, 4000 coins and the starting settings.
    void SetStartProgress();
    void LoginToBackEndSocial(int socialId);
    void MigrateToSocial(int accty);
    void LinkToSocialAutomatic(int socialId);
    void MigrateToSocialAutomatic(int accty);
    void SignedInSucceeded();
    void SignedInFailed() {}

    engine::Routine PostLogIn(std::string nick, std::string password, std::string mail, int accountType,
                              std::string googleId);
    engine::Routine PostGetNewNick(std::string nick);
    engine::Routine PostCreateAccount(std::string nick, std::string password, std::string mail, int accountType,
                                      std::string googleId);
    engine::Routine PostIsExistNick(std::string nick, std::string mail, int accountType);
    engine::Routine PostIsExistNick(std::string nick, std::string password, std::string mail, int accountType,
                                    std::string googleId);
    engine::Routine PostMigrateToSocial(int accty);
    engine::Routine PostMigrateToSocialAutomatic(int accty);

    // The nick search's pause before its next round, in seconds of game time; 0 = none.
    float NickSearchPauseSeconds() const { return nickSearchPause_; }

    // ---- profile backup and account uploads (BackEndManagerBackup.cpp)
    void OnLoggedIn();
    void SyncWithBackend();
    void BackupAccount();
    void BackupAccountDelayed();
    // Asks the backend to mail the account's details; `done` hears whether the request went through.
    void SendUserInfo(std::function<void(bool sent)> done = {});
    void IsUserBanned();
    engine::Routine GetNewBestBackup();
    engine::Routine PostUserInfo();
    engine::Routine StartBackupAccountDelayed();
    engine::Routine PostSendUserInfo(std::function<void(bool sent)> done);
    engine::Routine PostIsUserBanned();

    // ---- versions, server configuration and notices (BackEndManagerServer.cpp)
    // The server notice has been answered (or failed), and its text as received.
    bool IsBackendMessage = false;
    std::string BackEndMessageJson;

    void GetLastVersion();
    void GetServerTime();
    void UploadNews();
    void GetMyOrderInLeaderBoard();
    void LogDebugNet(const std::string& roomName, const std::string& myNick, const std::string& otherNick,
                     std::int32_t type, const std::string& text, const std::string& score, bool isTeamA, bool isAI);
    void SetBackendMessage();
    void ReadBackendMessage();
    engine::Routine GetGameProperties(bool viewBackendMessage);
    engine::Routine PostGetLastVersion();
    engine::Routine PostGetServerTime();
    engine::Routine PostNews();
    engine::Routine PostGetLadderBoard();
    engine::Routine PostLogDebugNet(std::string roomName, std::string myNick, std::string otherNick, std::int32_t type,
                                    std::string text, std::string score, bool isTeamA, bool isAI);
    engine::Routine GetBackendMessage();

    // ---- account changes (BackEndManagerAccount.cpp)
    static constexpr int NickChangePrice = 700000;
    void ChangePassword(const std::string& newPassword);
    void ChangeEmail(const std::string& newMail);
    void ChangeNick(const std::string& newNick);
    void ChangeNickFirst(const std::string& newNick);
    void ForgotPassword(const std::string& nick, const std::string& mail);
    engine::Routine PostChangePassword(std::string newPassword);
    engine::Routine PostChangeEmail(std::string newMail);
    engine::Routine PostChangeNick(std::string newNick, bool isFree);
    engine::Routine PostForgotPassword(std::string nick, std::string mail);

    // ---- other uploads
    void ChangeUserAccount(const std::string& type, int price);
    void UploadSetup();
    // The gun controller's eight bindings, each enciphered; the reply is not read.
    void UploadSetupBlaster();
    void BackEndAnalytics(const std::string& text);
    void UploadTankStatistic(int vehicleId);
    // Sends the vehicle's upgrade levels once after each change (IsUploadUpgradesToBackend false).
    void UploadTankUpgrades(int vehicleId);
    // The help-hint bit mask; the reply is only logged.
    void SaveTapPointer();
    void SaveAchievements();
    void SaveMedals();

    engine::Routine PostUploadSetup();
    engine::Routine PostUploadSetupBlaster();
    engine::Routine PostChangeUserAccount(std::string type, int price);
    engine::Routine PostDeveloperLog(std::string message);
    engine::Routine PostBackEndAnalytics(std::string text);
    engine::Routine PostTankStatistic(int vehicleId);
    engine::Routine PostTankUpgrades(int vehicleId);
    engine::Routine PostSaveTapPointer();
    engine::Routine PostSaveAchievements();
    engine::Routine PostSaveMedals();

    // ---- community requests: chat, inbox, user lists, relays, moderation (BackEndManagerChat.cpp),
    // clans and brigade wars (BackEndManagerClan.cpp). Texts with separators are split with bounds:
    // one that does not give the pieces its request needs is refused with a log line.
    // The trimmed reply and the reply as received.
    using ReplyHandler = std::function<void(const std::string& reply, const std::string& raw)>;
    // One exchange of these requests: posts the fields to the endpoint, waits and hands a reply on;
    // a failure goes to `onFailure` with the error text, by default to the error log as the
    // endpoint, " error:" and the error, and nothing else happens.
    engine::Routine Exchange(std::string endpoint, PostParams fields, ReplyHandler onReply,
                             std::function<void(const std::string& error)> onFailure = {});

    // Game time of the last busy-list reply per list type: a type asks again 60 seconds after it.
    std::map<std::int32_t, double> BusyListReplyTimes;
    void SendPublicMessage(const std::string& chatText);
    void RecievePublicMessage(int count);
    void RecieveNewPublicMessage(std::int32_t lastMessage);
    void SendPrivateMessage(const std::string& chatText, const std::string& toUser);
    void RecievePrivateMessage(std::int32_t lastMessage, const std::string& fromUser);
    void SendPlatoonChatMessage(const std::string& message, const std::string& targetPlayer);
    // One fetch of the partner's platoon line at a time: a doorbell during it asks for one more after.
    void GetPlatoonChatMessage(const std::string& fromUser);
    void FindUser(const std::string& searchText);
    void SendNotification(const std::string& nick, const std::string& messageCode, const std::string& message);
    // One inbox fetch at a time: doorbells during it ask for one more after it.
    void GetNotifications();
    void GetCustomNotifications(const std::string& fromNick, const std::string& messageType);
    void SetMessageAsVisible(const std::string& messageId);
    void SetMessageAsRead(const std::string& messageId);
    void DeleteNotification(const std::string& messageId);
    void UserIsBusy(const std::string& nick);
    void GetBusyList(std::int32_t listType);
    void SaveUserList(const std::string& message);
    void SetRpcMessageToBackend(const std::string& message, const std::string& messageType);
    void GetRpcMessageToBackend(const std::string& messageRandomId, const std::string& messageType,
                                const std::string& fromUser);
    void SaveUserBanned(const std::string& bannedId, const std::string& reason);
    void SaveUserBannedFromNick(const std::string& nick, const std::string& reason);
    void AddChatCheater(const std::string& nick);
    // The server's nick filter pairs, one a line, appended to the built-in table.
    void GetBadWords();
    engine::Routine PostSendPublicMessage(std::string chatText);
    engine::Routine PostRecievePublicMessage(int count);
    engine::Routine PostRecieveNewPublicMessage(std::int32_t lastMessage);
    engine::Routine PostSendPrivateMessage(std::string chatText, std::string toUser);
    engine::Routine PostRecievePrivateMessage(std::int32_t lastMessage, std::string fromUser);
    // One private fetch per partner at a time: rings that come while it is out ask for one more
    // fetch after it, never one each.
    engine::Routine PostPrivateFetches(std::int32_t lastMessage, std::string fromUser);
    std::map<std::string, bool> privateFetchAgain_;
    engine::Routine PostSendPlatoonChatMessages(std::string message, std::string targetPlayer);
    engine::Routine PostGetPlatoonChatMessages(std::string fromUser);
    void PlatoonChatFetched(const std::string& fromUser);
    std::string platoonFetchFrom_;
    bool platoonFetchAgain_ = false;
    bool clanWarFetching_ = false;
    bool clanWarFetchAgain_ = false;
    void ClanWarFetched();
    bool clanChatFetching_ = false;
    bool clanChatFetchAgain_ = false;
    void ClanChatFetched();
    void NotificationsFetched();
    bool inboxFetching_ = false;
    bool inboxFetchAgain_ = false;
    engine::Routine PostFindUser(std::string searchText);
    engine::Routine PostSendNotification(std::string nick, std::string messageCode, std::string message);
    engine::Routine PostGetNotifications();
    engine::Routine PostGetCustomNotifications(std::string fromNick, std::string messageType);
    engine::Routine PostSetMessageAsVisible(std::string messageId);
    engine::Routine PostSetMessageAsRead(std::string messageId);
    engine::Routine PostDeleteNotification(std::string messageId);
    engine::Routine PostIsuserBusy(std::string nick);
    engine::Routine PostGetBusyList(std::int32_t listType);
    engine::Routine PostSaveList(std::string listType, std::string list);
    engine::Routine PostSetRpcMessage(std::string message, std::string messageType);
    engine::Routine PostGetRpcMessage(std::string messageRandomId, std::string messageType, std::string fromUser);
    engine::Routine PostUserBanned(std::string bannedId, std::string reason);
    engine::Routine PostUserBannedFromNick(std::string nick, std::string reason);
    engine::Routine PostAddChatCheater(std::string nick);
    engine::Routine PostGetBadWords();

    // Engine time of the last accepted war-entry check, and whether one was accepted in this run.
    float nextTimeControllBattleTime = 0;
    bool hasControlledBattleTime = false;
    // `info` texts: clan name and nick, clan name and tag, or clan name, nick and role id, each
    // joined by the clan separator.
    void AddUserToClan(const std::string& info);
    void CreateClan(const std::string& info);
    // Dissolves the clan when the player is its General.
    void DeleteClan();
    void DeleteClanUser(const std::string& info);
    void SetClanRole(const std::string& info);
    void GetClanList();
    void FindClan(const std::string& searchText);
    void FindClanForWar(const std::string& ownClanTag, const std::string& searchText);
    // Takes the invitation only when the clan has room and the inviter is its General or a Recruiter.
    void CheckUserCountInCLan(const std::string& clanName, const std::string& invitationText,
                              const std::string& inviter);
    void FindClanAndSendNotifications(const std::string& clanName, const std::string& code, const std::string& text);
    void CheckIfUserISInClan(const std::string& nick);
    // Reasons: 1 joining a clan, 2 inviting a player, 3 accepting a join request, 4 accepting an invitation.
    void CheckIfUserIsFreeForClan(const std::string& nick, int reason);
    void GetClanChatMessage();
    void GetNewClanChatMessage(std::int32_t lastMessage);
    void GetNewClanWarChatMessage(std::int32_t lastMessage);
    void SendClanChatMessage(const std::string& message);
    void SendClanWarChatMessage(const std::string& message);
    void AddClanWar(const std::string& invitedClanName, const std::string& invitedClanTag);
    void GetClanWar();
    void ControlClanBattleWar(const std::string& roomName);
    void UploadClanWarResult(const std::string& roomName, const std::string& result, const std::string& kills,
                             const std::string& damage, std::int32_t teamId);
    // The clan war statistics of the brigade statistics panel.
    void GetClanStatistics();
    void GetBrigadeLeaderBoard();
    engine::Routine PostAddUserToClan(std::string clanName, std::string nick);
    engine::Routine PostCreateClan(std::string name, std::string label);
    engine::Routine PostDeleteClan();
    engine::Routine PostDeleteClanUser(std::string clanName, std::string nick);
    engine::Routine PostSetClanRole(std::string clanName, std::string nick, std::string role);
    engine::Routine PostGetClanList();
    engine::Routine CheckGetClanList();
    engine::Routine PostCheckCanClanList();
    engine::Routine CheckGetClanListWar();
    engine::Routine PostFindClan(std::string searchText);
    engine::Routine PostFindClanForWar(std::string ownClanTag, std::string searchText);
    engine::Routine PostFindClanForCheck(std::string clanName, std::string invitationText, std::string inviter);
    engine::Routine PostFindClanForSendNotification(std::string clanName, std::string code, std::string text);
    engine::Routine PostCheckUserIfNotInClan(std::string nick);
    engine::Routine PostCheckIsUserFreeForClan(std::string nick, int reason);
    engine::Routine PostGetClanChatMessages();
    engine::Routine PostGetNewClanChatMessages(std::int32_t lastMessage);
    engine::Routine PostGetNewClanWarChatMessages(std::int32_t lastMessage);
    engine::Routine PostSendClanChatMessages(std::string message);
    engine::Routine PostSendClanWarChatMessages(std::string message);
    engine::Routine PostAddClanWar(std::string invitedClanName, std::string invitedClanTag);
    engine::Routine PostGetClanWar();
    engine::Routine PostControlClanBattleWar(std::string roomName);
    engine::Routine PostAddClanResult(std::string info, std::int32_t teamId);
    engine::Routine PostGetClanStatistics();
    engine::Routine PostGetClanLeaderBoard();

    // ---- match results and the advert and social records (BackEndManagerResults.cpp)
    // Once per match, from the results screen, and only while ready.
    void UploadGameResults();
    // A rewarded advert watched to its end; only while ready.
    void UploadClickToAds();
    // The social "like".
    void SendFacebook();
    // The match-result fields in their wire order.
    PostParams GetPostParamsGameResults();
    engine::Routine PostGameResults();
    engine::Routine PostClickToAds();
    engine::Routine PostFacebook();

    // ---- coin and item reports (BackEndManagerPurchase.cpp); each returns at once.
    void PurchaseTank(int tankId);
    // `boosterId` is a booster id value.
    void PurchaseBooster(int boosterId, int tankId);
    void SaveCoins(int coins);
    void SaveGold(int gold);
    // The premium battles left, in decimal, sent as given.
    void SavePlatinumBattles(const std::string& platinum_battles);
    engine::Routine PostPurchaseTank(int tankId);
    engine::Routine PostPurchaseBooster(int boosterId, int tankId);
    engine::Routine PostSendCoins(int coins);
    engine::Routine PostSendGold(int gold);
    engine::Routine PostSendPlatinumBattles(std::string platinum_battles);


private:
    engine::Routine WatchTraffic(std::string endpoint, std::string fieldNames,
                                 std::shared_ptr<platform::HttpRequest> request);
    void NoteTraffic(const std::string& url, const PostParams* fields,
                     const std::shared_ptr<platform::HttpRequest>& request);
    std::shared_ptr<platform::HttpRequest> Send(const std::string& url, const PostParams& fields);
    std::shared_ptr<platform::HttpRequest> SendGet(const std::string& url);
    void HandleLoginReply(const std::string& reply, const std::string& nick, const std::string& password,
                          const std::string& mail, int accountType, const std::string& googleId);
    void SignInSequence(const std::string& nick);
    void NextNickRound(bool failed);
    engine::Routine NextNickRoundAfter(float seconds);
    void RefreshMenusAfterSync();
    bool useDevelUrl_ = false;
    float nickSearchPause_ = 0;
    int nickTakenInARow_ = 0;
};

// Device identifiers sent as fields. Without the phone's system services they are empty texts.
class NetUtils {
public:
    static std::string GetMacAddress();
    static std::string GetIMEI();
    static std::string ShowNetworkInterfaces();
    static std::string GetAdvertisingIdentifier() { return ""; }
    static std::string GetVendorIdentifier() { return ""; }
};

} // namespace zv
