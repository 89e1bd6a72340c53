#include "menu/ChangeNick.h"

#include <string>

#include "backend/BackEndManager.h"
#include "chat/VulgarWordList.h"
#include "core/RegexUtils.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/InputField.h"
#include "menu/AccountPanelController.h"
#include "menu/MenuManager.h"
#include "profile/PropertiesManager.h"

namespace zv {

namespace {
void Show(const ChangeNick::ObjectRef& obj, bool shown) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(shown);
}
bool IsShown(const ChangeNick::ObjectRef& obj) { return obj && obj->ActiveSelf(); }

bool CoinsCoverPrice() { return PropertiesManager::Coins() >= ChangeNick::Price; }

void PlayMenuSound() {
    if (MenuManager* menu = MenuManager::Instance()) menu->PlayAudioClick();
}
} // namespace

void ChangeNick::Awake() { aSource = GetGameObject().GetComponent<engine::AudioSource>(); }

void ChangeNick::Setup() {
    const bool paid = PropertiesManager::IsFreeNickChange();
    if (paid && !CoinsCoverPrice()) {
        Show(labelChangeNick, false);
        return;
    }
    Show(labelChangeNick, true);
    Show(imgCoin, paid);
    Show(labelPrice, paid);
}

void ChangeNick::OnClickOkButton() {
    AccountPanelController* panel = AccountPanelController::Instance();
    // After a nick error no earlier account may be restored: the nick change is not a switch.
    if (panel) {
        panel->nickAfterChange.clear();
        panel->passwordAfterChange.clear();
    }
    const std::string newNick = inputNick ? inputNick->GetText() : std::string();
    // The pattern comes first: the word check counts a strike, which a typo must not cost.
    VulgarWordList* words = VulgarWordList::Instance();
    if (!RegexUtils::IsValidCapitalNick(newNick) || (words && !words->GetCheckedSentence(newNick))) {
        PlayMenuSound();
        if (panel) panel->SetLabelIncorrectNick();
        return;
    }
    if (IsShown(labelChangeNick)) {
        const bool paid = PropertiesManager::IsFreeNickChange();
        // The balance may have fallen since the form opened: a paid change is offered again only
        // while the coins cover it.
        if (paid && !CoinsCoverPrice()) {
            PlayMenuSound();
            Setup();
            return;
        }
        if (BackEndManager* backend = BackEndManager::Instance()) {
            if (paid)
                backend->ChangeNick(newNick);
            else
                backend->ChangeNickFirst(newNick);
        }
        if (panel) Show(panel->nickChange, false);
        return;
    }
    if (IsShown(labelNickExist)) {
        PlayMenuSound();
        Setup();
    }
}

void ChangeNick::SetLabelNickExist() {
    Show(labelNickExist, true);
    Show(labelChangeNick, false);
}

} // namespace zv
