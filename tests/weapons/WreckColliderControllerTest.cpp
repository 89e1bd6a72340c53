/*
 * Builds wrecks from loose physics pieces, lets time run and checks which pieces the controller
 * freezes and when it leaves them alone. A piece at rest loses its collider and becomes kinematic,
 * while one that rolls or spins stays live. Another mode makes the wreck ignore whatever touches
 * it instead. The controller fills its list of colliders only once frames run, so the tests
 * advance time before reading that list.
 */
#include "weapons/WreckColliderController.h"

#include "EngineTest.h"
#include "content/TestMapScene.h"
#include "content/WreckTemplates.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "match/GameManager.h"

namespace zv::test {
namespace {

using engine::SceneObject;
using engine::Vector3;

class WreckColliderControllerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        content::BuildTestMapGround();
        RunFrames(1);
    }
    // A wreck with one piece lying on the flat ground, one rolling down the slope and one that the
// test turns in place.
    WreckColliderController& Wreck() {
        SceneObject& wreck = SceneObject::Create("Wreck");
        SceneObject& still = SceneObject::Create("StillPiece");
        still.GetTransform().SetParent(&wreck.GetTransform(), false);
        // The box is 0.5 high, so with its centre at 0.25 it already lies on the ground and does
        // not have to fall first.
        still.GetTransform().SetPosition({40, 0.25f, 40});
        still.AddComponent<engine::BoxCollider>().SetSize({1, 0.5f, 1});
        still.AddComponent<engine::Rigidbody>().SetMass(50);
        SceneObject& rolling = SceneObject::Create("RollingPiece");
        rolling.GetTransform().SetParent(&wreck.GetTransform(), false);
        // High on the slope, so that the ball is still on its way down when the checks are made.
        rolling.GetTransform().SetPosition({190, 40, 40});
        rolling.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
        rolling.AddComponent<engine::Rigidbody>().SetMass(50);
        SceneObject& spinning = SceneObject::Create("SpinningPiece");
        spinning.GetTransform().SetParent(&wreck.GetTransform(), false);
        spinning.GetTransform().SetPosition({60, 0.5f, 40});
        spinning.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
        spinning.AddComponent<engine::Rigidbody>().SetMass(50);
        // Added last, when the three pieces already hang under the wreck, so the controller can
        // find them all.
        return wreck.AddComponent<WreckColliderController>();
    }
    static engine::Collider& ColliderOf(const char* name) {
        // The name must belong to an object in the scene that has a collider.
        return *engine::FindObject(name)->GetComponent<engine::Collider>();
    }
};

TEST_F(WreckColliderControllerTest, PieceLyingStillIsSwitchedOffAndFrozenWhileARollingOneKeepsItsCollider) {
    WreckColliderController& wreck = Wreck();
    auto* spin = engine::FindObject("SpinningPiece")->GetComponent<engine::Rigidbody>();
    // A piece turning in place is not at rest either.
    for (int f = 0; f < 150; ++f) {
        // The spin is renewed each frame so that contact with the ground cannot bring the ball to
        // rest. A kinematic body is left alone, so a piece frozen by mistake stays that way and
        // fails the check on its collider.
        if (!spin->IsKinematic()) spin->SetAngularVelocity({0, 3, 0});
        RunFrames(1);
    }
    ASSERT_EQ(wreck.colliders.size(), 3u);
    auto* stillBody = engine::FindObject("StillPiece")->GetComponent<engine::Rigidbody>();
    EXPECT_FALSE(ColliderOf("StillPiece").Enabled());
    EXPECT_TRUE(stillBody->IsKinematic());
    EXPECT_FALSE(stillBody->UseGravity());
    EXPECT_TRUE(ColliderOf("RollingPiece").Enabled());
    EXPECT_FALSE(engine::FindObject("RollingPiece")->GetComponent<engine::Rigidbody>()->IsKinematic());
    EXPECT_TRUE(ColliderOf("SpinningPiece").Enabled());
    // The flag belongs to the wreck as a whole and stays set while pieces are still moving, even
    // though one of them is already switched off.
    EXPECT_TRUE(wreck.CollidersEnabled);
}

TEST_F(WreckColliderControllerTest, NothingIsFrozenOnceTheMatchIsOver) {
    // Set before the wreck exists, so no piece can be frozen in the meantime. The wait below
    // equals the 150 frames in which the same resting piece is switched off during a running
    // match.
    GameManager::Instance()->isGameOver = true;
    Wreck();
    RunFor(2.5);
    EXPECT_TRUE(ColliderOf("StillPiece").Enabled());
    EXPECT_FALSE(engine::FindObject("StillPiece")->GetComponent<engine::Rigidbody>()->IsKinematic());
}

TEST_F(WreckColliderControllerTest, ContactModeIgnoresOnlyTheColliderThatTouched) {
    WreckColliderController& wreck = Wreck();
    // Lets the controller fill its list, which is indexed below. No frame runs after this one, so
    // the only contacts it receives are the ones handed to it directly.
    RunFrames(1);
    SceneObject& toucher = SceneObject::Create("Toucher");
    auto& touching = toucher.AddComponent<engine::BoxCollider>();
    SceneObject& bystander = SceneObject::Create("Bystander");
    auto& other = bystander.AddComponent<engine::BoxCollider>();
    // A contact made by hand carries just the collider that touched and its object.
    engine::Collision contact;
    contact.collider = &touching;
    contact.gameObject = &toucher;
    // The resting mode leaves contacts alone.
    wreck.OnCollisionEnter(contact);
    EXPECT_FALSE(engine::Physics::GetIgnoreCollision(*wreck.colliders[0], touching));
    wreck.TypeDisableColliders = IgnorWreckType::IgnoreCollisionByColliders;
    wreck.OnCollisionEnter(contact);
    for (auto& listed : wreck.colliders) {
        // Ignoring works by pairs of colliders, so it is checked for the three pieces one by one,
        // and the bystander must stay solid to them all.
        EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*listed, touching));
        EXPECT_FALSE(engine::Physics::GetIgnoreCollision(*listed, other));
    }
    // One entry for each of the wreck's three colliders; the earlier contact in the resting mode
    // added none.
    EXPECT_EQ(log->Count("Toucher"), 3);
}

TEST_F(WreckColliderControllerTest, TrackedWreckDebrisSettlesForGood) {
    // Uses the real debris template instead of the hand-built pieces, so its own colliders and
    // bodies have to come to rest.
    SceneObject* debris = engine::Instantiate(*engine::Resources::Load(content::WreckExploPartsPath), {40, 0, 60},
                                              engine::Quaternion::identity());
    ASSERT_NE(debris, nullptr);
    auto* wreck = debris->GetComponent<WreckColliderController>();
    ASSERT_NE(wreck, nullptr);
    // Twice the time given to the hand-built wreck, as these pieces may have to fall and settle
    // before they count as resting.
    RunFor(5);
    // Unlike the wreck with moving pieces, this one has come to rest completely, so the flag for
    // the whole wreck is cleared.
    EXPECT_FALSE(wreck->CollidersEnabled);
    for (auto* body : debris->GetComponentsInChildren<engine::Rigidbody>()) EXPECT_TRUE(body->IsKinematic());
}

} // namespace
} // namespace zv::test
