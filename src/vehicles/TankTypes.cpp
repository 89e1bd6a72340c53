/*
 * Gives each vehicle type its fixed figures. A constructor hands a numeric id to the Tank base,
 * then sets the name, the prefab path and the stats through inherited members. The base part is
 * built first, so whatever a body assigns replaces what Tank's constructor put in the same field.
 * All figures are literals and no type reads another's, so the ALPHA variants do not follow when
 * their plain models change. Stats given as pairs rise from the first figure to the second, except
 * the turret pair, which falls.
 */
#include "vehicles/TankTypes.h"

namespace zv {

Spydrone::Spydrone() : Tank(10201) {
    name = "SPY";
    // The digits repeat the id passed to the base with a leading zero, 10201 giving 010201, and
    // the folder and the prefab carry the same text. A new id therefore means editing the
    // initialiser and both halves of this string.
    prefabPath = "010201_Spydrone/010201_Spydrone";
    HP(305, 385);
    MaxSpeed(33, 37);
    // The reverse pair ends where the forward pair begins, here at 33. The table keeps to this for
    // every type except Bunker and Test_Tank.
    MaxReverseSpeed(29, 33);
    // At 250 shots a minute one shot falls every 60 / 250 = 0.24 seconds, and at 310 about every
    // 0.19.
    ShotsPerMinute(250.0f, 310.0f);
    ShellDamageMin(3, 5);
    // Compare the two damage pairs position by position: 3 with 5, then 5 with 8. In every type
    // the minimum is below the maximum at the same position, and an edit should keep it so or the
    // range turns inside out.
    ShellDamageMax(5, 8);
    // The second figure is the lower one in every type. Sorting it to look like the other pairs
    // would swap the two ends.
    Turret360Rotation(6, 5);
    ViewRange(320, 350);
    // Burst fire is switched off, yet the count and the spacing are still filled in. Ten shots at
    // 0.2 have nine gaps between them, so such a burst would span 1.8 from the first shot to the
    // last.
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
}

Scout::Scout() : Tank(10101) {
    name = "SCOUT";
    prefabPath = "010101_Scout/010101_Scout";
    // Scout, SeekerRobot and Stalker have the same HP and speed pairs and differ in rate of fire
    // and damage. The numbers are separate literals, so rebalancing one leaves the other two
    // behind.
    HP(285, 360);
    MaxSpeed(36, 40);
    MaxReverseSpeed(31, 36);
    ShotsPerMinute(100.0f, 150.0f);
    ShellDamageMin(8, 12);
    ShellDamageMax(12, 15);
    Turret360Rotation(7, 6);
    ViewRange(320, 350);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
}

SeekerRobot::SeekerRobot() : Tank(10301) {
    // The name and the prefab path both drop the second word of the class name. Neither is built
    // from it, so renaming the class changes no data.
    name = "SEEKER";
    prefabPath = "010301_Seeker/010301_Seeker";
    HP(285, 360);
    MaxSpeed(36, 40);
    MaxReverseSpeed(31, 36);
    ShotsPerMinute(300.0f, 330.0f);
    ShellDamageMin(2, 4);
    ShellDamageMax(4, 7);
    Turret360Rotation(8, 6);
    ViewRange(325, 355);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
}

Kruger::Kruger() : Tank(10103) {
    name = "KRUGER";
    prefabPath = "010103_Kruger/010103_Kruger";
    HP(450, 585);
    MaxSpeed(28, 32);
    MaxReverseSpeed(25, 28);
    // On the first figures this is 30 x 7 = 210 damage a minute if every shot hits, against 100 x
    // 8 = 800 for Scout. Kruger has 450 HP to Scout's 285.
    ShotsPerMinute(30.0f, 40.0f);
    ShellDamageMin(7, 10);
    ShellDamageMax(10, 13);
    Turret360Rotation(8, 7);
    ViewRange(300, 330);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
}

Spybuggy::Spybuggy() : Tank(10102) {
    // This string matches neither the class nor the prefab path, so a search for one word will not
    // find the uses of the other.
    name = "LUNOXOD";
    prefabPath = "010102_Spybuggy/010102_Spybuggy";
    HP(345, 450);
    MaxSpeed(32, 37);
    MaxReverseSpeed(28, 32);
    ShotsPerMinute(125.0f, 135.0f);
    // The pairs overlap, as the minimum reaches 8 while the maximum starts at 7. That is still
    // consistent, because 4 is compared with 7 and 8 with 10.
    ShellDamageMin(4, 8);
    ShellDamageMax(7, 10);
    Turret360Rotation(8, 7);
    ViewRange(310, 340);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
}

// Ids run in blocks of a hundred, 101xx to 105xx, with the last two digits counting inside the
// block, so 10203 is number 3 of block 102. The constructors are not sorted by id, so look through
// the whole table before picking a new one.
Terminator::Terminator() : Tank(10203) {
    name = "TERMINATOR";
    prefabPath = "010203_Terminator/010203_Terminator";
    HP(450, 600);
    MaxSpeed(27, 31);
    MaxReverseSpeed(23, 27);
    ShotsPerMinute(20.0f, 30.0f);
    ShellDamageMin(18, 22);
    ShellDamageMax(21, 25);
    Turret360Rotation(9, 8);
    ViewRange(300, 330);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
}

Rollo::Rollo() : Tank(10302) {
    name = "ROLLO";
    prefabPath = "010302_Rollo/010302_Rollo";
    HP(345, 458);
    MaxSpeed(40, 50);
    MaxReverseSpeed(37, 40);
    ShotsPerMinute(25.0f, 28.0f);
    ShellDamageMin(16, 25);
    ShellDamageMax(25, 31);
    Turret360Rotation(9, 8);
    ViewRange(310, 340);
    // Only Rollo and Artilla set turret angle limits; the other types leave them as the base has
    // them. The lower limit is the negative one, and here the two span 12.
    TurretRotationAngleMin(-6.0f);
    TurretRotationAngleMax(6.0f);
    EnableBurstFire(false);
    // Half the count the other types give. Five shots have four gaps, 0.8 in total.
    NumberOfShotsInBurst(5);
    TimeBetweenShots(0.2f);
}

// VenomALPHA repeats this block with higher HP and damage and the same speed, rate, turret and
// view figures. A balance change made here has to be carried over there by hand if the variant is
// to keep its lead.
Venom::Venom() : Tank(10204) {
    name = "VENOM";
    prefabPath = "010204_Venom/010204_Venom";
    HP(600, 750);
    MaxSpeed(25, 30);
    MaxReverseSpeed(21, 25);
    ShotsPerMinute(30.0f, 35.0f);
    ShellDamageMin(15, 22);
    ShellDamageMax(22, 31);
    Turret360Rotation(8, 7);
    ViewRange(300, 330);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
}

Runner::Runner() : Tank(10202) {
    name = "RUNNER";
    prefabPath = "010202_Runner/010202_Runner";
    HP(345, 465);
    MaxSpeed(40, 45);
    MaxReverseSpeed(32, 40);
    ShotsPerMinute(41.0f, 50.0f);
    ShellDamageMin(13, 18);
    ShellDamageMax(18, 25);
    // The lowest turret pair in the table; the highest is 30 and 25, on MammothMKI.
    Turret360Rotation(5, 4);
    ViewRange(310, 340);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
}

Pteropticon::Pteropticon() : Tank(10303) {
    name = "PTEROPTICON";
    prefabPath = "010303_Pteropticon/010303_Pteropticon";
    HP(450, 615);
    MaxSpeed(28, 32);
    MaxReverseSpeed(24, 28);
    ShotsPerMinute(50.0f, 60.0f);
    ShellDamageMin(8, 16);
    ShellDamageMax(16, 20);
    Turret360Rotation(8, 7);
    ViewRange(315, 345);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
}

Strider::Strider() : Tank(10304) {
    name = "STRIDER";
    prefabPath = "010304_Strider/010304_Strider";
    HP(610, 760);
    MaxSpeed(26, 31);
    MaxReverseSpeed(22, 26);
    ShotsPerMinute(30.0f, 40.0f);
    ShellDamageMin(15, 22);
    ShellDamageMax(20, 26);
    Turret360Rotation(7, 6);
    ViewRange(300, 330);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
}

Hydra::Hydra() : Tank(10104) {
    name = "HYDRA";
    prefabPath = "010104_Hydra/010104_Hydra";
    HP(615, 765);
    MaxSpeed(26, 31);
    MaxReverseSpeed(22, 26);
    ShotsPerMinute(50.0f, 58.0f);
    // The minimum pair climbs faster than the maximum pair, so the spread narrows from 22 - 10 =
    // 12 at the first position to 26 - 22 = 4 at the second.
    ShellDamageMin(10, 22);
    ShellDamageMax(22, 26);
    Turret360Rotation(8, 7);
    ViewRange(300, 330);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
}

Vektor::Vektor() : Tank(10305) {
    name = "VEKTOR";
    prefabPath = "010305_Vektor/010305_Vektor";
    HP(765, 1050);
    MaxSpeed(25, 30);
    MaxReverseSpeed(21, 25);
    ShotsPerMinute(30.0f, 40.0f);
    ShellDamageMin(11, 15);
    ShellDamageMax(15, 21);
    Turret360Rotation(7, 6);
    ViewRange(300, 330);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
}

Helmet::Helmet() : Tank(10306) {
    name = "HELMET";
    prefabPath = "010306_Helmet/010306_Helmet";
    HP(940, 1320);
    MaxSpeed(29, 34);
    MaxReverseSpeed(25, 29);
    ShotsPerMinute(30.0f, 40.0f);
    ShellDamageMin(13, 19);
    ShellDamageMax(18, 23);
    Turret360Rotation(7, 6);
    ViewRange(300, 330);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
}

Bulldozer::Bulldozer() : Tank(10205) {
    name = "BULLDOZER";
    prefabPath = "010205_Bulldozer/010205_Bulldozer";
    HP(780, 1065);
    MaxSpeed(25, 30);
    MaxReverseSpeed(21, 25);
    // The first figures give 25 x 20 = 500 damage a minute, against 30 x 11 = 330 for Vektor,
    // whose HP is close to this.
    ShotsPerMinute(25.0f, 30.0f);
    ShellDamageMin(20, 30);
    ShellDamageMax(30, 42);
    Turret360Rotation(8, 7);
    ViewRange(300, 330);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
}

Aurora::Aurora() : Tank(10105) {
    name = "AURORA";
    prefabPath = "010105_Aurora/010105_Aurora";
    HP(760, 1035);
    MaxSpeed(30, 35);
    MaxReverseSpeed(25, 30);
    ShotsPerMinute(28.0f, 32.0f);
    ShellDamageMin(19, 26);
    // Here a gap separates the pairs, 26 to 28. Gaps and overlaps are both fine, since only equal
    // positions are compared: 19 with 28 and 26 with 40.
    ShellDamageMax(28, 40);
    Turret360Rotation(8, 7);
    ViewRange(300, 330);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
}

Gotcha::Gotcha() : Tank(10206) {
    name = "GOTCHA";
    prefabPath = "010206_Gotcha/010206_Gotcha";
    HP(960, 1340);
    MaxSpeed(35, 40);
    MaxReverseSpeed(30, 35);
    // One shot every 4 seconds at 15 a minute, every 3 at 20. The first figures still give 15 x 85
    // = 1275 damage a minute, more than Raptor's 50 x 17 = 850.
    ShotsPerMinute(15.0f, 20.0f);
    ShellDamageMin(85, 110);
    ShellDamageMax(110, 120);
    Turret360Rotation(8, 7);
    ViewRange(300, 330);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
}

Raptor::Raptor() : Tank(10106) {
    name = "RAPTOR";
    prefabPath = "010106_Raptor/010106_Raptor";
    HP(950, 1330);
    MaxSpeed(26, 30);
    MaxReverseSpeed(22, 26);
    ShotsPerMinute(50.0f, 60.0f);
    ShellDamageMin(17, 27);
    ShellDamageMax(27, 35);
    Turret360Rotation(8, 7);
    ViewRange(300, 330);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
}

Armata::Armata() : Tank(10207) {
    name = "ARMATA";
    prefabPath = "010207_Armata/010207_Armata";
    HP(1310, 1705);
    MaxSpeed(30, 35);
    MaxReverseSpeed(25, 30);
    ShotsPerMinute(15.0f, 20.0f);
    ShellDamageMin(50, 67);
    ShellDamageMax(65, 72);
    Turret360Rotation(9, 8);
    // Pteropticon has the same view range; Raptor and Mecano, the neighbours of this type in the
    // table, have 300 to 330.
    ViewRange(315, 345);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
}

Mecano::Mecano() : Tank(10307) {
    name = "MECANO";
    prefabPath = "010307_Mecano/010307_Mecano";
    HP(1305, 1700);
    MaxSpeed(27, 32);
    MaxReverseSpeed(22, 27);
    ShotsPerMinute(12.0f, 14.0f);
    ShellDamageMin(68, 80);
    ShellDamageMax(85, 111);
    Turret360Rotation(8, 7);
    ViewRange(300, 330);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
}

Core::Core() : Tank(10107) {
    name = "CORE";
    prefabPath = "010107_Core/010107_Core";
    HP(1295, 1695);
    MaxSpeed(27, 32);
    MaxReverseSpeed(22, 27);
    ShotsPerMinute(260.0f, 300.0f);
    ShellDamageMin(7, 11);
    ShellDamageMax(10, 14);
    Turret360Rotation(8, 7);
    ViewRange(300, 330);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
}

Spider::Spider() : Tank(10108) {
    name = "SPIDER";
    prefabPath = "010108_Spider/010108_Spider";
    HP(1685, 2070);
    MaxSpeed(26, 30);
    MaxReverseSpeed(20, 26);
    // 8 shots a minute is one every 7.5 seconds and 10 is one every 6, so each missed shell costs
    // a long wait.
    ShotsPerMinute(8.0f, 10.0f);
    ShellDamageMin(195, 290);
    ShellDamageMax(290, 325);
    Turret360Rotation(8, 7);
    ViewRange(300, 330);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
}

Artificer::Artificer() : Tank(10208) {
    name = "ARTIFICER";
    prefabPath = "010208_Artificer/010208_Artificer";
    HP(1695, 2145);
    MaxSpeed(28, 32);
    MaxReverseSpeed(22, 28);
    ShotsPerMinute(240.0f, 300.0f);
    // With damage this small a single point weighs a lot: raising 11 to 12 adds 9 percent, or 240
    // damage a minute at 240 shots.
    ShellDamageMin(11, 12);
    ShellDamageMax(12, 16);
    Turret360Rotation(8, 7);
    ViewRange(300, 330);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
}

Artilla::Artilla() : Tank(10209) {
    name = "ARTILLA";
    prefabPath = "010209_Artilla/010209_Artilla";
    HP(2090, 2540);
    MaxSpeed(27, 32);
    MaxReverseSpeed(22, 27);
    ShotsPerMinute(3.0f, 4.0f);
    ShellDamageMin(780, 880);
    ShellDamageMax(880, 990);
    Turret360Rotation(14, 12);
    ViewRange(310, 340);
    // The limits are lopsided, 10 below zero and 8 above, a span of 18. Neither is worked out from
    // the other, so change them as two separate values.
    TurretRotationAngleMin(-10.0f);
    TurretRotationAngleMax(8.0f);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
}

Devastator::Devastator() : Tank(10210) {
    name = "DEVASTATOR";
    prefabPath = "010210_Devastator/010210_Devastator";
    // Devastator, MammothMKI and Bunker assign the tier themselves, and this runs after the base
    // constructor and so overrides its value. The other types do not touch the tier here.
    tier = 10;
    HP(2415, 3060);
    MaxSpeed(20, 23);
    MaxReverseSpeed(18, 20);
    ShotsPerMinute(100.0f, 120.0f);
    ShellDamageMin(32, 45);
    ShellDamageMax(45, 58);
    Turret360Rotation(22, 18);
    ViewRange(305, 335);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
}

Chimera::Chimera() : Tank(10308) {
    name = "CHIMERA";
    prefabPath = "010308_Chimera/010308_Chimera";
    HP(1675, 2055);
    MaxSpeed(30, 34);
    MaxReverseSpeed(25, 30);
    ShotsPerMinute(7.0f, 8.0f);
    ShellDamageMin(240, 330);
    ShellDamageMax(330, 445);
    Turret360Rotation(7, 6);
    ViewRange(300, 330);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
}

Psycho::Psycho() : Tank(10309) {
    name = "PSYCHO";
    prefabPath = "010309_Psycho/010309_Psycho";
    HP(2100, 2555);
    MaxSpeed(26, 30);
    MaxReverseSpeed(20, 26);
    ShotsPerMinute(9.0f, 11.0f);
    ShellDamageMin(105, 145);
    ShellDamageMax(135, 180);
    Turret360Rotation(15, 13);
    ViewRange(300, 330);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
}

MammothMKI::MammothMKI() : Tank(10310) {
    name = "MAMMOTH MKI";
    prefabPath = "010310_Mammoth_MKI/010310_Mammoth_MKI";
    tier = 10;
    HP(2395, 2990);
    MaxSpeed(18, 21);
    MaxReverseSpeed(16, 18);
    // The slowest fire along with Bunker's lower figure: 2 shots a minute is one every 30 seconds,
    // and 3 is one every 20.
    ShotsPerMinute(2.0f, 3.0f);
    ShellDamageMin(1242, 1426);
    ShellDamageMax(1426, 1564);
    Turret360Rotation(30, 25);
    ViewRange(310, 340);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
}

TankMKII::TankMKII() : Tank(10109) {
    name = "TANK MKII";
    prefabPath = "010109_Tank_MKII/010109_Tank_MKII";
    HP(2105, 2575);
    MaxSpeed(28, 33);
    MaxReverseSpeed(23, 28);
    ShotsPerMinute(8.0f, 10.0f);
    ShellDamageMin(260, 340);
    ShellDamageMax(340, 410);
    Turret360Rotation(16, 14);
    ViewRange(300, 330);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
}

Bunker::Bunker() : Tank(10110) {
    name = "BUNKER";
    prefabPath = "010110_Bunker/010110_Bunker";
    tier = 10;
    HP(2155, 2700);
    MaxSpeed(26, 30);
    // Ends at 25, one short of the 26 where the forward pair begins, unlike the neighbouring
    // types.
    MaxReverseSpeed(21, 25);
    ShotsPerMinute(2.0f, 4.0f);
    // The same damage as TankMKII but at a lower rate: 2 x 260 = 520 a minute on the first
    // figures, against 8 x 260 = 2080.
    ShellDamageMin(260, 340);
    ShellDamageMax(340, 410);
    Turret360Rotation(25, 21);
    ViewRange(275, 305);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
}

// An ALPHA id is the plain model's id plus 90, so Venom's 10204 becomes 10294. The scheme holds
// for numbers up to 09 in a block; a plain type numbered 10 would spill into the next block, as
// 10110 + 90 = 10200.
VenomALPHA::VenomALPHA() : Tank(10294) {
    // The first letter is a Greek alpha, not a Latin a. In UTF-8 it takes two bytes, so this name
    // is 6 characters but 7 bytes long, which matters to code that measures or cuts it by bytes.
    name = "αVENOM";
    prefabPath = "010294_Venom_ALPHA/010294_Venom_ALPHA";
    // Ten percent above Venom: 600 x 1.1 = 660 and 750 x 1.1 = 825.
    HP(660, 825);
    MaxSpeed(25, 30);
    MaxReverseSpeed(21, 25);
    ShotsPerMinute(30.0f, 35.0f);
    ShellDamageMin(17, 24);
    ShellDamageMax(24, 34);
    Turret360Rotation(8, 7);
    ViewRange(300, 330);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
    // The six ALPHA types are the only ones that set this flag, so a new variant needs the line as
    // well as its raised figures.
    IsAceTank(true);
}

VektorALPHA::VektorALPHA() : Tank(10395) {
    name = "αVEKTOR";
    prefabPath = "010395_Vektor_ALPHA/010395_Vektor_ALPHA";
    // The ten percent is only approximate here. 765 x 1.1 is 841.5 but the figure is 850, while
    // 1050 x 1.1 gives 1155 exactly, so recomputing from Vektor would change the balance.
    HP(850, 1155);
    MaxSpeed(25, 30);
    MaxReverseSpeed(21, 25);
    ShotsPerMinute(30.0f, 40.0f);
    ShellDamageMin(12, 17);
    ShellDamageMax(17, 23);
    Turret360Rotation(7, 6);
    ViewRange(300, 330);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
    IsAceTank(true);
}

RaptorALPHA::RaptorALPHA() : Tank(10196) {
    name = "αRAPTOR";
    prefabPath = "010196_Raptor_ALPHA/010196_Raptor_ALPHA";
    // Raptor's HP times 1.1 would be 1045 and 1463; the table has these in round tens.
    HP(1050, 1460);
    MaxSpeed(26, 30);
    MaxReverseSpeed(22, 26);
    ShotsPerMinute(50.0f, 60.0f);
    ShellDamageMin(19, 30);
    ShellDamageMax(30, 39);
    Turret360Rotation(8, 7);
    ViewRange(300, 330);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
    IsAceTank(true);
}

MecanoALPHA::MecanoALPHA() : Tank(10397) {
    name = "αMECANO";
    prefabPath = "010397_Mecano_ALPHA/010397_Mecano_ALPHA";
    HP(1430, 1870);
    MaxSpeed(27, 32);
    MaxReverseSpeed(22, 27);
    ShotsPerMinute(12.0f, 14.0f);
    // Mecano's damage times 1.1, taken to the nearest whole number: 68 gives 74.8 and so 75, 80
    // gives 88.
    ShellDamageMin(75, 88);
    ShellDamageMax(94, 122);
    Turret360Rotation(8, 7);
    ViewRange(300, 330);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
    IsAceTank(true);
}

ArtificerALPHA::ArtificerALPHA() : Tank(10298) {
    name = "αARTIFICER";
    prefabPath = "010298_Artificer_ALPHA/010298_Artificer_ALPHA";
    HP(1865, 2360);
    MaxSpeed(28, 32);
    MaxReverseSpeed(22, 28);
    ShotsPerMinute(240.0f, 300.0f);
    // Rounding shows at this size: 11 x 1.1 = 12.1 becomes 12, a gain of 9 percent, while 16 x 1.1
    // = 17.6 becomes 18, a gain of 12.5.
    ShellDamageMin(12, 13);
    ShellDamageMax(13, 18);
    Turret360Rotation(8, 7);
    ViewRange(300, 330);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
    IsAceTank(true);
}

TankMKIIALPHA::TankMKIIALPHA() : Tank(10199) {
    name = "αTANK MKII";
    prefabPath = "010199_Tank_MKII_ALPHA/010199_Tank_MKII_ALPHA";
    HP(2315, 2835);
    MaxSpeed(28, 33);
    MaxReverseSpeed(23, 28);
    ShotsPerMinute(8.0f, 10.0f);
    // Exactly ten percent over TankMKII, 260 giving 286 and 340 giving 374.
    ShellDamageMin(286, 374);
    ShellDamageMax(374, 451);
    Turret360Rotation(16, 14);
    ViewRange(300, 330);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
    IsAceTank(true);
}

Sentinel::Sentinel() : Tank(10401) {
    name = "SENTINEL";
    prefabPath = "010401_Sentinel/010401_Sentinel";
    HP(285, 360);
    MaxSpeed(33, 37);
    MaxReverseSpeed(29, 33);
    // Speeds and damage equal Spydrone's, so the rate sets the two apart: 110 x 3 = 330 damage a
    // minute on the first figures, against 250 x 3 = 750.
    ShotsPerMinute(110.0f, 140.0f);
    ShellDamageMin(3, 5);
    ShellDamageMax(5, 8);
    Turret360Rotation(8, 7);
    ViewRange(320, 350);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
}

Predator::Predator() : Tank(10402) {
    name = "PREDATOR";
    prefabPath = "010402_Predator/010402_Predator";
    HP(345, 460);
    MaxSpeed(36, 41);
    MaxReverseSpeed(32, 36);
    ShotsPerMinute(120.0f, 130.0f);
    ShellDamageMin(8, 13);
    ShellDamageMax(13, 18);
    Turret360Rotation(8, 7);
    ViewRange(310, 340);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
}

Comanche::Comanche() : Tank(10403) {
    name = "COMANCHE";
    prefabPath = "010403_Comanche/010403_Comanche";
    HP(450, 610);
    MaxSpeed(27, 31);
    MaxReverseSpeed(23, 27);
    // The same rate as Predator with lighter shells, 120 x 4 = 480 a minute against 120 x 8 = 960,
    // in return for more HP.
    ShotsPerMinute(120.0f, 130.0f);
    ShellDamageMin(4, 5);
    ShellDamageMax(5, 11);
    Turret360Rotation(7, 6);
    ViewRange(300, 330);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
}

Walker::Walker() : Tank(10404) {
    name = "WALKER";
    prefabPath = "010404_Walker/010404_Walker";
    HP(605, 755);
    MaxSpeed(30, 35);
    MaxReverseSpeed(26, 30);
    ShotsPerMinute(35.0f, 40.0f);
    ShellDamageMin(26, 38);
    ShellDamageMax(39, 52);
    Turret360Rotation(7, 6);
    ViewRange(300, 330);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
}

Panzer::Panzer() : Tank(10405) {
    name = "PANZER";
    prefabPath = "010405_Panzer/010405_Panzer";
    HP(770, 1060);
    MaxSpeed(27, 32);
    MaxReverseSpeed(23, 27);
    ShotsPerMinute(35.0f, 45.0f);
    ShellDamageMin(18, 28);
    ShellDamageMax(26, 40);
    Turret360Rotation(8, 7);
    ViewRange(300, 330);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
}

Aggressor::Aggressor() : Tank(10406) {
    name = "AGGRESSOR";
    prefabPath = "010406_Aggressor/010406_Aggressor";
    HP(945, 1325);
    MaxSpeed(28, 33);
    MaxReverseSpeed(24, 28);
    ShotsPerMinute(60.0f, 70.0f);
    ShellDamageMin(15, 24);
    ShellDamageMax(24, 31);
    Turret360Rotation(8, 7);
    ViewRange(300, 330);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
}

Pyro::Pyro() : Tank(10407) {
    name = "PYRO";
    prefabPath = "010407_Pyro/010407_Pyro";
    HP(1310, 1690);
    MaxSpeed(27, 32);
    MaxReverseSpeed(22, 27);
    // Damage equals Aggressor's, so the gain in firepower comes from the rate: 74 x 15 = 1110 a
    // minute against 60 x 15 = 900.
    ShotsPerMinute(74.0f, 84.0f);
    ShellDamageMin(15, 24);
    ShellDamageMax(24, 31);
    Turret360Rotation(9, 8);
    ViewRange(300, 330);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
}

Arachnoid::Arachnoid() : Tank(10408) {
    name = "ARACHNOID";
    prefabPath = "010408_Arachnoid/010408_Arachnoid";
    HP(1685, 2050);
    MaxSpeed(29, 33);
    MaxReverseSpeed(24, 29);
    ShotsPerMinute(8.0f, 10.0f);
    ShellDamageMin(200, 300);
    ShellDamageMax(280, 350);
    Turret360Rotation(8, 7);
    ViewRange(300, 330);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
}

Protector::Protector() : Tank(10409) {
    name = "PROTECTOR";
    prefabPath = "010409_Protector/010409_Protector";
    HP(2105, 2560);
    MaxSpeed(26, 29);
    MaxReverseSpeed(20, 26);
    // Core has the same damage pairs. The higher rate here lifts the first-figure output from 260
    // x 7 = 1820 to 280 x 7 = 1960.
    ShotsPerMinute(280.0f, 320.0f);
    ShellDamageMin(7, 11);
    ShellDamageMax(10, 14);
    Turret360Rotation(16, 14);
    ViewRange(300, 330);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
}

Stalker::Stalker() : Tank(10501) {
    name = "STALKER";
    prefabPath = "010501_Stalker/010501_Stalker";
    HP(285, 360);
    MaxSpeed(36, 40);
    MaxReverseSpeed(31, 36);
    ShotsPerMinute(200.0f, 230.0f);
    ShellDamageMin(4, 6);
    ShellDamageMax(7, 11);
    Turret360Rotation(7, 6);
    ViewRange(320, 350);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
}

Bandit::Bandit() : Tank(10502) {
    name = "BANDIT";
    prefabPath = "010502_Bandit/010502_Bandit";
    // Close to Rollo's 458 and Predator's 460 but not equal to either, so do not treat types that
    // start at 345 as one group.
    HP(345, 462);
    MaxSpeed(32, 37);
    MaxReverseSpeed(28, 32);
    ShotsPerMinute(60.0f, 70.0f);
    ShellDamageMin(5, 8);
    ShellDamageMax(8, 11);
    Turret360Rotation(7, 6);
    ViewRange(310, 340);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
}

Sentry::Sentry() : Tank(10503) {
    name = "SENTRY";
    prefabPath = "010503_Sentry/010503_Sentry";
    HP(450, 605);
    MaxSpeed(37, 40);
    MaxReverseSpeed(33, 37);
    ShotsPerMinute(50.0f, 60.0f);
    ShellDamageMin(6, 10);
    ShellDamageMax(10, 13);
    Turret360Rotation(8, 7);
    ViewRange(300, 330);
    EnableBurstFire(false);
    NumberOfShotsInBurst(10);
    TimeBetweenShots(0.2f);
}

// Stands outside the id blocks and sets no burst values, so those stay as the Tank base leaves
// them.
Test_Tank::Test_Tank() : Tank(99999) {
    name = "Test Tank";
    // The digits here do not follow the id, and the prefab part differs from the folder part, so
    // code must not derive this path from 99999.
    prefabPath = "010101_BT-2/BT-2";
    HP(190, 240);
    MaxSpeed(37, 45);
    MaxReverseSpeed(15, 20);
    ShotsPerMinute(20.0f, 22.0f);
    ShellDamageMin(15, 25);
    ShellDamageMax(35, 45);
    Turret360Rotation(13, 11);
    ViewRange(300, 330);
}

} // namespace zv
