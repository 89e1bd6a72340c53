/*
 * While the flag is set, each physics step sends one turn request to the GUI manager; without a
 * manager the request is dropped and the flag stays set.
 */
#include "match_hud/StrafeButtonController.h"

#include "match_hud/GameGuiManager.h"

namespace zv {

void StrafeButtonController::FixedUpdate() {
    if (CanDoAction) DoAction();
}

void StrafeButtonController::DoAction() {
    if (TypeOfStrafe == StrafeType::Right)
        TurnRight();
    else
        TurnLeft();
}

void StrafeButtonController::TurnLeft() {
    if (GameGuiManager* gui = GameGuiManager::Instance()) gui->TurnLeft();
}

void StrafeButtonController::TurnRight() {
    if (GameGuiManager* gui = GameGuiManager::Instance()) gui->TurnRight();
}

} // namespace zv
