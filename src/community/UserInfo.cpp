#include "community/UserInfo.h"

#include "community/UserList.h"

namespace zv {

void UserInfo::SetActualItem() {
    if (UserList* list = List.Get()) list->ActualItem = this;
    ButtonsShown = true;
}

void UserInfo::HideDeniedButton() {
    if (engine::SceneObject* button = DeniedButton.Get()) button->SetActive(false);
}

} // namespace zv
