#pragma once

#include "engine/Ref.h"
#include "menu/Panel.h"

namespace zv {

// The in-match quick chat's panel. Sending and showing commands come with the quick chat; here
// is its switch: whether the quick chat is on in this match, and the objects that show it.
class PanelGameChat : public Panel {
public:
    // The registered panel, or none.
    static PanelGameChat* Instance();
    // Whether the quick chat is on in this match.
    bool IsChatEnabled() const { return isChatEnabled; }
    bool isChatEnabled = true;
    // Scene data: the objects that switch with the chat.
    engine::Ref<engine::SceneObject> chatOnObject;
    engine::Ref<engine::SceneObject> chatOffObject;

    void Awake() override;
    void OnDestroy() override;

    // Fire locked just after a quick-chat button was used, so that tap does not also fire. The
    // lock's timing comes with the quick chat.
    bool IsLockFire() const { return isLockFire; }
    void IsLockFire(bool value) { isLockFire = value; }

    // The chat's on/off note now shown, or none; it shares the screen spot with the aim mode
    // switch's messages, so each hides the other's.
    engine::Ref<engine::SceneObject> CurrentMessage;

private:
    bool isLockFire = false;
};

} // namespace zv
