#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

// The era selector of the main menu with its start-up picture. With the build's era choice off it
// applies the default era and gives way to the menu at once.
class EraSelectorController : public engine::Component {
public:
    // The registered component, or none.
    static EraSelectorController* Instance();

    // Scene data.
    engine::Ref<engine::SceneObject> BackgroundPicStartingUp;
    engine::Ref<engine::SceneObject> EraPanel;

    void Awake() override;
    void OnDestroy() override;

    void HideStartUpBgd();
    void ShowEraPanel();
    void HidePanel();
};

} // namespace zv
