#include "menu/TargetControl.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "match/GameManager.h"
#include "menu/TutorialManager.h"

namespace zv {

void TargetControl::Start() { position = GetTransform().Position(); }

// The step is per frame, not per second. The body is placed at once rather than swept at the next
// physics step: a frame without a physics step would otherwise lose its step.
void TargetControl::Update() {
    if (!arrow) return;
    minY1 = minY + position.y;
    maxY1 = maxY + position.y;
    engine::Transform& at = arrow->GetTransform();
    const float height = at.Position().y;
    if (height < minY1) direct = 1.0f;
    if (height > maxY1) direct = -1.0f;
    const engine::Vector3 next{position.x, height + speed * direct, position.z};
    if (auto* body = arrow->GetComponent<engine::Rigidbody>()) {
        body->SetPosition(next);
    } else {
        at.SetPosition(next);
    }
}

void TargetControl::OnTriggerEnter(engine::Collider& other) {
    if (isFinished) return;
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->IsTransformPartOfTank(&other.GetTransform())) return;
    isFinished = true;
    if (TutorialManager* mission = TutorialManager::Instance()) mission->NextLevel();
    GetGameObject().SetActive(false);
}

} // namespace zv
