/*
 * Compares each listed tree's rotation with the one stored by RefreshList and plays one fall sound
 * when they differ enough. Update has nothing to watch until RefreshList has run, and a refresh
 * takes the current rotations as the new upright ones.
 */
#include "match/TreeManager.h"

#include "core/GameAudioManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "match/MapPropsWatch.h"

namespace zv {

void TreeManager::RefreshList() {
    treeItemList.clear();
    for (engine::SceneObject* tree : engine::FindGameObjectsWithTag(TagTree))
        if (tree->GetComponent<engine::Rigidbody>())
            treeItemList.push_back({tree->GetTransform().Rotation(), &tree->GetTransform()});
}

void TreeManager::Update() {
    isOddFrame = !isOddFrame;
    std::size_t position = 0;
    for (TreeItem& item : treeItemList) {
        // Counted before any skip, so an entry keeps its number even after earlier trees have been
        // dropped.
        ++position;
        if (!IsWatchedThisFrame(isOddFrame, position) || !item.tree) continue;
        engine::Transform& tree = *item.tree;
        if (engine::Quaternion::Angle(tree.Rotation(), item.origRotation) <= FallingTreeAngleDeviation) continue;
        const engine::Rigidbody* body = tree.GetGameObject().GetComponent<engine::Rigidbody>();
        const float mass = body ? body->Mass() : 0.0f;
        // The limits are inclusive: 9000 is a middle tree and 20000 a big one. A tree without a
        // body counts as mass 0 and sounds small.
        const auto& clip = mass >= bigTreeMassMinLimit   ? audioBigTreeFall
                           : mass >= midTreeMassMinLimit ? audioMidTreeFall
                                                         : audioSmallTreeFall;
        GameAudioManager::Instance().PlayAudioClipAtPoint(clip, tree.Position());
        // Empties the entry's reference, so the sound is not repeated; the tree object itself
        // stays.
        item.Destroy();
    }
}

void TreeManager::DestroyTreeJoint(engine::Transform& tree) {
    engine::ConfigurableJoint* joint = tree.GetGameObject().GetComponent<engine::ConfigurableJoint>();
    if (!joint) {
        engine::Log::Warning("Cannot find ConfigurableJoint on " + tree.GetGameObject().Name());
        return;
    }
    engine::Destroy(joint, DestroyJointDelay);
}

} // namespace zv
