#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/presentation/RectTransform.h"

namespace zv {

// The layout of the moderator's public message list: the list area, the row template, the rows'
// parent and the area's edge offsets, which every new row restores. A component of "Manager".
class BanMessageCollectionController : public engine::Component {
public:
    static constexpr const char* ThisObjectName = "Manager";

    // The cached instance, else the component of "Manager" (cached from then on), else none.
    static BanMessageCollectionController* Instance();

    engine::Ref<engine::RectTransform> BanMessagesList;
    engine::Ref<engine::SceneObject> BanMessageTemplate;
    engine::Ref<engine::RectTransform> BanParent;
    // Lower-left and upper-right edge offsets of the list area.
    float MinX = 0;
    float MinY = 0;
    float MaxX = 0;
    float MaxY = 0;

    void Awake() override;
    void OnDestroy() override;
    // Takes the offsets from the list area, when it is set.
    void CaptureOffsets();
};

} // namespace zv
