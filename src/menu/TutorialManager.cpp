/*
 * Runs the training mission as a chain of steps counted by level. A marker reached calls NextLevel
 * from its trigger; for the steps that need a target destroyed, Update polls the target's hit
 * points and makes the call itself. NextLevel raises the counter and sets up the new step, ending
 * at level 5 with the bonus and the exit button.
 */
#include "menu/TutorialManager.h"

#include "engine/Engine.h"
#include "engine/presentation/Audio.h"
#include "match/GameManager.h"
#include "match_hud/GameGuiManager.h"
#include "menu/UITutorialManager.h"
#include "profile/PropertiesManager.h"
#include "profile/UserManager.h"
#include "profile/UserSettings.h"
#include "vehicles/VehicleController.h"

namespace zv {

namespace {
struct State {
    engine::Ref<TutorialManager> instance;
};
State state;
// Registered during static initialization, so a reset of the engine also clears the cached
// instance.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}
} // namespace

TutorialManager* TutorialManager::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ObjectName);
    TutorialManager* found = object ? object->GetComponent<TutorialManager>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void TutorialManager::Start() {
    GameManager* gm = GameManager::Instance();
    if (gm) gm->StartTutorial();
    GameGuiManager* gui = GameGuiManager::Instance();
    if (gui) {
        gui->DeActivateScore();
        gui->DeActivateTimeLeft();
    }
    // The mission's own vehicle is handed to the match as the player's, after StartTutorial and
    // before the gun sight is turned on.
    if (gm && mainTank) gm->SetupMyTank(mainTank->GetComponent<VehicleController>());
    if (gui) gui->ActivateGunSight();
    SetActive(Arrow1, true);
    SetActive(Arrow2, false);
    SetActive(Arrow3, false);
    SetActive(tank, false);
    SetActive(tank2, false);
}

bool TutorialManager::IsDestroyed(const engine::Ref<engine::SceneObject>& target) {
    VehicleController* vehicle = target ? target->GetComponent<VehicleController>() : nullptr;
    // A target without a vehicle controller counts as not destroyed, so a missing reference cannot
    // advance the mission.
    return vehicle && vehicle->CurrentHP() < 1;
}

// The second target must fall in the sniper view: destroyed without it, the mission offers the
// way out and keeps waiting, so that turning the view on afterwards still moves it on.
void TutorialManager::Update() {
    // Levels 0, 2 and 4 are absent here because they wait for a marker. NextLevel changes level at
    // once, so a destroyed target advances the mission one time, not on every frame.
    if (level == 1 && IsDestroyed(tank)) {
        NextLevel();
    } else if (level == 3 && IsDestroyed(tank2)) {
        GameManager* gm = GameManager::Instance();
        if (gm && gm->IsActiveSniper()) {
            NextLevel();
        } else if (UITutorialManager* ui = UITutorialManager::Instance()) {
            ui->ActivateExitButton();
        }
    }
}

void TutorialManager::NextLevel() {
    if (mainTank)
        if (auto* step = mainTank->GetComponent<engine::AudioSource>()) step->Play();
    // Raised before the switch, so each case sets up the step now beginning: the first marker
    // takes level from 0 to 1 and brings out the first target.
    ++level;
    GameGuiManager* gui = GameGuiManager::Instance();
    switch (level) {
    case 1:
        SetActive(tank, true);
        break;
    case 2:
        SetActive(Arrow2, true);
        break;
    case 3:
        SetActive(tank2, true);
        if (gui) gui->ActivateSniper();
        break;
    case 4:
        SetActive(Arrow3, true);
        if (gui) gui->DeactivateSniper();
        break;
    case 5: {
        UITutorialManager* ui = UITutorialManager::Instance();
        // A replay of a finished mission pays nothing and shows no bonus message, but still gets
        // the exit button below.
        if (!PropertiesManager::IsTutorialFinished()) {
            // The coins and the finished mark change together, so a kill between them can neither
            // pay twice nor lose the bonus.
            UserSettings::ChangeProfile([&] {
                UserManager::AddCoins(bonus);
                PropertiesManager::IsTutorialFinished(true);
            });
            if (ui && ui->bonusText) ui->bonusText->SetActive(true);
        }
        if (ui) ui->ActivateExitButton();
        break;
    }
    default:
        break;
    }
}

} // namespace zv
