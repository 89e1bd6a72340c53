// The system message window's forms and questions: their buttons act on other subsystems.
#include "menu/WindowsSystemMessagesuUI.h"

#include "backend/BackEndManager.h"
#include "chat/NotificationController.h"
#include "chat/RequestController.h"
#include "chat/StaticIdentifiers.h"
#include "chat/VulgarWordList.h"
#include "community/ClanManager.h"
#include "core/GameObjectUtils.h"
#include "core/HVDebug.h"
#include "core/RegexUtils.h"
#include "core/StringUtils.h"
#include "engine/Application.h"
#include "engine/presentation/InputField.h"
#include "menu/BlasterSetControls.h"
#include "menu/MenuManager.h"
#include "menu/WindowManager.h"
#include "platform/ArkadeBlasterStandIn.h"
#include "platform/PlatformGamesServiceStandIn.h"
#include "platform/Preferences.h"
#include "profile/UserSettings.h"

namespace zv {

namespace {
// A missing field reads as empty text, which then goes through the same checks as typed text.
std::string TextOf(const engine::Ref<engine::InputField>& field) {
    engine::InputField* f = field.Get();
    return f ? f->GetText() : std::string();
}
} // namespace

void WindowsSystemMessagesuUI::OnClickSendAccountInfoButton() {
    AfterDelay(Action::SendAccountInfo, [this] {
        const std::string address = TextOf(inputMail);
        if (!RegexUtils::IsValidEmail(address)) {
            SetLabelIncorrectMail();
            return;
        }
        // Saved before the request is sent, so the address is kept for the next time the form
        // opens even when the request fails or there is no backend.
        platform::Preferences::SetString("mail", address);
        BackEndManager* backend = BackEndManager::Instance();
        if (!backend) {
            SetLabelCheckConnection();
            return;
        }
        // Only a request that went through may tell the player to look for the mail.
        backend->SendUserInfo([](bool sent) {
            // The answer may arrive after this window was hidden or destroyed, so the callback
            // captures nothing and asks the manager for the window. That shows it again if it was
            // hidden, and gives null outside the menu.
            WindowsSystemMessagesuUI* window = WindowManager::ShowWindowSystemMessage();
            if (!window) return;
            if (sent)
                window->SetLabelCheckEmailAccountInfo();
            else
                window->SetLabelCheckConnection();
        });
    });
}

void WindowsSystemMessagesuUI::OnClickFreeNickButton() {
    AfterDelay(Action::FreeNick, [this] {
        const std::string newNick = TextOf(inputNick);
        // The pattern comes first: the word check counts a strike, which a typo must not cost.
        VulgarWordList* words = VulgarWordList::Instance();
        // Without a word list only the pattern decides. A nick that fails either check gets the
        // same message, whose OK leads back to the nick form.
        if (!RegexUtils::IsValidCapitalNick(newNick) || (words && !words->GetCheckedSentence(newNick))) {
            SetLabelIncorrectNick();
            return;
        }
        if (BackEndManager* backend = BackEndManager::Instance()) backend->ChangeNickFirst(newNick);
    });
}

void WindowsSystemMessagesuUI::AutomaticLoginToSocialAccount() {
    // Shown before the sign-in starts, so an answer that comes at once replaces this message and
    // is not covered by it.
    ShowLabelConnectingToSocial();
    LoginInGoogle();
}

void WindowsSystemMessagesuUI::LoginInGoogle() {
    HVDebug::Log("LoginToGoogle");
    platform::PlatformGamesServiceStandIn::Activate();
    // The answer may come after the window closed; it still links the account.
    engine::Ref<WindowsSystemMessagesuUI> self(this);
    platform::PlatformGamesServiceStandIn::Authenticate([self](bool success) {
        if (success) {
            // The account details are stored before the backend is asked to link, so they are kept
            // even when no backend exists. The "g+" prefix is added after the crypt call and stays
            // readable.
            UserSettings::SocialAccountId(
                "g+" + StringUtils::StringXorCrypt(platform::PlatformGamesServiceStandIn::LocalUserId()));
            platform::Preferences::SetString("sNick", platform::PlatformGamesServiceStandIn::LocalUserName());
            platform::Preferences::SetInt("SocialId", 1);
            if (BackEndManager* backend = BackEndManager::Instance()) backend->LinkToSocialAutomatic(1);
        }
        WindowsSystemMessagesuUI* window = self.Get();
        // A result message makes sense only on a window still on screen; a hidden one is not
        // brought back for it.
        if (!window || !window->GetGameObject().ActiveInHierarchy()) return;
        if (success)
            window->ShowLabelConnectedToSocial();
        else
            window->ShowLabelNotConnectedToSocial();
    });
}

void WindowsSystemMessagesuUI::LoginInGameCentre() { HVDebug::Log("LoginToGameCentre"); }

// Permission is checked before the connection. Without it the permission message appears; with it,
// a connected blaster goes straight to setup and any other waits in PollBlaster.
void WindowsSystemMessagesuUI::OnClickSetupBlaster() {
    if (!engine::AndroidPermissionsStandIn::HasUserAuthorizedPermission(CoarseLocationPermission)) {
        HVDebug::Log("Arkade Blaster not permision");
        ShowLabelBlasterPermisions();
        return;
    }
    if (platform::ArkadeBlasterStandIn::IsConnected())
        RunBlasterSetup();
    else
        ShowLabelWaitingForBlaster();
}

void WindowsSystemMessagesuUI::OnClickPermissionBlaster() {
    // The player may answer the request after the window is gone, so the callback holds a handle
    // that then reads as empty.
    engine::Ref<WindowsSystemMessagesuUI> self(this);
    engine::AndroidPermissionsStandIn::RequestUserPermission(CoarseLocationPermission, [self](bool granted) {
        WindowsSystemMessagesuUI* window = self.Get();
        if (!granted) {
            HVDebug::Log("Arkade Blaster not permision");
            if (window && window->GetGameObject().ActiveInHierarchy())
                window->AfterDelay(Action::PermissionRefused, [window] { window->HideThis(); });
            return;
        }
        // Runs on every grant, even when the window has closed since; only the steps on screen
        // below need the window.
        platform::ArkadeBlasterStandIn::Initialize(false, true);
        if (!window || !window->GetGameObject().ActiveInHierarchy()) return;
        if (platform::ArkadeBlasterStandIn::IsConnected())
            window->RunBlasterSetup();
        else
            window->ShowLabelWaitingForBlaster();
    });
}

engine::Routine WindowsSystemMessagesuUI::PollBlaster() {
    // Hiding the window stops this step, and with it the poll.
    while (true) {
        // Waits before each check, so the loop gives control back to the engine on every round.
        // With a delay of 0.1 seconds, a blaster that connects at 0.25 is noticed at about 0.3,
        // and setup opens at about 0.4.
        co_await engine::WaitSeconds(ActionDelay);
        if (platform::ArkadeBlasterStandIn::IsConnected()) {
            RunBlasterSetup();
            co_return;
        }
    }
}

void WindowsSystemMessagesuUI::RunBlasterSetup() {
    AfterDelay(Action::BlasterSetup, [this] {
        // Closing may bring the side bars back, so the blaster controls are shown after it.
        HideThis();
        if (BlasterSetControls* mapping = BlasterSetControls::Instance()) mapping->Show();
    });
}

void WindowsSystemMessagesuUI::AcceptReallyLeaveFromClan() {
    ClanManager* clan = ClanManager::Instance();
    if (!clan) return;
    // The General cannot leave the clan, only dismiss it.
    if (clan->MyUser && clan->MyUser->UserFunction() == StaticIdentifiers::GeneralID) {
        SetDismissClan();
        return;
    }
    // The nick and clan name are copied first, because the later steps still need them after the
    // clan data has been changed.
    const std::string myNick = platform::Preferences::GetString("pnkn", "");
    const std::string clanName = clan->ClanNameString;
    clan->SendNotificationAllClanUsersWithPrivileges(StaticIdentifiers::NotificationLeaveFromClan,
                                                     "Player " + myNick + " left the Brigade.", clanName);
    if (BackEndManager* backend = BackEndManager::Instance())
        backend->DeleteClanUser(clanName + StaticIdentifiers::CLAN_SEPARATOR + myNick);
    // The player is removed before the refresh goes out, and LeftFromClan comes last, after every
    // step that still reads the clan.
    clan->RemoveLocalUser(myNick);
    if (RequestController* requests = RequestController::Instance()) {
        requests->SendRefreshClan(clan->GetAllUserStringWithoutMe());
        requests->SendILeaveFromClan(clanName);
    }
    clan->LeftFromClan();
    HideThis();
}

// The window closes without waiting for an answer, and a missing backend or inbox skips only its
// own step.
void WindowsSystemMessagesuUI::AcceptDismissClan() {
    if (BackEndManager* backend = BackEndManager::Instance()) backend->DeleteClan();
    if (NotificationController* inbox = NotificationController::Instance()) inbox->DeleteClanNotificationsAfterDisband();
    HideThis();
}

void WindowsSystemMessagesuUI::QuitGame() {
    if (MenuManager* menu = MenuManager::Instance()) menu->QuitGame();
}

} // namespace zv
