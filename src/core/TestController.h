#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Graphic.h"

namespace zv {

// Movement test scene: drives the scene object "Sphere" with two buttons and shows the frame rate.
class TestController : public engine::Component {
public:
    float speed = 0;  // km/h
    int steer = 0;
    int accel = 0;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::SceneObject> sphere;

    void Start() override;
    void Update() override;

    void setSteer(int st) { steer = st; }
    void setAccel(int ac) { accel = ac; }

private:
    float sinceLabel_ = 0;
};

} // namespace zv
