#pragma once

#include "menu/Panel.h"

namespace zv {

// The news window of the main menu: its pages, then the OK button that hands on to the era step.
class PanelNewsDynauUI : public Panel {
public:
    // Scene data: the number of news pages.
    int PageCount = 1;
    int CurrentPage = -1;
    bool RightArrowShown = false;
    bool OkButtonShown = false;

    // Shows the first page; a right arrow with several pages, else the OK button.
    void Setup();
    void OnClickOk();
};

} // namespace zv
