/*
 * Checks that the debug overlay is hidden as soon as its component is added, children included,
 * and destroyed within one frame.
 */
#include "core/_DEBUGGERuUI.h"

#include <gtest/gtest.h>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "support/EngineTest.h"

namespace zv {
namespace {

class DEBUGGERuUITest : public test::EngineTest {};

TEST_F(DEBUGGERuUITest, DebugOverlayNeverShows) {
    auto& overlay = engine::SceneObject::Create("DebugOverlay");
    auto& child = engine::SceneObject::Create("Panel");
    child.GetTransform().SetParent(&overlay.GetTransform());
    engine::Ref<engine::SceneObject> ref(overlay);
    overlay.AddComponent<_DEBUGGERuUI>();
    EXPECT_FALSE(overlay.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    RunFrames(1);
    // The object is gone by now, so only the Ref may be asked, not the reference.
    EXPECT_FALSE(ref);
}

} // namespace
} // namespace zv
