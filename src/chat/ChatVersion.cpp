/*
 * Copies this button's version code into the moderator tool, if one exists.
 */
#include "chat/ChatVersion.h"

#include "chat/BanManagerController.h"

namespace zv {

void ChatVersion::OnClick() {
    if (BanManagerController* tool = BanManagerController::Instance()) tool->ActualVersion = VersionCode;
}

} // namespace zv
