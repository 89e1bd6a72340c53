#pragma once

#include <string>
#include <utility>
#include <vector>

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

    // --- What the backend's replies hand over; the inbox rows come with the notifications. ---
    // Inbox lists as received, oldest first.
    std::vector<std::string> PastedNotifications;
    void PasteNotifications(const std::string& list);
    // Stores a notice for the nick on the server.
    void SendNotification(const std::string& nick, const std::string& code, const std::string& text);
    // Clan invitations taken after the clan was found with room for the player: name and invitation text.
    std::vector<std::pair<std::string, std::string>> AcceptedClanInvitations;
    void ReallyAcceptClanInvitation(const std::string& clan, const std::string& invitationText);
    // The free-for-clan check said yes to the selected row's request or invitation.
    int ClanRequestsAccepted = 0;
    int ClanInvitationsAccepted = 0;
    void AcceptNotificationSendClanRequest() { ++ClanRequestsAccepted; }
    void AcceptNotificationClanInvitation() { ++ClanInvitationsAccepted; }
    // Reloads the inbox from the server.
    void GetNotification();

    // --- What the chat panel reads and resets when it opens; the badge and the rows come with the
    // inbox. ---
    // The chat panel opens on the inbox when unread notices wait.
    bool NotificationAsFirst = true;
    // Unread notices; private, platoon and brigade-war events that came while the panel was closed.
    int NewNotificationCount = 0;
    int NewPrivateNotification = 0;
    int NewPlatoonNotification = 0;
    int NewBrigadeWarNotification = 0;
    void SetPrivateNotificationAsEmpty() { NewPrivateNotification = 0; }
    void SetPlatoonNotificationAsEmpty() { NewPlatoonNotification = 0; }
    void SetBrigadeWarNotificationAsEmpty() { NewBrigadeWarNotification = 0; }
    void SetAllAsRead();
    // The total of the four counters, as the badge shows it.
    int ShownNotificationCount = 0;
    void SetNotificationCount();
    // The inbox tab's mark.
    bool InternIndicatorPlaying = false;
    void PlayIntertIndicator() { InternIndicatorPlaying = true; }
    void StopInternIndicator() { InternIndicatorPlaying = false; }
};

} // namespace zv
