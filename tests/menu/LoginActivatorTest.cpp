/*
 * Checks that hiding and showing the login button drives the State integer of its animator and
 * keeps a shown flag in step with it. The tests put the component on a plain object and read back
 * both the flag and State after each call. A marker value in State tells a call that wrote nothing
 * from one that wrote the same number again.
 */
#include "menu/LoginActivator.h"

#include "../support/EngineTest.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Animator.h"

namespace zv::test {
namespace {

class LoginActivatorTest : public EngineTest {
protected:
    // A value no call writes: it shows whether a call touched the animator.
    static constexpr int kUntouched = 42;
    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneObject& button = engine().CreateObject("btnLogin");
        animator = &button.AddComponent<engine::Animator>();
        animator->SetInteger("State", kUntouched);
        activator = &button.AddComponent<LoginActivator>();
    }
    engine::Animator* animator = nullptr;
    LoginActivator* activator = nullptr;
};

TEST_F(LoginActivatorTest, StartsShownAndEachCallChangesTheAnimatorAtMostOnce) {
    EXPECT_TRUE(activator->IsShown());
    activator->ShowLogin();
    EXPECT_EQ(animator->GetInteger("State"), kUntouched);

    activator->HideLogin();
    EXPECT_EQ(animator->GetInteger("State"), -1);
    EXPECT_FALSE(activator->IsShown());
    // State already holds -1 here, so without the marker a second write of -1 would go unnoticed.
    animator->SetInteger("State", kUntouched);
    activator->HideLogin();
    EXPECT_EQ(animator->GetInteger("State"), kUntouched);

    activator->ShowLogin();
    EXPECT_EQ(animator->GetInteger("State"), 1);
    EXPECT_TRUE(activator->IsShown());
    // The button stays in the scene: it slides, it is never switched off.
    EXPECT_TRUE(activator->GetGameObject().ActiveSelf());
}

TEST_F(LoginActivatorTest, WithoutAnAnimatorNothingChanges) {
    engine::SceneObject& bare = engine().CreateObject("btnSetupBlaster");
    auto& plain = bare.AddComponent<LoginActivator>();
    // With no animator to slide the button, the hide is dropped as a whole and the flag stays
    // true.
    plain.HideLogin();
    EXPECT_TRUE(plain.IsShown());
    EXPECT_TRUE(bare.ActiveSelf());
}

} // namespace
} // namespace zv::test
