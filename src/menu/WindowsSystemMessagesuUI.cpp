#include "menu/WindowsSystemMessagesuUI.h"

#include "menu/MenuManager.h"

namespace zv {

void WindowsSystemMessagesuUI::SetLabelSetupBlaster() { ShownLabel = "SetupBlaster"; }

void WindowsSystemMessagesuUI::HideThis() {
    Hide();
    ShownLabel.clear();
    if (MenuManager* menu = MenuManager::Instance()) menu->WindowSystemMEssageShown = false;
}

} // namespace zv
