#include "garage/TankId.h"

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/SceneObject.h"
#include "vehicles/TankManager.h"

namespace zv::test {
namespace {

class TankIdTest : public EngineTest {};

TEST_F(TankIdTest, MarkerMakesItsModelOnceAtItsPlaceAndDropsIt) {
    auto& slot = engine().CreateObject("010104_Hydra-icon");
    slot.GetTransform().SetPosition({3, 4, 5});
    slot.GetTransform().SetEulerAngles({0, 90, 0});
    auto& marker = slot.AddComponent<TankId>();
    marker.tankId = 10104;
    marker.CreateTank();
    engine::SceneObject* model = marker.tank.Get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetTransform().Position(), engine::Vector3(3, 4, 5));
    EXPECT_NEAR(model->GetTransform().EulerAngles().y, 90, 1e-3f);
    EXPECT_TRUE(log->Contains("create tank10104 " + TankManager::Instance().ResolveTankIconResourcePathById(10104)));
    marker.CreateTank();
    EXPECT_EQ(marker.tank.Get(), model);
    EXPECT_TRUE(log->Contains("tank is create:" + model->Name()));
    const std::string modelName = model->Name();
    marker.DestroyTank();
    EXPECT_EQ(marker.tank.Get(), nullptr);
    RunFrames(1);
    EXPECT_EQ(engine::FindObject(modelName), nullptr);
}

TEST_F(TankIdTest, UnknownVehicleMakesNoModel) {
    auto& marker = engine().CreateObject("x-icon").AddComponent<TankId>();
    marker.tankId = 12345;
    marker.CreateTank();
    EXPECT_EQ(marker.tank.Get(), nullptr);
    EXPECT_TRUE(log->Contains("create tank12345 "));
}

} // namespace
} // namespace zv::test
