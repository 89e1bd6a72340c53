#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

// A picture switched off by a button or an animation event.
class TextureDyna : public engine::Component {
public:
    engine::Ref<engine::SceneObject> texture;

    void StartDeactivateTexture() {
        if (engine::SceneObject* picture = texture.Get()) picture->SetActive(false);
    }
    void DeactivateTexture() { GetGameObject().SetActive(false); }
};

} // namespace zv
