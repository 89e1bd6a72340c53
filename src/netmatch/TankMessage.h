#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "platform/realtime/RealtimeValue.h"

namespace zv::engine {
class Transform;
}

namespace zv {

// One item of a vehicle's state stream: a 16-bit field mask, then the fields it names. Position,
// rotation and both track values travel every time; the inputs, the squared speed and the joint
// rotations only when they changed since the item sent before, which keeps a still vehicle at 24
// bytes. Rotations travel as three Euler angles of hundredths of a degree in -180..180.
class TankMessage {
public:
    static constexpr std::uint16_t OptionalRightTrackRpm = 1;
    static constexpr std::uint16_t OptionalLeftTrackRpm = 2;
    static constexpr std::uint16_t OptionalPosition = 4;
    static constexpr std::uint16_t OptionalRotation = 8;
    static constexpr std::uint16_t OptionalIsDestroyed = 16;
    static constexpr std::uint16_t OptionalCurrentSpeed = 128;
    static constexpr std::uint16_t OptionalAccelG = 256;
    static constexpr std::uint16_t OptionalSteerG = 512;
    static constexpr std::uint16_t OptionalGunLocalRotation = 1024;
    static constexpr std::uint16_t OptionalTurretLocalRotation = 2048;

    TankMessage() = default;
    // Defaults, with the transform's world position and rotation.
    explicit TankMessage(const engine::Transform& transform);
    void SetUpDefaultValues() { *this = TankMessage(); }

    engine::Vector3 Position = engine::Vector3::zero();
    engine::Quaternion Rotation = engine::Quaternion::identity();
    engine::Quaternion TurretLocalRotation = engine::Quaternion::identity();
    engine::Quaternion GunLocalRotation = engine::Quaternion::identity();
    float AccelG = 0;
    float SteerG = 0;
    float CurrentSpeedSquare = 0;
    // Walking robots: the animation state and the animation speed.
    float RightTrackRpm = 0;
    float LeftTrackRpm = 0;
    bool IsDestroyed = false;
    // Set by decoding: the field was in the item. The receiver applies only those.
    bool IsPosition = false;
    bool IsRotation = false;
    bool IsTurretLocalRotation = false;
    bool IsGunLocalRotation = false;
    bool IsAccelG = false;
    bool IsSteerG = false;
    bool IsCurrentSpeedSquare = false;
    bool IsRightTrackRpm = false;
    bool IsLeftTrackRpm = false;

    // The mask of this message against the one sent before.
    std::uint16_t OptionalValues(const TankMessage& last) const;
    std::vector<std::uint8_t> Serialize(const TankMessage& last) const;
    // The item comes from a peer: one cut before a field its mask announces, or whose position is
    // not a finite number, gives one error line and nothing. Unknown mask bits are ignored.
    static std::optional<TankMessage> Deserialize(const std::vector<std::uint8_t>& bytes);

    static void WriteVector3(platform::WireWriter& w, engine::Vector3 v);
    static void WriteQuaternion(platform::WireWriter& w, engine::Quaternion q);
    // Hundredths, saturating at +-327.67 and truncated toward zero.
    static void Write2ByteFloat(platform::WireWriter& w, float f);
    static engine::Vector3 ReadVector3(platform::WireReader& r);
    static engine::Quaternion ReadQuaternion(platform::WireReader& r);
    static float Read2ByteFloat(platform::WireReader& r);
};

} // namespace zv
