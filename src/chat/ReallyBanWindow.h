#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Graphic.h"

namespace zv {

// The moderator's confirmation before a player is reported from an older message row. A component
// of the scene object "ReallyBanWindow".
class ReallyBanWindow : public engine::Component {
public:
    static constexpr const char* ThisObjectName = "ReallyBanWindow";

    // The cached instance, else the component of "ReallyBanWindow"; none without it.
    static ReallyBanWindow* Instance();
    void Awake() override;
    void OnDestroy() override;

    engine::Ref<engine::Text> UserLogin;
    engine::Ref<engine::SceneObject> Window;

    void ShowWindow(const std::string& login);
    void HideWindow();
    // Reports the shown login, when there is one; the window closes in any case.
    void BanThisUser();
    void BanUser(const std::string& login);
    void CancelBan() { HideWindow(); }
};

} // namespace zv
