#pragma once

#include "engine/Component.h"

namespace zv {

// The notification inbox on the scene object "Manager".
class NotificationController : public engine::Component {
public:
    // The registered component, or none.
    static NotificationController* Instance();
    int SetupCount = 0;
    void Awake() override;
    void OnDestroy() override;
    // Fetches the inbox again; the inbox requests come with the notifications.
    void Setup();
    // Removes the clan's join requests from the inbox once the clan is dissolved.
    int ClanNotificationsDeleted = 0;
    void DeleteClanNotificationsAfterDisband();
};

} // namespace zv
