#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/OptimBehaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/presentation/Audio.h"

namespace zv::engine {
class Transform;
}

namespace zv {

// Watches the map's loose obstacles (fence sections and the like): one knocked out of place
// makes a breaking sound and smoke where it stands and is removed a few seconds later. It sits on
// the match manager's object, which refreshes the list whenever the player's settings are applied.
class FallingObstacleManager : public OptimBehaviour {
public:
    static constexpr const char* TagFence = "FallingObstacle";
    // Squared metres an obstacle must move to count as broken (0.1 m).
    static constexpr float BrokenFenceSqrDislocationLimit = 0.01f;
    static constexpr float DestroyFenceDelay = 5;

    struct FenceItem {
        engine::Ref<engine::Transform> fence;
        engine::Vector3 origPosition;

        // Removed, or handled already.
        bool IsDestroyed() const;
        bool IsFenceBroken() const;
        // Removes the obstacle after the delay and forgets it, so it is handled once.
        void Destroy();
    };

    std::shared_ptr<engine::AudioClip> audioFenceBroken;
    float audioFenceBrokenVolume = 0.6f;
    // Template path of the smoke put where an obstacle broke.
    std::string fenceBrokenEffect;
    std::vector<FenceItem> fenceItemList;
    bool isOddFrame = false;
    bool isLastAudioPlayed = false;

    // Every object tagged "FallingObstacle" that has a rigid body, at its current position.
    void RefreshList();
    // After a sound the next break is silent 30 times in 100; two silences never follow each other.
    void PlayAudioFenceBroken(engine::Transform& fence);

    void Awake() override;
    void Update() override;
};

} // namespace zv
