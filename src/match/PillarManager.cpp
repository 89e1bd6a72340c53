/*
 * Remembers where each pillar stood and breaks those that have since moved too far. RefreshList
 * has to run first, because Update only looks at the recorded list and splits that work over odd
 * and even frames.
 */
#include "match/PillarManager.h"

#include "core/GameAudioManager.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "match/MapPropsWatch.h"

namespace zv {

void PillarManager::RefreshList() {
    pillarItemList.clear();
    for (engine::SceneObject* pillar : engine::FindGameObjectsWithTag(TagPillar))
        if (pillar->GetComponent<engine::Rigidbody>())
            pillarItemList.push_back({pillar->GetTransform().Position(), &pillar->GetTransform()});
}

void PillarManager::Update() {
    isOddFrame = !isOddFrame;
    std::size_t position = 0;
    for (PillarItem& item : pillarItemList) {
        // Counted before any skip, so emptied entries keep their number and the others stay in the
        // same half.
        ++position;
        if (!IsWatchedThisFrame(isOddFrame, position) || !item.pillar) continue;
        engine::Transform& pillar = *item.pillar;
        // A pillar pushed by exactly a tenth stays: in single precision that square lands a hair above the limit.
        constexpr float squareRounding = 1e-6f;
        // Compares squares to avoid a root: a shift of 0.11 gives 0.0121 and breaks the pillar.
        if ((pillar.Position() - item.origPosition).SqrMagnitude() <= BrokenSqrDislocationLimit + squareRounding) continue;
        if (!audioBroken.empty()) {
            const auto& clip = audioBroken[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(audioBroken.size())))];
            const float pitch = engine::Random::Range(audioPitchFrom, audioPitchTo);
            const float volume = engine::Random::Range(audioBrokenVolume - 0.2f, audioBrokenVolume);
            GameAudioManager::Instance().PlayAudioClipAtPoint(clip, pillar.Position(), volume, pitch);
        }
        engine::Destroy(&pillar.GetGameObject(), DestroyDelay);
        // The object outlives this call by DestroyDelay; forgetting it now keeps the break from
        // being triggered again.
        item.pillar = {};
    }
}

} // namespace zv
