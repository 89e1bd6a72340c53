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

// Watches the map's trees on the match manager's object and plays a fall sound, by the tree's
// mass, once a tree has tipped over.
class TreeManager : public OptimBehaviour {
public:
    static constexpr const char* TagTree = "Tree";
    static constexpr float FallingTreeAngleDeviation = 2;
    static constexpr float DestroyJointDelay = 5;

    struct TreeItem {
        engine::Quaternion origRotation;
        engine::Ref<engine::Transform> tree;
        void Destroy() { tree = {}; }
    };

    float bigTreeMassMinLimit = 20000;
    float midTreeMassMinLimit = 9000;
    std::shared_ptr<engine::AudioClip> audioBigTreeFall, audioMidTreeFall, audioSmallTreeFall;
    std::vector<TreeItem> treeItemList;
    bool isOddFrame = false;

    // Every object tagged "Tree" with a rigid body, as it stands now.
    void RefreshList();
    void Update() override;
    // Lets the tree go from its configurable joint DestroyJointDelay seconds from now.
    void DestroyTreeJoint(engine::Transform& tree);
};

} // namespace zv
