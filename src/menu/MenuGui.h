#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/presentation/RectTransform.h"

namespace zv {

// A bare "BATTLE" button in the middle of the screen that opens the lobby screen. The button is
// an object of its own, 200 by 50 pixels with its top-left corner at (width / 2 - 100,
// height / 2 - 100) counted from the screen's top-left, kept there as the screen changes.
class MenuGui : public engine::Component {
public:
    static constexpr int ButtonWidth = 200;
    static constexpr int ButtonHeight = 50;

    // Scene data.
    engine::Ref<engine::SceneObject> lobbyScreen;
    // The button object, made when the component is created.
    engine::Ref<engine::SceneObject> battleButton;

    void Awake() override;
    void Update() override;
    void OnClickBattle();

private:
    void PlaceButton();
};

} // namespace zv
