#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/OptimBehaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace zv::engine {
class AudioClip;
class Transform;
}

namespace zv {

// Watches the map's pillars on the match manager's object: a pillar pushed off its place breaks
// with a sound and is removed a while later.
class PillarManager : public OptimBehaviour {
public:
    static constexpr const char* TagPillar = "Pillar";
    static constexpr float BrokenSqrDislocationLimit = 0.01f;
    static constexpr float DestroyDelay = 15;

    struct PillarItem {
        engine::Vector3 origPosition;
        engine::Ref<engine::Transform> pillar;
    };

    std::vector<std::shared_ptr<engine::AudioClip>> audioBroken;
    float audioBrokenVolume = 0.6f;
    float audioPitchFrom = 0.5f;
    float audioPitchTo = 0.9f;
    std::vector<PillarItem> pillarItemList;
    bool isOddFrame = false;

    // Every object tagged "Pillar" with a rigid body, where it stands now.
    void RefreshList();
    void Update() override;
};

} // namespace zv
