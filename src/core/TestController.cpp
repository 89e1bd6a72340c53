#include "core/TestController.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace zv {

namespace {
constexpr float LabelIntervalSeconds = 0.5f;
constexpr float TurnDegreesPerSecond = 30;
} // namespace

void TestController::Start() { sphere = engine::FindObject("Sphere"); }

void TestController::Update() {
    const float dt = engine::Time::DeltaTime();
    sinceLabel_ += dt;
    if (sinceLabel_ >= LabelIntervalSeconds) {
        sinceLabel_ = 0;
        // A paused frame has no rate; the conversion keeps an infinite one in range.
        if (engine::Text* text = label.Get())
            text->SetText(std::to_string(engine::Mathf::TruncateToInt(dt > 0 ? 1.0 / dt : 0.0)));
    }
    engine::SceneObject* s = sphere.Get();
    if (!s) return;
    engine::Transform& t = s->GetTransform();
    const float distance = speed * 1000.0f / 3600.0f * 1000.0f * dt;
    if (accel > 0) t.SetPosition(t.Position() + t.Forward() * distance);
    else if (accel < 0) t.SetPosition(t.Position() - t.Forward() * distance);
    if (steer > 0) t.Rotate(engine::Vector3::up(), TurnDegreesPerSecond * dt, engine::Space::World);
    else if (steer < 0) t.Rotate(engine::Vector3::up(), -TurnDegreesPerSecond * dt, engine::Space::World);
}

} // namespace zv
