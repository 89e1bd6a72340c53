#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zv {

enum class LoginState : int { LogOut = 0, Login = 1, Cheater = 2, TestEnd = 3, CheaterEnd = 4, VersionEnd = 5 };

// The signed-in identity of the running program: logged in to the backend or not, the account id,
// the account state of the last login reply and the newest versions the backend announced.
class UserAccount {
public:
    using Callback = std::function<void()>;

    static UserAccount& Instance();

    bool IsLogin() const { return isLogin; }
    void IsLogin(bool value) { isLogin = value; }
    bool IsSignedIn() const { return !accountId.empty(); }
    // Logs an error when nobody has signed in yet; the empty id is returned then.
    std::string AccountId() const;
    bool IsLastNetVersion() const;

    // Activates the platform games service once per process.
    void Setup();
    void SignInAsGuest();

    // The returned id removes the subscription again.
    int SubscribeSignInSucceeded(Callback callback);
    void UnsubscribeSignInSucceeded(int id);
    int SubscribeSignInFailed(Callback callback);
    void UnsubscribeSignInFailed(int id);

    // Prefix of the scrambled social sign-in id kept under the profile key "gai".
    static constexpr const char* GoogleIdPrefix = "g+";
    // The build's scramble key, shared with the store account ids.
    static std::string IdCryptKey();

    LoginState loginState = LoginState::LogOut;
    int lastVersion = 999;
    int lastNetVersion = 0;
    std::string accountId;
    bool IsSignedInWithGoogle = false;
    // Nothing in this build signs in through Game Center.
    bool IsSignedInWithGC = false;
    bool IsSetSignInAction = false;
    bool isSetuped = false;

private:
    using Subscribers = std::vector<std::pair<int, Callback>>;
    static void Fire(const Subscribers& subscribers);

    bool isLogin = false;
    int nextSubscriptionId = 1;
    Subscribers signInSucceededEvent;
    Subscribers signInFailedEvent;
};

} // namespace zv
