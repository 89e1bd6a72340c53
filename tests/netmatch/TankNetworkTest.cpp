#include "netmatch/TankNetwork.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/presentation/Renderer.h"
#include "vehicles/DriveParameters.h"
#include "vehicles/RobotFixture.h"

namespace zv::test {
namespace {

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

// A driven robot's remote copy on the test map; the owner's state messages arrive by hand.
class TankNetworkTest : public RobotFixture {
protected:
    void SetUp() override {
        RobotFixture::SetUp();
        obj = &Place(DrivePath(), {50, 0, 50});
        RunFrames(1);
        SetUpVehicle(*obj, false);
        model = obj->GetComponent<DriveParameters>();
        network = obj->GetComponent<TankNetwork>();
    }
    float TrackOffset() const {
        return model->leftTrack->GetComponent<engine::Renderer>()->SharedMaterial()->MainTextureOffset().y;
    }
    Quaternion Wheel() const { return model->axles[0].leftWheelJoint->LocalRotation(); }

    SceneObject* obj = nullptr;
    DriveParameters* model = nullptr;
    TankNetwork* network = nullptr;
};

TEST_F(TankNetworkTest, DrivenCopyShowsTheOwnersSpeedWithoutMovingItself) {
    const Vector3 start = obj->GetTransform().Position();
    network->OnVehicleState(1, 0.5f, 400, 20, 0);
    RunFrames(1, 0.02f);
    // The track values close on the received ones by half per 0.02 s frame, and the copy's speed is
    // the value it shows.
    EXPECT_NEAR(model->leftTrackRpm, 10, 1e-4f);
    EXPECT_FLOAT_EQ(model->speed(), model->leftTrackRpm);
    EXPECT_FLOAT_EQ(model->accelG(), 1);
    RunFrames(1, 0.02f);
    EXPECT_NEAR(model->leftTrackRpm, 15, 1e-4f);
    EXPECT_NE(Wheel(), Quaternion::identity());
    EXPECT_GT(TrackOffset(), 0);
    // A long frame takes the received value at once.
    RunFrames(1, 0.1f);
    EXPECT_FLOAT_EQ(model->leftTrackRpm, 20);
    EXPECT_FLOAT_EQ(model->speed(), 20);
    // The input step does nothing on a copy and the inputs received are not driven: it stays put.
    EXPECT_EQ(obj->GetTransform().Position(), start);
    EXPECT_FLOAT_EQ(obj->GetComponent<VehicleController>()->CurrentSpeedSquare(), 400);
}

TEST_F(TankNetworkTest, TrackValuesThatAreNotNumbersLeaveTheWheelsAndTracksAsTheyAre) {
    network->OnVehicleState(0, 0, 0, 0, 0);
    RunFrames(2);
    for (float bad : {std::nanf(""), INFINITY}) {
        network->OnVehicleState(0, 0, 0, bad, 0);
        network->OnVehicleState(0, 0, 0, 0, bad);
    }
    RunFrames(5);
    EXPECT_EQ(Wheel(), Quaternion::identity());
    EXPECT_FLOAT_EQ(TrackOffset(), 0);
    EXPECT_FLOAT_EQ(model->leftTrackRpm, 0);
    EXPECT_FLOAT_EQ(model->speed(), 0);
    EXPECT_TRUE(log->Contains(engine::LogType::Warning, "Ignored vehicle track values that are not numbers"));
}

} // namespace
} // namespace zv::test
