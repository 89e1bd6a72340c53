/*
 * Checks the tank state item from both ends: the bytes Serialize writes and what Deserialize
 * accepts. Serialize is given the last sent message and leaves out optional fields that have not
 * changed, so passing a default TankMessage stands for a first send. The 16-bit mask at the head
 * says which fields follow, and the Is flags of a received message are set from it. The offsets
 * used here are fixed byte positions that hold while field order and sizes stay the same.
 */
#include "netmatch/TankMessage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "support/EngineTest.h"

namespace zv::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using engine::Quaternion;
using engine::Vector3;

class TankMessageTest : public EngineTest {
protected:
    // The mask is sent low byte first: bytes 0x9F 0x0F read as 0x0F9F.
    static std::uint16_t MaskOf(const Bytes& b) { return static_cast<std::uint16_t>(b[0] | (b[1] << 8)); }
    static std::int16_t Int16At(const Bytes& b, std::size_t at) {
        // The bytes are joined as an int and then narrowed, so 0xCE 0xFF comes back as -50, not
        // 65486.
        return static_cast<std::int16_t>(b[at] | (b[at + 1] << 8));
    }
    // A message whose every field differs from the defaults.
    static TankMessage Full() {
        TankMessage m;
        m.Position = {1.5f, -2.0f, 300.25f};
        m.Rotation = Quaternion::Euler(0, 90, 0);
        m.TurretLocalRotation = Quaternion::Euler(0, 45, 0);
        m.GunLocalRotation = Quaternion::Euler(10, 0, 0);
        m.AccelG = 1;
        m.SteerG = -0.5f;
        m.CurrentSpeedSquare = 70000;
        m.RightTrackRpm = 12.34f;
        m.LeftTrackRpm = -400;
        m.IsDestroyed = true;
        return m;
    }
};

TEST_F(TankMessageTest, FullMessageIsWrittenByteForByteInWireOrder) {
    // Against the defaults no field is left out: 2 bytes of mask, 12 of position, 6 for each of
    // three rotations and 2 for each of five numbers make 42.
    const Bytes b = Full().Serialize(TankMessage());
    ASSERT_EQ(b.size(), 42u);
    EXPECT_EQ(MaskOf(b), 0x0F9F);
    float x, y, z;
    std::memcpy(&x, &b[2], 4);
    std::memcpy(&y, &b[6], 4);
    std::memcpy(&z, &b[10], 4);
    EXPECT_EQ(Vector3(x, y, z), Vector3(1.5f, -2.0f, 300.25f));
    // Rotation, turret, gun: Euler x, y, z each; then accel, steer, squared speed, right, left.
    const std::int16_t expected[] = {0, 9000, 0, 0, 4500, 0, 1000, 0, 0, 100, -50};
    // Angles and inputs travel as hundredths in 16-bit integers from byte 14 on, so 90 degrees is
    // 9000 and a steer of -0.5 is -50. The tolerance of 1 absorbs the error of going through a
    // quaternion.
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_NEAR(Int16At(b, 14 + 2 * i), expected[i], 1) << "field " << i;
    EXPECT_EQ(static_cast<std::uint16_t>(Int16At(b, 36)), 4464);  // 70000 wraps to its low 16 bits
    EXPECT_EQ(Int16At(b, 38), 1234);                              // truncated, not rounded
    EXPECT_EQ(Int16At(b, 40), -32768);                            // saturated
}

TEST_F(TankMessageTest, UnchangedFieldsStayOffTheWire) {
    struct Case { const char* name; TankMessage now; TankMessage last; std::uint16_t mask; std::size_t size; };
    TankMessage moving = Full();
    // With the flag off here, the destroyed case below differs from this message by one bit and
    // nothing else.
    moving.IsDestroyed = false;
    TankMessage same = moving;
    // Position and track speeds go out whether changed or not, so this case keeps the mask at
    // 0x000F and the size at 2 + 12 + 6 + 2 + 2 = 24.
    same.Position = {9, 9, 9};
    same.RightTrackRpm = 5;
    TankMessage tinyTurn = moving;
    tinyTurn.TurretLocalRotation = Quaternion::Euler(0, 45.0001f, 0);
    TankMessage destroyed = moving;
    destroyed.IsDestroyed = true;
    TankMessage accelOnly;
    accelOnly.AccelG = 0.3f;
    TankMessage turretOnly;
    turretOnly.TurretLocalRotation = Quaternion::Euler(0, 30, 0);
    const Case cases[] = {
        {"still against the defaults", TankMessage(), TankMessage(), 0x000F, 24},
        {"still, position and tracks changed", same, moving, 0x000F, 24},
        {"a joint turned by less than the threshold", tinyTurn, moving, 0x000F, 24},
        {"destroyed: the bit, no byte", destroyed, moving, 0x001F, 24},
        {"first message with an input", accelOnly, TankMessage(), 0x010F, 26},
        {"first message with a turned turret", turretOnly, TankMessage(), 0x080F, 30},
        {"every change", moving, TankMessage(), 0x0F8F, 42},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.now.OptionalValues(c.last), c.mask) << c.name;
        const Bytes b = c.now.Serialize(c.last);
        EXPECT_EQ(MaskOf(b), c.mask) << c.name;
        EXPECT_EQ(b.size(), c.size) << c.name;
    }
}

TEST_F(TankMessageTest, AnglesMapIntoPlusMinus180AndTruncate) {
    struct Case { float yDegrees; std::int16_t sent; };
    // 190 becomes -170 and is sent as -17000; 359.999 becomes -0.001, a tenth of a unit, and is
    // cut to 0; 12.345 gives 1234.5 and is cut to 1234.
    for (Case c : {Case{190, -17000}, Case{359.999f, 0}, Case{12.345f, 1234}, Case{270, -9000}}) {
        TankMessage m;
        m.Rotation = Quaternion::Euler(0, c.yDegrees, 0);
        const Bytes b = m.Serialize(TankMessage());
        EXPECT_EQ(Int16At(b, 16), c.sent) << c.yDegrees;  // the y angle of the rotation
        std::optional<TankMessage> back = TankMessage::Deserialize(b);
        ASSERT_TRUE(back);
        // A quaternion and its negative are the same turn, so the absolute dot product is
        // compared.
        EXPECT_GT(std::fabs(Quaternion::Dot(back->Rotation, m.Rotation)), 0.99999f) << c.yDegrees;
    }
}

TEST_F(TankMessageTest, ReceivedFieldsAreMarkedAndTheRestKeepDefaults) {
    TankMessage sent = Full();
    std::optional<TankMessage> full = TankMessage::Deserialize(sent.Serialize(TankMessage()));
    ASSERT_TRUE(full);
    EXPECT_TRUE(full->IsPosition && full->IsRotation && full->IsTurretLocalRotation && full->IsGunLocalRotation &&
                full->IsAccelG && full->IsSteerG && full->IsCurrentSpeedSquare && full->IsRightTrackRpm &&
                full->IsLeftTrackRpm && full->IsDestroyed);
    EXPECT_EQ(full->Position, sent.Position);
    EXPECT_FLOAT_EQ(full->AccelG, 1);
    EXPECT_FLOAT_EQ(full->SteerG, -0.5f);
    // The speed returns as the wrapped 4464, not 70000, and the left track as -32768 / 100 =
    // -327.68: what sending lost is not restored.
    EXPECT_FLOAT_EQ(full->CurrentSpeedSquare, 4464);
    EXPECT_FLOAT_EQ(full->RightTrackRpm, 12.34f);
    EXPECT_FLOAT_EQ(full->LeftTrackRpm, -327.68f);
    EXPECT_GT(std::fabs(Quaternion::Dot(full->GunLocalRotation, sent.GunLocalRotation)), 0.99999f);

    // A still vehicle's item with the never-used bits 32, 64 and 4096 set: they carry nothing.
    Bytes still = TankMessage().Serialize(TankMessage());
    still[0] |= 32 | 64;
    still[1] |= 4096 >> 8;
    std::optional<TankMessage> read = TankMessage::Deserialize(still);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->IsPosition && read->IsRotation && read->IsRightTrackRpm && read->IsLeftTrackRpm);
    EXPECT_FALSE(read->IsAccelG || read->IsSteerG || read->IsCurrentSpeedSquare || read->IsGunLocalRotation ||
                 read->IsTurretLocalRotation || read->IsDestroyed);
    EXPECT_TRUE(read->GunLocalRotation == Quaternion::identity());
    EXPECT_EQ(log->CountSubstring("TankMessage refused"), 0);
}

TEST_F(TankMessageTest, CutItemsAndPositionsThatAreNotNumbersAreRefused) {
    const Bytes whole = Full().Serialize(TankMessage());
    // n runs from an empty item to one byte short of the full 42. The log is cleared each round so
    // that the count of 1 belongs to this cut.
    for (std::size_t n = 0; n < whole.size(); ++n) {
        log->Clear();
        EXPECT_FALSE(TankMessage::Deserialize(Bytes(whole.begin(), whole.begin() + n))) << n;
        EXPECT_EQ(log->CountSubstring("TankMessage refused"), 1) << n;
    }
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        TankMessage m;
        m.Position = {0, bad, 0};
        EXPECT_FALSE(TankMessage::Deserialize(m.Serialize(TankMessage())));
    }
}

} // namespace
} // namespace zv::test
