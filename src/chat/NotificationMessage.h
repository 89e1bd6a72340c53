#pragma once

#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Graphic.h"

namespace zv {

// One row of the inbox: sender, time and the shortened text, coloured by its code. A tap selects it
// and shows the code's buttons; read and viewed states are kept once per row.
class NotificationMessage : public engine::Component {
public:
    static constexpr const char* separator = "*#%#*";
    // Longer texts are cut to kShownLength characters and "...".
    static constexpr int kLongestShown = 45;
    static constexpr int kShownLength = 43;

    engine::Ref<engine::Text> SenderText;
    engine::Ref<engine::Text> TimeText;
    engine::Ref<engine::Text> MessageText;
    // The shade shown once the notice is read.
    engine::Ref<engine::SceneObject> ReadShadow;
    // The row's background, painted with its code's colour.
    engine::Ref<engine::Image> Background;
    engine::Color Backend = engine::Color(0.30f, 0.30f, 0.70f, 1);
    engine::Color PrivateInvite = engine::Color(0.55f, 0.20f, 0.75f, 1);
    engine::Color PrivateMessage = engine::Color(0.75f, 0.45f, 0.95f, 1);
    engine::Color PlatoonInvite = engine::Color(0.10f, 0.55f, 0.60f, 1);
    engine::Color ClanNotification = engine::Color(0.20f, 0.60f, 0.25f, 1);
    engine::Color WarNotification = engine::Color(0.75f, 0.20f, 0.15f, 1);
    // The inbox's full-text area.
    engine::Ref<engine::Text> NotificationContent;

    // Fills the row from a record's fields (Notification::ReadRecords) and counts it as unread when
    // it is neither read nor viewed.
    void SetInfo(const std::vector<std::string>& record, engine::Text* textArea);
    // The row's tap: shows the whole text and the code's buttons, and records the read state.
    void OnClick();
    void SetAsRead();
    void SetAsVisible();

    const std::string& FromNick() const { return from_nick; }
    const std::string& SendTime() const { return send_time; }
    const std::string& MessageCode() const { return message_code; }
    const std::string& Message() const { return message; }
    const std::string& MessageID() const { return msg_id; }
    bool Read() const { return read; }
    bool WasShow() const { return was_show; }
    // A join request whose text names another player than its sender: it may only be deleted.
    bool Forged() const { return forged; }

    // Whether the id is one of the ";"-terminated entries of the read or the viewed preference.
    static bool CheckBackendRead(const std::string& id);
    static bool CheckBackendView(const std::string& id);

private:
    std::string from_nick;
    std::string send_time;
    std::string message_code;
    std::string message;
    std::string msg_id;
    bool read = false;
    bool was_show = false;
    bool forged = false;
};

} // namespace zv
