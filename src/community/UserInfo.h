#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

class UserList;

// One row of a user list: a player's nick with the row's buttons.
class UserInfo : public engine::Component {
public:
    std::string UserName;
    engine::Ref<UserList> List;
    // Scene data: the row's button for denying a request; the row shows it until it is hidden.
    engine::Ref<engine::SceneObject> DeniedButton;
    bool ButtonsShown = false;

    // Makes this row its list's current user and shows its buttons.
    void SetActualItem();
    void HideDeniedButton();
    // Marks the row's player busy or offline; the rows' states come with the user lists.
    int BusyMarks = 0;
    int OfflineMarks = 0;
    void SetAsBusy() { ++BusyMarks; }
    void SetAsOffline() { ++OfflineMarks; }
    // Shows the player's state again; the row's looks come with the user lists.
    int StateRefreshes = 0;
    void RefreshState() { ++StateRefreshes; }
};

} // namespace zv
