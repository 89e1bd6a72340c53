/*
 * Steps the camera along a chain of paths between garage slots, with selectedPathIndex as the
 * shared state. Setup has to place it first; NextTank then plays the path ahead forwards and
 * PreviousTank the path behind backwards, each moving the index by one. Lookups go through PathAt,
 * which answers null for an index outside the set, so callers test the pointer instead of the
 * range.
 */
#include "garage/GaragePaths.h"

#include <string>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "platform/CameraPathAnimator.h"

namespace zv {

using Mode = platform::CameraPathAnimator::AnimationMode;

platform::CameraPathAnimator* GaragePaths::PathAt(int index) const {
    if (index < 0 || index >= static_cast<int>(paths.size())) return nullptr;
    return paths[static_cast<std::size_t>(index)].Get();
}

void GaragePaths::SetPathActive(int index, bool active) const {
    if (platform::CameraPathAnimator* path = PathAt(index)) path->GetGameObject().SetActive(active);
}

void GaragePaths::SetCamera(engine::Transform* camera) {
    for (auto& path : paths)
        if (platform::CameraPathAnimator* p = path.Get()) p->animationObject = camera;
}

void GaragePaths::SetQuad(engine::Transform* quad) {
    for (auto& path : paths)
        if (platform::CameraPathAnimator* p = path.Get()) p->orientationTarget = quad;
}

void GaragePaths::Setup(int pathIndexIn) {
    const int n = static_cast<int>(paths.size());
    selectedPathIndex = pathIndexIn + 1;
    // With 3 paths, slot 1 takes path 1 at its start, while slot 3 has no path of its own and
    // takes path 2 at its end. With no paths k becomes -1, which PathAt refuses.
    const int k = pathIndexIn < n ? pathIndexIn : n - 1;
    platform::CameraPathAnimator* path = PathAt(k);
    if (!path) {
        engine::Log::Warning("garage path set has no path " + std::to_string(k));
        return;
    }
    path->GetGameObject().SetActive(true);
    if (pathIndexIn < n) {
        path->Seek(0);
        path->animationMode = Mode::once;
    } else {
        path->Seek(1);
        path->animationMode = Mode::reverse;
    }
}

void GaragePaths::NextTank() {
    const int n = static_cast<int>(paths.size());
    const int s = selectedPathIndex;
    // With 3 paths, s = 4 is the last slot and no path leads on from it.
    if (n < s) return;
    platform::CameraPathAnimator* path = PathAt(s - 1);
    if (!path) {
        // A set with fewer paths than slots: the camera stays at the last path present.
        engine::Log::Warning("garage path set has no path " + std::to_string(s - 1));
        return;
    }
    path->GetGameObject().SetActive(true);
    // From s = 2, path 1 plays and path 0, which ends at the slot being left, is turned off.
    if (s >= 2) SetPathActive(s - 2, false);
    path->Seek(0);
    path->animationMode = Mode::once;
    path->Play();
    selectedPathIndex = s + 1;
}

void GaragePaths::PreviousTank() {
    const int n = static_cast<int>(paths.size());
    const int s = selectedPathIndex;
    if (s <= 1) return;
    platform::CameraPathAnimator* path = PathAt(s - 2);
    if (!path) {
        engine::Log::Warning("garage path set has no path " + std::to_string(s - 2));
        return;
    }
    // Path s - 1 begins at the slot being left; at the last slot, s = n + 1, there is none to turn
    // off. From s = 3, path 1 then plays from its end back to slot 1.
    if (s <= n) SetPathActive(s - 1, false);
    path->GetGameObject().SetActive(true);
    path->Seek(1);
    path->animationMode = Mode::reverse;
    path->Play();
    selectedPathIndex = s - 1;
}

bool GaragePaths::IsPlayOtherPath() const {
    for (auto& path : paths)
        if (const platform::CameraPathAnimator* p = path.Get(); p && p->IsPlaying()) return true;
    return false;
}

} // namespace zv
