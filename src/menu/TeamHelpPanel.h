#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

// The help panel's English and Russian pages, one shown at a time.
class TeamHelpPanel : public engine::Component {
public:
    engine::Ref<engine::SceneObject> engHelp;
    engine::Ref<engine::SceneObject> rusHelp;

    void OnClickENG();
    void OnClickRUS();
};

} // namespace zv
