#include "menu/PanelNewsDynauUI.h"

#include "core/StartManager.h"

namespace zv {

void PanelNewsDynauUI::Setup() {
    CurrentPage = 0;
    RightArrowShown = PageCount > 1;
    OkButtonShown = !RightArrowShown;
}

void PanelNewsDynauUI::OnClickOk() {
    if (StartManager* start = StartManager::Instance()) start->ShowPanelEra();
}

} // namespace zv
