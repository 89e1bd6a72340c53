/*
 * Turns touches, the blaster's button or the keyboard into start and stop calls on gameNguiCtrl,
 * and keeps in fireAll, fireLight and fireRocket what is being fired. Update uses one input source
 * per frame: the blaster when it is connected, otherwise touch, or the keys when keyboard and
 * mouse are in use. For touch, UpdateFingerLists first records which fingers hold which button,
 * then ManageButtons compares those lists with the flags and sends only the changes.
 * SetupFireButtons decides whether the rocket button shows, and ManageButtons leaves rockets alone
 * while it is hidden.
 */
#include "match_hud/FireButton.h"

#include <algorithm>

#include "core/AppManager.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/presentation/RectTransform.h"
#include "match/GameManager.h"
#include "match_hud/GameNguiController.h"
#include "match_hud/GuiUtils.h"
#include "platform/ArkadeBlasterStandIn.h"
#include "profile/UserSettings.h"
#include "vehicles/VehicleController.h"
#include "weapons/WeaponPoint.h"

namespace zv {

namespace {
// A missing image gives a null rectangle, which IsOnScreen and GetBeganTouchIdInRectTransform both
// take as not touched.
const engine::RectTransform* RectOf(const engine::Image* image) { return image ? image->GetRectTransform() : nullptr; }

void Remove(std::vector<int>& list, int finger) { std::erase(list, finger); }

bool Holds(const std::vector<int>& list, int finger) { return std::find(list.begin(), list.end(), finger) != list.end(); }
} // namespace

void FireButton::SetupFireButtons(FireButton* fireBtnCtr) {
    if (fireBtnCtr) fireBtnCtr->SetupFireButtons();
}

void FireButton::Start() { SetupFireButtons(); }

void FireButton::SetupFireButtons() {
    GameManager* gm = GameManager::Instance();
    tankCtr = gm ? gm->GetMyTankController() : nullptr;
    // Without an own vehicle the set-up ends before either button changes; calling it again later
    // looks the vehicle up afresh.
    if (!tankCtr) {
        engine::Log::Warning("Not find main VehicleController");
        return;
    }
    if (LightFireButton) LightFireButton->SetActive(false);
    if (!RocketFireButton) return;
    // With fewer than two weapon types a separate rocket button is hidden. With two or more types
    // and no rocket among them, the button keeps the state it had.
    if (tankCtr->GetCountWeaponType() < 2) {
        RocketFireButton->SetActive(false);
    } else if (tankCtr->IsWeaponType(WeaponType::rocket)) {
        RocketFireButton->SetActive(true);
        use_rockets = true;
    }
}

void FireButton::Update() {
    if (platform::ArkadeBlasterStandIn::IsConnected()) {
        // Every frame, held or not, so a group never keeps firing after the button was let go.
        if (UserSettings::GetBlasterKey(UserSettings::FireButton())) {
            StartFireWeaponType(WeaponType::light, 2);
            StartFireWeaponType(WeaponType::rocket, 2);
        } else {
            StopFireWeaponType(WeaponType::light);
            StopFireWeaponType(WeaponType::rocket);
        }
        return;
    }
    if (!AppManager::UseKeyboardAndMouse()) {
        UpdateFingerLists();
        ManageButtons();
        return;
    }
    using engine::Input;
    using engine::KeyCode;
    // The keys send a start on the press and a stop on the release. The finger numbers here are
    // fixed values, not touch ids; only the one-finger methods further down look a touch up by
    // them.
    if (Input::GetKeyDown(KeyCode::Space)) StartFireAll(1);
    if (Input::GetKeyUp(KeyCode::Space)) StopFireAll();
    if (Input::GetKeyDown(KeyCode::N)) StartFireWeaponType(WeaponType::light, 2);
    if (Input::GetKeyUp(KeyCode::N)) StopFireWeaponType(WeaponType::light);
    if (Input::GetKeyDown(KeyCode::M)) StartFireWeaponType(WeaponType::rocket, 3);
    if (Input::GetKeyUp(KeyCode::M)) StopFireWeaponType(WeaponType::rocket);
}

bool FireButton::IsOnScreen(const engine::RectTransform* rect, engine::Vector2 point) const {
    return rect && GuiUtils::GetScreenRect(*rect).Contains(point);
}

void FireButton::UpdateFingerLists() {
    const engine::RectTransform* own = GetComponent<engine::RectTransform>();
    const engine::RectTransform* rocket = RectOf(fireRocketButtonIndicator.Get());
    for (const engine::Touch& touch : engine::Input::Touches()) {
        // Position counts only when a finger lands: one that slides off stays listed, and one that
        // slides on later is not added. A finger landing where both rectangles overlap joins both
        // lists.
        if (touch.phase == engine::TouchPhase::Began) {
            if (IsOnScreen(own, touch.position) && !Holds(fingerIDList, touch.fingerId)) fingerIDList.push_back(touch.fingerId);
            if (IsOnScreen(rocket, touch.position) && !Holds(fingerRocketIDList, touch.fingerId))
                fingerRocketIDList.push_back(touch.fingerId);
        } else if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
            // Erasing an id that is not listed does nothing, so a lift needs no check of which
            // button the finger held.
            Remove(fingerIDList, touch.fingerId);
            Remove(fingerRocketIDList, touch.fingerId);
        }
    }
}

// Acts only where a list and its flag disagree, so a long hold sends one start. With fingers 3 and
// 5 on the main button, lifting 3 leaves {5} and firing goes on; lifting 5 empties the list and
// stops it.
void FireButton::ManageButtons() {
    if (fireAll && fingerIDList.empty())
        StopFireAll();
    else if (!fireAll && !fingerIDList.empty())
        StartFireAll(1);
    if (!RocketFireButton || !RocketFireButton->ActiveSelf()) return;
    if (fireRocket && fingerRocketIDList.empty())
        StopFireWeaponType(WeaponType::rocket);
    else if (!fireRocket && !fingerRocketIDList.empty())
        StartFireWeaponType(WeaponType::rocket, 2);
}

// Tells the panel on every call, even if this type is already firing. A caller that wants one
// start per press tests the flag first, as ManageButtons does.
void FireButton::StartFireWeaponType(WeaponType weaponType, int finger) {
    if (weaponType == WeaponType::rocket) {
        fireRocket = true;
        fingerRocketID = finger;
    } else if (weaponType == WeaponType::light) {
        fireLight = true;
        fingerLightID = finger;
    }
    if (gameNguiCtrl) gameNguiCtrl->OnClickFireButton(weaponType);
}

void FireButton::StopFireWeaponType(WeaponType weaponType) {
    if (weaponType == WeaponType::rocket) {
        fireRocket = false;
        fingerRocketID = -1;
    } else if (weaponType == WeaponType::light) {
        fireLight = false;
        fingerLightID = -1;
    }
    if (gameNguiCtrl) gameNguiCtrl->OnExitFireButton(weaponType);
}

void FireButton::StartFireAll(int finger) {
    if (gameNguiCtrl) gameNguiCtrl->OnClickFireButton();
    fireAll = true;
    fingerID = finger;
}

void FireButton::StopFireAll() {
    if (gameNguiCtrl) gameNguiCtrl->OnExitFireButton();
    fireAll = false;
    fingerID = -1;
}

void FireButton::UpdateFireButtonIndicator(float fill) {
    if (fireButtonIndicator) fireButtonIndicator->FillAmount(fill);
}

// Light weapon progress is drawn on the main button's indicator, not on fireLightButtonIndicator.
void FireButton::UpdateFireButtonIndicator(WeaponType weaponType, float fill) {
    if (weaponType == WeaponType::rocket) {
        if (fireRocketButtonIndicator) fireRocketButtonIndicator->FillAmount(fill);
    } else if (weaponType == WeaponType::light) {
        UpdateFireButtonIndicator(fill);
    }
}

// Returns the first touch that landed inside the rectangle this frame, or -1 for none, the same
// value the finger fields hold when idle.
int FireButton::GetBeganTouchIdInRectTransform(const engine::RectTransform* rect) {
    if (!rect) return -1;
    const engine::Rect area = GuiUtils::GetScreenRect(*rect);
    for (const engine::Touch& touch : engine::Input::Touches())
        if (area.Contains(touch.position) && touch.phase == engine::TouchPhase::Began) return touch.fingerId;
    return -1;
}

bool FireButton::IsTouchEnded(int fingerId) {
    for (const engine::Touch& touch : engine::Input::Touches())
        if (touch.fingerId == fingerId)
            return touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
    return false;
}

void FireButton::ManageMainButton() {
    if (!fireAll) {
        const int finger = GetBeganTouchIdInRectTransform(GetComponent<engine::RectTransform>());
        if (finger != -1) StartFireAll(finger);
    } else if (IsTouchEnded(fingerID)) {
        StopFireAll();
    }
}

// Light fire can start here only while neither the main nor the rocket button is firing.
void FireButton::ManageLightButton() {
    if (fireAll || fireRocket) return;
    if (!fireLight) {
        const int finger = GetBeganTouchIdInRectTransform(RectOf(fireLightButtonIndicator.Get()));
        if (finger != -1) StartFireWeaponType(WeaponType::light, finger);
    } else if (IsTouchEnded(fingerLightID)) {
        StopFireWeaponType(WeaponType::light);
    }
}

void FireButton::ManageRocketButton() {
    if (!fireRocket) {
        const int finger = GetBeganTouchIdInRectTransform(RectOf(fireRocketButtonIndicator.Get()));
        if (finger != -1) StartFireWeaponType(WeaponType::rocket, finger);
    } else if (IsTouchEnded(fingerRocketID)) {
        StopFireWeaponType(WeaponType::rocket);
    }
}

} // namespace zv
