/*
 * Packs a vehicle's state into a compact stream item and unpacks it again. The sender compares the
 * new state with the one sent before, writes the resulting 16-bit mask first and then just the
 * fields it names; the receiver walks the same mask in the same order. The two sides share no
 * field names or lengths, so a field moved on one side alone would shift everything read after it.
 * Angles and small values pass through one pair of two-byte helpers.
 */
#include "netmatch/TankMessage.h"

#include <cmath>

#include "core/ConvertUtils.h"
#include "core/HVDebug.h"
#include "core/MathUtils.h"
#include "engine/Transform.h"

namespace zv {

namespace {
// Joint rotations closer than this count as unchanged, so float noise does not fill the stream.
bool RotationDiffers(engine::Quaternion a, engine::Quaternion b) { return engine::Quaternion::Dot(a, b) <= 0.999999f; }
} // namespace

TankMessage::TankMessage(const engine::Transform& transform)
    : Position(transform.Position()), Rotation(transform.Rotation()) {}

std::uint16_t TankMessage::OptionalValues(const TankMessage& last) const {
    // These four bits are set without comparing, so a still vehicle costs 2 bytes of mask, 12 of
    // position, 6 of rotation and 2 for each track value, 24 in all.
    std::uint16_t mask = OptionalPosition | OptionalRotation | OptionalRightTrackRpm | OptionalLeftTrackRpm;
    if (IsDestroyed) mask |= OptionalIsDestroyed;
    if (CurrentSpeedSquare != last.CurrentSpeedSquare) mask |= OptionalCurrentSpeed;
    if (AccelG != last.AccelG) mask |= OptionalAccelG;
    if (SteerG != last.SteerG) mask |= OptionalSteerG;
    if (RotationDiffers(GunLocalRotation, last.GunLocalRotation)) mask |= OptionalGunLocalRotation;
    if (RotationDiffers(TurretLocalRotation, last.TurretLocalRotation)) mask |= OptionalTurretLocalRotation;
    return mask;
}

std::vector<std::uint8_t> TankMessage::Serialize(const TankMessage& last) const {
    const std::uint16_t mask = OptionalValues(last);
    platform::WireWriter w;
    w.U16(mask);
    // The wire order is not the bit order.
    if (mask & OptionalPosition) WriteVector3(w, Position);
    if (mask & OptionalRotation) WriteQuaternion(w, Rotation);
    if (mask & OptionalTurretLocalRotation) WriteQuaternion(w, TurretLocalRotation);
    if (mask & OptionalGunLocalRotation) WriteQuaternion(w, GunLocalRotation);
    if (mask & OptionalAccelG) Write2ByteFloat(w, AccelG);
    if (mask & OptionalSteerG) Write2ByteFloat(w, SteerG);
    // The squared speed travels as a whole number, because hundredths would stop at 327.67; 150.8
    // arrives as 150.
    if (mask & OptionalCurrentSpeed)
        w.U16(static_cast<std::uint16_t>(static_cast<std::uint32_t>(engine::Mathf::TruncateToInt(CurrentSpeedSquare))));
    if (mask & OptionalRightTrackRpm) Write2ByteFloat(w, RightTrackRpm);
    if (mask & OptionalLeftTrackRpm) Write2ByteFloat(w, LeftTrackRpm);
    return w.Take();
}

std::optional<TankMessage> TankMessage::Deserialize(const std::vector<std::uint8_t>& bytes) {
    platform::WireReader r(bytes.data(), bytes.size());
    TankMessage m;
    const std::uint16_t mask = r.U16();
    if (mask & OptionalPosition) {
        m.Position = ReadVector3(r);
        m.IsPosition = true;
        // Position is the one field sent as raw floats, so it alone can carry NaN or infinity; the
        // others are rebuilt from 16-bit integers. Testing Ok first keeps a position that was cut
        // short from being judged by its value.
        if (r.Ok() && !(std::isfinite(m.Position.x) && std::isfinite(m.Position.y) && std::isfinite(m.Position.z)))
            r.Fail("position is not a finite number");
    }
    if (mask & OptionalRotation) {
        m.Rotation = ReadQuaternion(r);
        m.IsRotation = true;
    }
    if (mask & OptionalTurretLocalRotation) {
        m.TurretLocalRotation = ReadQuaternion(r);
        m.IsTurretLocalRotation = true;
    }
    if (mask & OptionalGunLocalRotation) {
        m.GunLocalRotation = ReadQuaternion(r);
        m.IsGunLocalRotation = true;
    }
    if (mask & OptionalAccelG) {
        m.AccelG = Read2ByteFloat(r);
        m.IsAccelG = true;
    }
    if (mask & OptionalSteerG) {
        m.SteerG = Read2ByteFloat(r);
        m.IsSteerG = true;
    }
    if (mask & OptionalCurrentSpeed) {
        m.CurrentSpeedSquare = static_cast<float>(r.U16());
        m.IsCurrentSpeedSquare = true;
    }
    if (mask & OptionalRightTrackRpm) {
        m.RightTrackRpm = Read2ByteFloat(r);
        m.IsRightTrackRpm = true;
    }
    if (mask & OptionalLeftTrackRpm) {
        m.LeftTrackRpm = Read2ByteFloat(r);
        m.IsLeftTrackRpm = true;
    }
    m.IsDestroyed = (mask & OptionalIsDestroyed) != 0;
    // Faults are looked at once, after the last field, so a message that was only half read never
    // leaves this method.
    if (!r.Ok()) {
        HVDebug::LogError("TankMessage refused: " + r.Fault());
        return std::nullopt;
    }
    return m;
}

void TankMessage::WriteVector3(platform::WireWriter& w, engine::Vector3 v) {
    w.F32(v.x);
    w.F32(v.y);
    w.F32(v.z);
}

namespace {
// Euler angles read back from a quaternion carry some 1e-5 degrees of float noise: 190 comes out
// as 190.0000153, which the hundredths' truncation would send as -169.99. Whole ten-thousandths
// are far finer than the wire's hundredths and take the noise away.
float WireAngle(float degrees) {
    // With the noisy 190.0000153 this gives about -169.9999847; times 10000 and rounded it is
    // -1700000, so -170 goes out.
    const double within180 = MathUtils::ClampAngleWithin180(degrees);
    return static_cast<float>(std::round(within180 * 1e4) / 1e4);
}
} // namespace

void TankMessage::WriteQuaternion(platform::WireWriter& w, engine::Quaternion q) {
    // Three angles take 6 bytes, where four floats would take 16.
    const engine::Vector3 e = q.EulerAngles();
    Write2ByteFloat(w, WireAngle(e.x));
    Write2ByteFloat(w, WireAngle(e.y));
    Write2ByteFloat(w, WireAngle(e.z));
}

void TankMessage::Write2ByteFloat(platform::WireWriter& w, float f) {
    // The cast keeps the sign in the bit pattern: -1.5 becomes -150 and travels as 65386.
    w.U16(static_cast<std::uint16_t>(ConvertUtils::FloatToInt16Dec2(f)));
}

engine::Vector3 TankMessage::ReadVector3(platform::WireReader& r) {
    engine::Vector3 v;
    v.x = r.F32();
    v.y = r.F32();
    v.z = r.F32();
    return v;
}

engine::Quaternion TankMessage::ReadQuaternion(platform::WireReader& r) {
    // Three separate statements fix the reading order; as arguments of one call, the reads could
    // run in any order.
    const float x = Read2ByteFloat(r);
    const float y = Read2ByteFloat(r);
    const float z = Read2ByteFloat(r);
    return engine::Quaternion::Euler(x, y, z);
}

float TankMessage::Read2ByteFloat(platform::WireReader& r) {
    // Going through int16 brings the sign back: 65386 turns into -150 and then -1.5.
    return ConvertUtils::In16Dec2ToFloat(static_cast<std::int16_t>(r.U16()));
}

} // namespace zv
