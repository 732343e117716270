/*
 * Tests a measuring unit on the bore axis that works as a sensor, a laser or both, depending on
 * the kinds bits given at construction. The unit is also the overhaul item that lists see, so its
 * type text, sort rank and position are checked through that base. The laser fixation, the
 * position value and the unit system settings drive the default distances, the written frame and
 * the order along the axis. Copies, assignment and change signals are checked as well.
 */
#include "ArchiveBuffers.h"
#include "BoreFixtures.h"
#include "BoreTextsTest.h"
#include "CBHMeasuringUnit.h"
#include "CITranslator.h"
#include "SensorFixtures.h"
#include "TestSupport.h"
#include "UnitSystemSettings.h"
#include "Undefined.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr double U = UNDEFINED_DOUBLE;

using CBHMeasuringUnitTest = BoreTextsTest;

QByteArray Bytes(CBHMeasuringUnit& unit)
{
    // Writes the unit into a fresh buffer and fails the test if Serialize reports failure.
    return Written([&](CBArchive& ar) { EXPECT_TRUE(unit.Serialize(ar)); });
}
} // namespace

TEST_F(CBHMeasuringUnitTest, KindsDecideWhatTheUnitIsAlongTheAxis)
{
    struct Case
    {
        int kinds;
        int typeTextId;
        int sortRank;
        int fixationTextId;
    } cases[] = {
        {0, 11215, 1, 10035},
        {1, 10768, 1, 10035},
        {2, 10170, 5, 10011},
        {3, 11214, 5, 10011},
    };
    // Bit 1 of kinds enables the sensor and bit 2 the laser. With the laser bit set the unit gets
    // sort rank 5 and the other fixation text, as kinds 2 and 3 show.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kinds);
        CBHMeasuringUnit unit(c.kinds, nullptr, "Unit");
        EXPECT_EQ(unit.GetClassId(), 800004);
        EXPECT_EQ(unit.IsSensorEnabled(), bool(c.kinds & 1));
        EXPECT_EQ(unit.IsLaserEnabled(), bool(c.kinds & 2));
        // The item part, as the lists and the walk along the axis find it.
        CBHOverhaulItem* item = qobject_cast<CBHOverhaulItem*>(&unit);
        // qobject_cast must yield the same base pointer that a static cast gives.
        ASSERT_EQ(item, static_cast<CBHOverhaulItem*>(&unit));
        EXPECT_EQ(item->GetClassId(), 800004);
        EXPECT_EQ(item->GetItemKind(), 2);
        EXPECT_EQ(item->GetName(), QStringLiteral("Unit"));
        EXPECT_FALSE(GetTranslatedString(c.typeTextId).isEmpty());
        EXPECT_EQ(item->GetTypeName(), GetTranslatedString(c.typeTextId));
        EXPECT_EQ(item->GetSortRank(), c.sortRank);
        EXPECT_EQ(item->GetPosition(), U);
        // A new unit's fixation reads 2 whatever its kinds.
        EXPECT_EQ(unit.GetLaserFixation(), 2);
        EXPECT_FALSE(GetTranslatedString(c.fixationTextId).isEmpty());
        EXPECT_EQ(unit.GetLaserFixationName(), GetTranslatedString(c.fixationTextId));
        EXPECT_EQ(unit.GetPosition().GetValue(), U);
        EXPECT_EQ(unit.GetPosition().GetValueType(), CBBaseValue::TypeLength);
    }
}

TEST_F(CBHMeasuringUnitTest, OnlyALaserTakesAFixation)
{
    CBHMeasuringUnit sensor(1);
    QSignalSpy sensorModified(&sensor, &CBObject::signalModified);
    // A unit without the laser bit ignores the fixation: it stays 2 and no signal is emitted.
    sensor.SetLaserFixation(1);
    EXPECT_EQ(sensor.GetLaserFixation(), 2);
    EXPECT_FALSE(sensor.IsLaserFixation1());
    EXPECT_EQ(sensorModified.count(), 0);

    CBHMeasuringUnit laser(2);
    QSignalSpy laserModified(&laser, &CBObject::signalModified);
    // Setting the value already held emits nothing, while a real change emits once.
    laser.SetLaserFixation(2);
    EXPECT_EQ(laserModified.count(), 0);
    laser.SetLaserFixation(1);
    EXPECT_EQ(laser.GetLaserFixation(), 1);
    EXPECT_TRUE(laser.IsLaserFixation1());
    EXPECT_EQ(laser.GetLaserFixationName(), GetTranslatedString(10010));
    EXPECT_EQ(laserModified.count(), 1);
    // The fixation stays for when the laser comes back into use.
    laser.DisableLaser();
    EXPECT_EQ(laser.GetLaserFixation(), 2);
    laser.EnableLaser();
    EXPECT_EQ(laser.GetLaserFixation(), 1);
}

TEST_F(CBHMeasuringUnitTest, DefaultDistancesGoToTheNextWholeInchOutsideTheMetricSystem)
{
    struct Case
    {
        const char* name;
        int unitSystem;
        double d0, d1, d2;
    } cases[] = {
        {"no settings model", NO_SETTINGS_MODEL, 300.0, 500.0, 370.0},
        {"metric", 1, 300.0, 500.0, 370.0},
        {"inch with mils", 2, 304.8, 508.0, 381.0},
        {"inch with thousandths", 3, 304.8, 508.0, 381.0},
        {"system 0", 0, 304.8, 508.0, 381.0},
    };
    // With no settings model or with system 1 the defaults are 300, 500 and 370. Any other system
    // rounds each one up to a whole inch of 25.4: 300 / 25.4 = 11.81 becomes 12 in = 304.8, 500
    // becomes 20 in = 508, and 370 becomes 15 in = 381. Indices other than 0, 1 and 2 give U.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto settings = SettingsFor(c.unitSystem);
        EXPECT_DOUBLE_EQ(CBHMeasuringUnit::GetDefaultDistance(0), c.d0);
        EXPECT_DOUBLE_EQ(CBHMeasuringUnit::GetDefaultDistance(1), c.d1);
        EXPECT_DOUBLE_EQ(CBHMeasuringUnit::GetDefaultDistance(2), c.d2);
        EXPECT_EQ(CBHMeasuringUnit::GetDefaultDistance(3), U);
        EXPECT_EQ(CBHMeasuringUnit::GetDefaultDistance(-1), U);
    }
}

TEST_F(CBHMeasuringUnitTest, FrameNestsTheMeasuringUnitTheFixationAndThePosition)
{
    CBHMeasuringUnit unit(2);
    unit.SetLaserType(2);
    unit.SetLaserSerialNumber(QStringLiteral("L-7"));
    unit.SetLaserFixation(1);
    unit.GetPosition().SetValue(12.5);
    // The frame nests the unit frame with its laser part first, then the fixation 1, then the
    // position as a value frame.
    const QByteArray expected =
        BoreUnitFrame(UnitFrame(2, LaserFrame(2, u"L-7")), 1, ValueFrame(u"", 13, BitsOf(12.5)));
    EXPECT_EQ(Hex(Bytes(unit)), Hex(expected));

    // The reader starts as a sensor-only unit; the frame replaces its kinds with laser only.
    CBHMeasuringUnit read(1);
    Reader r(expected);
    ASSERT_TRUE(read.Serialize(r.ar));
    EXPECT_TRUE(r.AtEnd());
    EXPECT_TRUE(read.IsLaserEnabled());
    EXPECT_FALSE(read.IsSensorEnabled());
    EXPECT_EQ(read.GetLaserSerialNumber(), QStringLiteral("L-7"));
    EXPECT_TRUE(read.IsLaserFixation1());
    EXPECT_EQ(read.GetPosition().GetValue(), 12.5);
}

TEST_F(CBHMeasuringUnitTest, ReadingAForeignFrameFails)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"the measuring unit alone", UnitFrame(2, LaserFrame(0, nullptr))},
        {"a fixation of another class",
         Frame(ClassId::CBHMeasuringUnit,
               HexBytes().raw(UnitFrame(0)).raw(Frame(ClassId::CBHLaserSetup, HexBytes().be32(1))))},
    };
    // A bare unit frame without the outer frame, and an outer frame whose fixation part carries
    // another class id, both fail and leave an error on the archive.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBHMeasuringUnit read(0);
        Reader r(c.bytes);
        EXPECT_FALSE(read.Serialize(r.ar));
        EXPECT_TRUE(r.ar.HasError());
    }
}

TEST_F(CBHMeasuringUnitTest, CopiesAndAssignment)
{
    CBHMeasuringUnit source(3, nullptr, "Source");
    source.SetAveraging(6);
    source.SetLaserFixation(1);
    source.GetPosition().SetValue(42.0);

    // The pointer copy takes the kinds, averaging, fixation and position but keeps its own new
    // name, and it starts unmodified.
    const CBHMeasuringUnit copy(&source, nullptr, "Copy");
    EXPECT_TRUE(copy.IsLaserEnabled());
    EXPECT_TRUE(copy.IsSensorEnabled());
    EXPECT_EQ(copy.GetAveraging(), 6);
    EXPECT_TRUE(copy.IsLaserFixation1());
    EXPECT_EQ(copy.GetPosition(), 42.0);
    EXPECT_EQ(copy.GetName(), QStringLiteral("Copy"));
    EXPECT_FALSE(copy.IsModified());

    // A null source gives a unit with neither sensor nor laser.
    const CBHMeasuringUnit none(static_cast<const CBHMeasuringUnit*>(nullptr));
    EXPECT_FALSE(none.IsLaserEnabled());
    EXPECT_FALSE(none.IsSensorEnabled());

    CBHMeasuringUnit assigned(0);
    QSignalSpy modified(&assigned, &CBObject::signalModified);
    assigned = source;
    EXPECT_TRUE(assigned.IsLaserFixation1());
    EXPECT_EQ(assigned.GetPosition().GetValue(), 42.0);
    // Assignment signals at least once; the exact count is left open.
    EXPECT_GE(modified.count(), 1);
}

TEST_F(CBHMeasuringUnitTest, APositionChangeIsAChangeOfTheUnit)
{
    CBHMeasuringUnit unit(1);
    QSignalSpy modified(&unit, &CBObject::signalModified);
    // A change made through the position's value object signals the unit itself and marks it
    // modified.
    unit.GetPosition().SetValue(10.0);
    EXPECT_EQ(modified.count(), 1);
    EXPECT_TRUE(unit.IsModified());
    const CBHMeasuringUnit& item = unit;
    EXPECT_EQ(item.GetPosition(), 10.0) << "the item's position is the value's number";
}

TEST_F(CBHMeasuringUnitTest, ThePositionIsCheckedAsAnElementPositionIs)
{
    CBHMeasuringUnit unit(2);
    QString message;
    // The limit lies between 1000000 and 1000000.5: -1000000 passes, while 1000000.5 fails and
    // fills the message.
    EXPECT_TRUE(unit.GetPosition().Validate(&message, -1000000.0));
    EXPECT_FALSE(unit.GetPosition().Validate(&message, 1000000.5));
    EXPECT_FALSE(message.isEmpty());
    // A copied unit keeps the same position check.
    const CBHMeasuringUnit copy(&unit);
    EXPECT_FALSE(const_cast<CBHMeasuringUnit&>(copy).GetPosition().Validate(&message, 2e6));
}

TEST_F(CBHMeasuringUnitTest, ALaserUnitGoesAheadOfASensorUnitAtItsPosition)
{
    CBHMeasuringUnit laser(2);
    CBHMeasuringUnit sensor(1);
    laser.GetPosition().SetValue(300.0);
    sensor.GetPosition().SetValue(300.0);
    // At equal positions the laser unit sorts first; otherwise the smaller position comes first,
    // so the sensor at 299 goes ahead of the laser at 300.
    EXPECT_EQ(laser.Compare(&sensor), -1);
    EXPECT_EQ(sensor.Compare(&laser), 1);
    sensor.GetPosition().SetValue(299.0);
    EXPECT_EQ(laser.Compare(&sensor), 1);
}
