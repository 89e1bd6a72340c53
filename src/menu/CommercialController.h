#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

// The results screen's advert controller.
class CommercialController : public engine::Component {
public:
    // Scene data: the free-coins advert button.
    engine::Ref<engine::SceneObject> FreeCoinsButton;

    // Once per results screen: shown when the plain preference "frcoins" is 1, else hidden.
    void ShowFreecoinsBattle();

private:
    bool shown_ = false;
};

} // namespace zv
