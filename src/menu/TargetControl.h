#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

// A marker of the training mission: its arrow bobs above it, and the first vehicle of the match
// that drives into its trigger volume reaches it, once.
class TargetControl : public engine::Component, public engine::TriggerReceiver {
public:
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    engine::Ref<engine::SceneObject> arrow;
    float minY = 0;
    float maxY = 0;
    float speed = 0;
    engine::Vector3 position;
    float direct = 1.0f;
    float minY1 = 0;
    float maxY1 = 0;
    bool isFinished = false;
};

} // namespace zv
