#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Graphic.h"

namespace zv {

// A drop-down text chooser: the label opens the list, an entry closes it and becomes the choice.
class PopUpMenuuUI : public engine::Component {
public:
    std::string value;
    // Scene data.
    engine::Ref<engine::SceneObject> Menu;
    engine::Ref<engine::Text> ActualText;

    // Outside the menu scene the label shows the client's version code.
    void Start() override;

    void OnClickPopUp() { ShowMenu(); }
    void OnClickButton(const std::string& entry);
    void ShowMenu();
    void HideMenu();
};

} // namespace zv
