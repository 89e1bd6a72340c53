/*
 * Keeps the chosen entry in value, mirrors it on the label and switches the list object on and off
 * around the choice.
 */
#include "menu/PopUpMenuuUI.h"

#include <string>

#include "core/AppConstant.h"
#include "menu/MenuManager.h"

namespace zv {

void PopUpMenuuUI::Start() {
    // With a menu manager present the label keeps its text; otherwise only the label changes, not
    // value.
    if (MenuManager::Instance()) return;
    if (engine::Text* label = ActualText.Get()) label->SetText(std::to_string(AppConstant::VersionCode));
}

void PopUpMenuuUI::OnClickButton(const std::string& entry) {
    value = entry;
    if (engine::Text* label = ActualText.Get()) label->SetText(entry);
    HideMenu();
}

void PopUpMenuuUI::ShowMenu() {
    if (engine::SceneObject* list = Menu.Get()) list->SetActive(true);
}

void PopUpMenuuUI::HideMenu() {
    if (engine::SceneObject* list = Menu.Get()) list->SetActive(false);
}

} // namespace zv
