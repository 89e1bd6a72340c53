#pragma once

#include <string>
#include <vector>

#include "chat/Notification.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Graphic.h"

namespace zv {

class NotificationMessage;

// The notification inbox on the scene object "Manager": the rows of the player's stored notices,
// newest on top, the full text of the selected one and its buttons, and the unread badge, which
// also counts the private, platoon and brigade-war events that came while the chat was closed.
// On the results screen a counting-only instance makes no rows and only shows the badge.
class NotificationController : public engine::Component {
public:
    static constexpr const char* ThisObjectName = "Manager";
    static constexpr const char* STATE_NAME = "State";
    static constexpr int PLAY = 1;
    static constexpr int STOP = 0;
    // Rows that fit the container before it grows.
    static constexpr int kVisibleRows = 7;

    // The cached instance, else the component of the scene object "Manager", else none.
    static NotificationController* Instance();

    bool IsGameResult = false;
    engine::Ref<engine::SceneObject> NotificationList;
    engine::Ref<engine::SceneObject> notificationInfoTemplate;
    engine::Ref<engine::Text> MessageContent;
    engine::Ref<engine::Animator> InternIndicator;
    engine::Ref<engine::Animator> ExternInicator;
    engine::Ref<engine::SceneObject> NotificationCountImage;
    engine::Ref<engine::Text> NotificationCount;
    engine::Ref<engine::SceneObject> NotificationButton;
    engine::Ref<engine::SceneObject> PlatoonButton;
    engine::Ref<engine::SceneObject> PrivateButton;
    engine::Ref<engine::SceneObject> DeleteButton;
    engine::Ref<engine::SceneObject> AcceptClanButton;
    engine::Ref<engine::SceneObject> DeclineClanButton;
    // The chat panel opens on the inbox when unread notices wait.
    bool NotificationAsFirst = true;
    std::string separate = Notification::record_separator;

    std::vector<Notification> Notifications;
    // The rows in display order, index 0 at the top.
    std::vector<engine::Ref<NotificationMessage>> NotificationCollection;
    // Unread notices; private, platoon and brigade-war events that came while the panel was closed.
    int NewNotificationCount = 0;
    int NewPrivateNotification = 0;
    int NewPlatoonNotification = 0;
    int NewBrigadeWarNotification = 0;
    engine::Ref<NotificationMessage> ActualMessage;
    // The container's offsets when the component was created.
    float MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
    // The last applied reply, trimmed.
    std::string prev_notifications;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Setup();
    // Asks the backend for the inbox; its reply comes back through PasteNotifications.
    void GetNotification();
    void PasteNotifications(const std::string& reply);
    // Rebuilds the rows and counters from a reply unless it is the last applied one.
    void ConvertNotifications(const std::string& reply);
    // Stores a notice for the nick at the backend.
    void SendNotification(const std::string& nick, const std::string& code, const std::string& text);

    void SetNotificationCount();
    void ResetNotificationCount();
    void CheckNotification();
    void SetPrivateNotificationAsEmpty();
    void SetPlatoonNotificationAsEmpty();
    void SetBrigadeWarNotificationAsEmpty();
    void SetAllAsRead();
    void PlayIntertIndicator();
    void StopInternIndicator();
    void PlayExterIndicator();
    void StopExternIndicator();

    void HideAllButtons();
    void ShowPrivateButton();
    void ShowPlatoonButton();
    void ShowBackendButton();
    void ShowClanInvitationButtons();

    // The buttons of the selected row.
    void DeleteMessage();
    void SendPrivateRequest();
    void SendPlatoonRequest();
    void AcceptClanInvitation();
    void DeclineClanInvitation();
    // What the backend's membership checks hand back to the accept flow.
    void AcceptNotificationSendClanRequest();
    void AcceptNotificationClanInvitation();
    void ReallyAcceptClanInvitation(const std::string& clan, const std::string& rowText);

    // Deletes, at the backend too, every row of the code whose trimmed text is the trimmed text.
    void DeleteSameNotifications(const std::string& code, const std::string& text);
    // Removes every join request once the player's clan is disbanded.
    void DeleteClanNotificationsAfterDisband();
    void ResortNotificationCollection();
    void DestroyThis(NotificationMessage& row);

    bool IsOnline(const std::string& nick) const;
    bool IsBusy(const std::string&) const { return false; }
    std::string GetRealyStatus(const std::string& nick) const;
    void PasteLocalNotification(const std::string&, const std::string&, const std::string&) {}
    void SaveLocalNotificationsToBackend() {}

    // The applicant a join request row names: its sender, the one the backend stored it under.
    static std::string ApplicantOf(const NotificationMessage& row);
    // The clan an invitation row names.
    static std::string InvitingClanOf(const std::string& rowText);

private:
    void RemoveRow(NotificationMessage& row);
    void LayOut(float rowHeight);
    float RowHeight() const;
};

} // namespace zv
