/*
 * Compares the listed obstacles' positions with those recorded when the list was built, and gives
 * the ones that moved too far a sound, smoke and a delayed removal. Awake does not fill the list,
 * so Update finds nothing to watch until RefreshList has run. Two flags carry over between calls:
 * the frame's parity, and whether the last break was heard.
 */
#include "weapons/FallingObstacleManager.h"

#include "core/GameAudioManager.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "weapons/ExplosionManager.h"

namespace zv {

bool FallingObstacleManager::FenceItem::IsDestroyed() const {
    // Something else may have destroyed the obstacle earlier in this frame.
    return !fence || fence->GetGameObject().IsDestroyMarked();
}

bool FallingObstacleManager::FenceItem::IsFenceBroken() const {
    if (IsDestroyed()) return false;
    // The limit is squared, so no root is needed: a shift of 0.2 m gives 0.04 and counts, while
    // 0.05 m gives 0.0025 and does not.
    const engine::Vector3 now = fence->Position();
    return now != origPosition && (now - origPosition).SqrMagnitude() > BrokenFenceSqrDislocationLimit;
}

void FallingObstacleManager::FenceItem::Destroy() {
    if (!IsDestroyed()) engine::Destroy(&fence->GetGameObject(), DestroyFenceDelay);
    // The empty reference makes IsDestroyed true at once, though the object itself stays for the
    // delay.
    fence = {};
}

void FallingObstacleManager::Awake() { SetupOptimizations(); }

void FallingObstacleManager::RefreshList() {
    std::vector<FenceItem> list;
    for (engine::SceneObject* obj : engine::FindGameObjectsWithTag(TagFence))
        if (obj && obj->GetComponent<engine::Rigidbody>())
            list.push_back({&obj->GetTransform(), obj->GetTransform().Position()});
    fenceItemList = std::move(list);
}

void FallingObstacleManager::Update() {
    isOddFrame = !isOddFrame;
    int number = 0;
    // Of five records, one frame checks all five and the next only 2 and 4.
    for (FenceItem& item : fenceItemList) {
        ++number;
        // Every other frame only the even-numbered records: the watch costs half there.
        if (!isOddFrame && number % 2 == 1) continue;
        if (!item.IsFenceBroken()) continue;
        engine::Transform& fence = *item.fence;
        PlayAudioFenceBroken(fence);
        if (ExplosionManager* explosions = ExplosionManager::Instance()) {
            const engine::SceneObject* smoke =
                fenceBrokenEffect.empty() ? nullptr : engine::Resources::Load(fenceBrokenEffect).Get();
            explosions->CreateSmokeEffect(smoke, fence.Position());
        }
        // Comes last because it clears the reference that gave the sound and smoke their position.
        item.Destroy();
    }
}

void FallingObstacleManager::PlayAudioFenceBroken(engine::Transform& fence) {
    if (isLastAudioPlayed && engine::Random::Range(0, 100) < 30) {
        isLastAudioPlayed = false;
        return;
    }
    const float pitch = engine::Random::Range(0.5f, 1.0f);
    const float volume = engine::Random::Range(audioFenceBrokenVolume - 0.2f, audioFenceBrokenVolume);
    GameAudioManager::Instance().PlayAudioClipAtPoint(audioFenceBroken, fence.Position(), volume, pitch);
    isLastAudioPlayed = true;
}

} // namespace zv
