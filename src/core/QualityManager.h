#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

// Switches a map between its low-quality and its high-quality set of scene objects.
class QualityManager : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> lowQualityParents;
    std::vector<engine::Ref<engine::SceneObject>> highQualityParents;

    // The component created last, or nullptr after an error line.
    static QualityManager* Instance();

    void Awake() override;
    void RefreshObjectsAccordingToQuality(bool isGameGfxLowQuality);
};

} // namespace zv
