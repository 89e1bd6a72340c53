#include "community/UserList.h"

#include "chat/PlatoonController.h"
#include "chat/RequestController.h"
#include "community/UserInfo.h"

namespace zv {

std::vector<UserInfo*> UserList::GetUsers() const {
    std::vector<UserInfo*> alive;
    for (const auto& user : Users)
        if (UserInfo* info = user.Get()) alive.push_back(info);
    return alive;
}

void UserList::SetPlatoonReady() {
    PlatoonController* platoon = PlatoonController::Instance();
    if (platoon && platoon->IsInPlatoon) {
        platoon->IsReady = !platoon->IsReady;
        return;
    }
    RequestController::PasteSystemMessage("waiting for the other player to accept", RequestController::SystemColour);
}

} // namespace zv
