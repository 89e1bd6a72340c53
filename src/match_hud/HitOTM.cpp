/*
 * Runs the life of one reusable damage number: Setup binds it to a text, a manager and a vehicle
 * point, Show starts or restarts it, and Update moves and fades it until Hide. Place does the
 * positioning for both, and a false result from it ends the number early.
 */
#include "match_hud/HitOTM.h"

#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Graphic.h"
#include "match_hud/GuiUtils.h"
#include "match_hud/OtmManager.h"

namespace zv {

bool HitOTM::Used() const { return OTMManager && OTMManager->Use; }

// DefaultX and DefaultY serve twice: as starting offsets and as the lower bounds in Place. Speed
// is copied, so a later change of HPSpeed takes effect with the next Setup.
void HitOTM::Setup(engine::Transform* textTransform, float startY, float startX, OtmManager* manager,
                   engine::Transform* cameraTargetPoint) {
    GUITrans = textTransform;
    guiText = textTransform ? textTransform->GetComponent<engine::Text>() : nullptr;
    OTMManager = manager;
    tankTextTransform = cameraTargetPoint;
    HitPosX = DefaultX = startX + X_OFFSET_FOR_CENTER;
    HitPosY = DefaultY = startY;
    Speed = manager ? manager->HPSpeed : 0.0f;
    if (guiText) {
        GuiUtils::ResizeGuiTextByScreen(guiText.Get(), 0.75f);
        if (manager) guiText->color = manager->HPColor;
        guiText->SetEnabled(false);
    }
}

bool HitOTM::Place(float rise) {
    engine::Camera* camera = OTMManager ? OTMManager->mainCamera.Get() : nullptr;
    if (!camera || !tankTextTransform || !GUITrans) return false;
    const engine::Vector3 point = tankTextTransform->Position();
    // Distances are compared squared, which saves a root: 20 units give 400. A negative view.z
    // means the point lies behind the camera.
    const float dist2 = (point - camera->GetTransform().Position()).SqrMagnitude();
    const engine::Vector3 view = camera->WorldToViewportPoint(point);
    if (dist2 > OTMManager->sqrCameraDistanceToCullOtm || view.x < DefaultX || view.z < 0 || view.y < DefaultY) return false;
    GuiUtils::PlaceAtViewportPoint(*GUITrans, *camera, {view.x + HitPosX + actual_random_x, view.y + rise, -dist2});
    return true;
}

void HitOTM::Show(int Points) {
    if (!Used()) return;
    IsVisible = true;
    RestUnlessShown();
    if (guiText) {
        // A number shown again for an equal hit keeps its text.
        std::string text = "-" + std::to_string(Points);
        if (guiText->GetText() != text) guiText->SetText(std::move(text));
        guiText->SetEnabled(true);
    }
    HitPosY = DefaultY;
    actual_random_x = engine::Random::Range(-X_RANDOM_OFFSET, X_RANDOM_OFFSET);
    // The clock restarts only when the number could be placed. The alpha is not reset, so the
    // fade-in goes on from the value left behind.
    if (Place(Speed * engine::Time::DeltaTime())) HitTime = engine::Time::TimeSinceStart();
    else Hide();
}

void HitOTM::Update() {
    if (!IsVisible || must_hide || !Used()) return;
    const float step = Speed * engine::Time::DeltaTime();
    HitPosY += step;
    if (!Place(step + HitPosY)) {
        Hide();
        return;
    }
    if (!guiText) return;
    const float age = engine::Time::TimeSinceStart() - HitTime;
    engine::Color color = guiText->color;
    // Phases run on time, alpha steps on frames. At 60 frames a second the last phase has about 48
    // frames, and 34 steps of 0.03 already bring a full alpha to 0. At 30, the fade-in adds only
    // about 0.3, and the hold phase then sets 1.
    if (age < SHOWING_DELAY) {
        color.a = engine::Mathf::Min(1.0f, color.a + ALPHA_SHOW_SPEED);
    } else if (age < SHOWING_DELAY + MOVING_DELAY) {
        if (color.a < 1) color.a = 1;
    } else if (age < LifeSeconds) {
        color.a = engine::Mathf::Max(0.0f, color.a - ALPHA_HIDE_SPEED);
    } else {
        Hide();
        return;
    }
    guiText->color = color;
}

void HitOTM::Hide() {
    IsVisible = false;
    RestUnlessShown();
    if (guiText) guiText->SetEnabled(false);
}

void HitOTM::HidewithDelay(float delay) {
    // A forced hide already running is not extended, and no second routine is started.
    if (must_hide) return;
    Hide();
    must_hide = true;
    RestUnlessShown();
    StartRoutine(EndForcedHide(delay));
}

engine::Routine HitOTM::EndForcedHide(float delay) {
    co_await engine::WaitSeconds(delay);
    // Hide cleared IsVisible, so the number stays hidden; Update wakes here only if Show was
    // called in the meantime.
    must_hide = false;
    RestUnlessShown();
}

// Also with the numbers switched off: a rebuild would otherwise leave the old numbers behind.
void HitOTM::Destroy() {
    // The qualifier is needed, as a plain Destroy would name this method.
    if (GUITrans) engine::Destroy(&GUITrans->GetGameObject());
    HitPosX = HitPosY = 0;
}

// Shown at 10 seconds and asked at 10.5, it gives 0.8. An early Hide does not change the result,
// since HitTime stays.
float HitOTM::TimeToEnd() const { return HitTime + LifeSeconds - engine::Time::TimeSinceStart(); }

} // namespace zv
