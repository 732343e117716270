/*
 * Tests CBMeasuringUnit, a unit holding two optional devices, a laser and a sensor, switched on by
 * a flag word in which 2 selects the laser and 1 the sensor. Fill, Read and the Expect helpers set
 * and check every accessor. The fixtures LaserFrame, SensorFrame and UnitFrame supply the bytes a
 * unit should write or read. The tests cover what a device reports while out of use, the enable
 * signals and signalModified counts, copying by assignment and by constructor, and archive writing
 * and reading, including corrupt device frames. SetUp loads the shipped English texts so that
 * texts such as the laser type can be compared against GetTranslatedString.
 */
#include "ArchiveBuffers.h"
#include "CBMeasuringUnit.h"
#include "CBTranslator.h"
#include "CITranslator.h"
#include "MessageIds.h"
#include "SensorFixtures.h"
#include "TestObjects.h"
#include "TestSupport.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace
{
// Writes the unit into a fresh archive buffer and returns the bytes; the write itself must report
// success.
QByteArray UnitBytes(CBMeasuringUnit& unit)
{
    return Written([&](CBArchive& ar) { EXPECT_TRUE(unit.Serialize(ar)); });
}

// A unit with both devices in use and a value other than its default in
// every field.
void Fill(CBMeasuringUnit& unit)
{
    // Enable(3) must come first: setters on a device that is not in use change nothing, as
    // SettersDoNothingForADeviceNotInUse shows.
    unit.Enable(3);
    unit.SetLaserType(2);
    unit.SetLaserSerialNumber(QStringLiteral("L-1"));
    unit.SetSensorType(2);
    unit.SetSensorSerialNumber(QStringLiteral("S-1"));
    unit.SetAveraging(6);
    unit.SetAddress(7);
    unit.SetPort(4);
    unit.SetBluetoothAddress(0x0102030405060708);
    unit.SetBluetoothDeviceName(QStringLiteral("BT"));
}

const QByteArray& FilledLaser()
{
    // Built once on first use; the type and serial match the laser fields that Fill sets.
    static const QByteArray frame = LaserFrame(2, u"L-1");
    return frame;
}

const QByteArray& FilledSensor()
{
    // Carries Fill's sensor values in this order: type, serial, averaging, address, port,
    // Bluetooth address and Bluetooth name.
    static const QByteArray frame = SensorFrame(2, u"S-1", 6, 7, 4, 0x0102030405060708, u"BT");
    return frame;
}

// What every accessor of a unit answers.
struct Answers
{
    int laserType;
    QString laserSerial;
    double range;
    int sensorType;
    int averaging;
    QString averagingText;
    QString sensorSerial;
    int address;
    int port;
    qint64 bluetoothAddress;
    QString bluetoothName;
};

// The braced initialiser fills Answers in field order, so it must list the getters in the same
// order the struct declares its fields.
Answers Read(const CBMeasuringUnit& unit)
{
    return {unit.GetLaserType(),       unit.GetLaserSerialNumber(),  unit.GetLaserRange(),
            unit.GetSensorType(),      unit.GetAveraging(),          unit.GetAveragingText(),
            unit.GetSensorSerialNumber(), unit.GetAddress(),         unit.GetPort(),
            unit.GetBluetoothAddress(), unit.GetBluetoothDeviceName()};
}

// Out of use, the sensor still reports type 1, averaging 3 and port 1, but address 0 rather than
// the 100 of a sensor in use at its defaults. The averaging text is "---".
void ExpectNotInUse(const CBMeasuringUnit& unit)
{
    const Answers a = Read(unit);
    EXPECT_EQ(a.laserType, 0);
    EXPECT_TRUE(a.laserSerial.isNull());
    EXPECT_EQ(a.range, 0.0);
    EXPECT_EQ(unit.GetLaserTypeText(), GetTranslatedString(20794));
    EXPECT_EQ(a.sensorType, 1);
    EXPECT_EQ(a.averaging, 3);
    EXPECT_EQ(a.averagingText, QStringLiteral("---"));
    EXPECT_TRUE(a.sensorSerial.isNull());
    EXPECT_EQ(a.address, 0);
    EXPECT_EQ(a.port, 1);
    EXPECT_EQ(a.bluetoothAddress, 0);
    EXPECT_TRUE(a.bluetoothName.isNull());
}

// With Fill's values, laser type 2 reports a range of 40000 and averaging 6 reports the text
// "512".
void ExpectFilled(const CBMeasuringUnit& unit)
{
    const Answers a = Read(unit);
    EXPECT_EQ(a.laserType, 2);
    EXPECT_EQ(a.laserSerial, QStringLiteral("L-1"));
    EXPECT_EQ(a.range, 40000.0);
    EXPECT_EQ(unit.GetLaserTypeText(), GetTranslatedString(20795));
    EXPECT_EQ(a.sensorType, 2);
    EXPECT_EQ(a.averaging, 6);
    EXPECT_EQ(a.averagingText, QStringLiteral("512"));
    EXPECT_EQ(a.sensorSerial, QStringLiteral("S-1"));
    EXPECT_EQ(a.address, 7);
    EXPECT_EQ(a.port, 4);
    EXPECT_EQ(a.bluetoothAddress, 0x0102030405060708);
    EXPECT_EQ(a.bluetoothName, QStringLiteral("BT"));
}

// The sensor answers of a sensor in use at its defaults.
void ExpectSensorDefaults(const CBMeasuringUnit& unit)
{
    // Address 100 is what separates a sensor in use at its defaults from one out of use, which
    // reports 0.
    EXPECT_EQ(unit.GetSensorType(), 1);
    EXPECT_TRUE(unit.GetSensorSerialNumber().isNull());
    EXPECT_EQ(unit.GetAveraging(), 3);
    EXPECT_EQ(unit.GetAddress(), 100);
    EXPECT_EQ(unit.GetPort(), 1);
    EXPECT_EQ(unit.GetBluetoothAddress(), 0);
    EXPECT_TRUE(unit.GetBluetoothDeviceName().isNull());
}

class CBMeasuringUnitTest : public testing::Test
{
protected:
    // Fails the test outright if the English texts cannot be loaded, because later comparisons
    // depend on them.
    void SetUp() override { ASSERT_TRUE(UseShippedEnglish()); }
};

TEST_F(CBMeasuringUnitTest, ANewUnitHasNoDeviceInUse)
{
    CBMeasuringUnit unit;
    // 355000 is also the second word of every frame the unit writes.
    EXPECT_EQ(unit.GetClassId(), 355000);
    EXPECT_FALSE(unit.IsLaserEnabled());
    EXPECT_FALSE(unit.IsSensorEnabled());
    ExpectNotInUse(unit);
    EXPECT_FALSE(unit.IsModified());
}

TEST_F(CBMeasuringUnitTest, ANewUnitWritesASixteenByteFrame)
{
    CBMeasuringUnit unit;
    // Four big-endian words: the frame size of 16, which counts the header itself, the class id,
    // the word 1, and the flag word 0. No device frames follow.
    const QByteArray expected = HexBytes().be32(16).be32(355000).be32(1).be32(0);
    EXPECT_EQ(Hex(UnitBytes(unit)), Hex(expected));
    // Pins down the UnitFrame fixture against the bytes spelt out here, so later tests can build
    // their expectations from it.
    EXPECT_EQ(Hex(expected), Hex(UnitFrame(0)));
}

TEST_F(CBMeasuringUnitTest, SettersDoNothingForADeviceNotInUse)
{
    CBMeasuringUnit unit;
    QSignalSpy modified(&unit, &CBObject::signalModified);
    unit.SetLaserType(2);
    unit.SetLaserSerialNumber(QStringLiteral("L-1"));
    unit.SetSensorType(2);
    unit.SetSensorSerialNumber(QStringLiteral("S-1"));
    unit.SetAveraging(6);
    unit.SetAddress(7);
    unit.SetPort(4);
    unit.SetBluetoothAddress(1);
    unit.SetBluetoothDeviceName(QStringLiteral("BT"));
    // None of the nine setters raised signalModified, because neither device was in use.
    EXPECT_EQ(modified.count(), 0);
    ExpectNotInUse(unit);
    EXPECT_EQ(Hex(UnitBytes(unit)), Hex(UnitFrame(0)));
    // The laser took nothing either.
    unit.EnableLaser();
    EXPECT_EQ(unit.GetLaserType(), 0);
    EXPECT_TRUE(unit.GetLaserSerialNumber().isNull());
}

TEST_F(CBMeasuringUnitTest, EnablingAndDisablingSignals)
{
    CBMeasuringUnit unit;
    QSignalSpy laserEnabled(&unit, &CBMeasuringUnit::signalLaserEnabled);
    QSignalSpy sensorEnabled(&unit, &CBMeasuringUnit::signalSensorEnabled);
    QSignalSpy modified(&unit, &CBObject::signalModified);

    // EnableLaser answers true even when the laser is already in use. Only the first call emits
    // signalLaserEnabled(true) and signalModified.
    EXPECT_TRUE(unit.EnableLaser());
    EXPECT_TRUE(unit.IsLaserEnabled());
    ASSERT_EQ(laserEnabled.count(), 1);
    EXPECT_TRUE(laserEnabled.at(0).at(0).toBool());
    EXPECT_EQ(modified.count(), 1);
    EXPECT_TRUE(unit.EnableLaser());
    EXPECT_EQ(laserEnabled.count(), 1) << "already in use";
    EXPECT_EQ(modified.count(), 1);

    EXPECT_TRUE(unit.EnableSensor());
    EXPECT_TRUE(unit.IsSensorEnabled());
    ASSERT_EQ(sensorEnabled.count(), 1);
    EXPECT_TRUE(sensorEnabled.at(0).at(0).toBool());
    // Each real change of state adds exactly one signalModified, so the second EnableSensor leaves
    // the count at 2.
    EXPECT_EQ(modified.count(), 2);
    EXPECT_TRUE(unit.EnableSensor());
    EXPECT_EQ(modified.count(), 2);

    unit.DisableLaser();
    EXPECT_FALSE(unit.IsLaserEnabled());
    ASSERT_EQ(laserEnabled.count(), 2);
    EXPECT_FALSE(laserEnabled.at(1).at(0).toBool());
    EXPECT_EQ(modified.count(), 3);
    // Disabling a device that is already out of use emits nothing.
    unit.DisableLaser();
    EXPECT_EQ(modified.count(), 3);

    // The sensor's reset is a change of its own, then the unit's.
    unit.DisableSensor();
    EXPECT_FALSE(unit.IsSensorEnabled());
    ASSERT_EQ(sensorEnabled.count(), 2);
    EXPECT_FALSE(sensorEnabled.at(1).at(0).toBool());
    // The count goes from 3 to 5 in one call: one signal for the sensor's reset and one for the
    // unit's own flag.
    EXPECT_EQ(modified.count(), 5);
    unit.DisableSensor();
    EXPECT_EQ(modified.count(), 5);
}

TEST_F(CBMeasuringUnitTest, ASensorComingIntoUseStartsFromItsDefaults)
{
    CBMeasuringUnit unit;
    Fill(unit);
    // Disabling the sensor discards its data. While it is out of use, its address reads 0.
    unit.DisableSensor();
    EXPECT_EQ(unit.GetSensorType(), 1);
    EXPECT_TRUE(unit.GetSensorSerialNumber().isNull());
    EXPECT_EQ(unit.GetAveragingText(), QStringLiteral("---"));
    EXPECT_EQ(unit.GetAddress(), 0);
    EXPECT_EQ(unit.GetLaserType(), 2) << "the laser stays in use";
    // Enabling it again gives the in-use defaults, with address 100 rather than Fill's values.
    EXPECT_TRUE(unit.EnableSensor());
    ExpectSensorDefaults(unit);

    // Refill the unit and copy it, so that other starts with its sensor already in use.
    Fill(unit);
    CBMeasuringUnit other;
    other = unit;
    // The sensor is already in use: enabling it again keeps its data.
    EXPECT_TRUE(other.EnableSensor());
    EXPECT_EQ(other.GetSensorSerialNumber(), QStringLiteral("S-1"));
}

TEST_F(CBMeasuringUnitTest, ALaserOutOfUseKeepsItsData)
{
    CBMeasuringUnit unit;
    Fill(unit);
    // Unlike the sensor, the laser keeps its data while out of use; its getters only answer 0 or
    // null until it is enabled again.
    unit.DisableLaser();
    EXPECT_EQ(unit.GetLaserType(), 0);
    EXPECT_TRUE(unit.GetLaserSerialNumber().isNull());
    EXPECT_EQ(unit.GetLaserRange(), 0.0);
    unit.EnableLaser();
    EXPECT_EQ(unit.GetLaserType(), 2);
    EXPECT_EQ(unit.GetLaserSerialNumber(), QStringLiteral("L-1"));
    EXPECT_EQ(unit.GetLaserRange(), 40000.0);
}

TEST_F(CBMeasuringUnitTest, EnableAndDisableByFlags)
{
    struct Case
    {
        int flags;
        bool laser;
        bool sensor;
    };
    // Each case gives a flag word with the devices it should enable: 1 is the sensor, 2 the laser,
    // 3 both. Enable(0) still answers true.
    const Case cases[] = {{0, false, false}, {1, false, true}, {2, true, false}, {3, true, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flags);
        CBMeasuringUnit unit;
        EXPECT_TRUE(unit.Enable(c.flags));
        EXPECT_EQ(unit.IsLaserEnabled(), c.laser);
        EXPECT_EQ(unit.IsSensorEnabled(), c.sensor);
        // Starting from both devices in use, Disable(flags) turns off exactly the flagged devices,
        // so each state is the inverse of the one Enable produced.
        unit.Enable(3);
        unit.Disable(c.flags);
        EXPECT_EQ(unit.IsLaserEnabled(), !c.laser);
        EXPECT_EQ(unit.IsSensorEnabled(), !c.sensor);
    }
}

TEST_F(CBMeasuringUnitTest, DeviceChangesShowAsTheUnitsChanges)
{
    CBMeasuringUnit unit;
    unit.Enable(3);
    QSignalSpy laserType(&unit, &CBMeasuringUnit::signalLaserTypeChanged);
    QSignalSpy laserSerial(&unit, &CBMeasuringUnit::signalLaserSerialNumberChanged);
    QSignalSpy sensorType(&unit, &CBMeasuringUnit::signalSensorTypeChanged);
    QSignalSpy serial(&unit, &CBMeasuringUnit::signalSerialNumberChanged);
    QSignalSpy averaging(&unit, &CBMeasuringUnit::signalAveragingChanged);
    QSignalSpy address(&unit, &CBMeasuringUnit::signalAddressChanged);
    QSignalSpy port(&unit, &CBMeasuringUnit::signalPortChanged);
    QSignalSpy bluetoothAddress(&unit, &CBMeasuringUnit::signalBluetoothAddressChanged);
    QSignalSpy bluetoothName(&unit, &CBMeasuringUnit::signalBluetoothDeviceNameChanged);
    QSignalSpy modified(&unit, &CBObject::signalModified);
    // Each spy should fire once, carrying the value Fill passed. The qint64 cast makes the
    // QVariant compare equal to the signal's argument.
    const std::pair<QSignalSpy*, QVariant> expected[] = {
        {&laserType, 2},
        {&laserSerial, QStringLiteral("L-1")},
        {&sensorType, 2},
        {&serial, QStringLiteral("S-1")},
        {&averaging, 6},
        {&address, 7},
        {&port, 4},
        {&bluetoothAddress, qint64(0x0102030405060708)},
        {&bluetoothName, QStringLiteral("BT")},
    };
    Fill(unit);
    for (const auto& [spy, value] : expected)
    {
        SCOPED_TRACE(value.toString().toStdString());
        ASSERT_EQ(spy->count(), 1);
        EXPECT_EQ(spy->at(0).at(0), value);
    }
    // Nine setters give nine signalModified, one for each.
    EXPECT_EQ(modified.count(), 9);
    EXPECT_TRUE(unit.IsModified());
}

TEST_F(CBMeasuringUnitTest, AnyReceiverOfTheUnitHearsEachDeviceChangeOnce)
{
    // A copy, receivers of the old string form and of the member form, two on
    // one signal: every change still arrives once at each.
    CBMeasuringUnit source;
    source.Enable(3);
    // A unit pointer as the first constructor argument makes this unit a copy of source, so both
    // devices start in use.
    CBMeasuringUnit unit(&source);
    QSignalSpy portByName(&unit, SIGNAL(signalPortChanged(int)));
    QSignalSpy port(&unit, &CBMeasuringUnit::signalPortChanged);
    QSignalSpy laserSerial(&unit, &CBMeasuringUnit::signalLaserSerialNumberChanged);
    Fill(unit);
    // Each of the three receivers counts exactly one emission.
    for (const QSignalSpy* spy : {&portByName, &port, &laserSerial})
        EXPECT_EQ(spy->count(), 1) << spy->signal().constData();
    EXPECT_EQ(port.at(0).at(0).toInt(), 4);
    EXPECT_EQ(laserSerial.at(0).at(0).toString(), QStringLiteral("L-1"));
}

TEST_F(CBMeasuringUnitTest, AChangedSensorSerialNumberMarksTheUnitsParent)
{
    // Not a unit: a unit pointer as the first argument would be a copy's source.
    TestNode parent;
    auto* unit = new CBMeasuringUnit(&parent);
    unit->EnableSensor();
    // Clearing both objects deeply means the flags checked afterwards come only from the serial
    // number change.
    parent.ClearModified(true);
    unit->ClearModified(true);
    QSignalSpy serial(unit, &CBMeasuringUnit::signalSerialNumberChanged);
    QSignalSpy modified(unit, &CBObject::signalModified);
    unit->SetSensorSerialNumber(QStringLiteral("S-5"));
    ASSERT_EQ(serial.count(), 1);
    EXPECT_EQ(serial.at(0).at(0).toString(), QStringLiteral("S-5"));
    EXPECT_EQ(modified.count(), 1);
    EXPECT_TRUE(unit->IsModified());
    // The sensor's change reaches the parent node as well as the unit.
    EXPECT_TRUE(parent.IsModified());
}

TEST_F(CBMeasuringUnitTest, ModifiedFlagsSetAndClearedDeep)
{
    CBMeasuringUnit unit;
    // ClearModified(true) and ClearModified(false) each clear the flag that SetModified or
    // EnableSensor set.
    unit.SetModified(2, true);
    EXPECT_TRUE(unit.IsModified());
    unit.ClearModified(true);
    EXPECT_FALSE(unit.IsModified());
    unit.EnableSensor();
    EXPECT_TRUE(unit.IsModified());
    unit.ClearModified(false);
    EXPECT_FALSE(unit.IsModified());
}

TEST_F(CBMeasuringUnitTest, ResetResetsBothDevicesAndKeepsTheFlags)
{
    CBMeasuringUnit unit;
    Fill(unit);
    QSignalSpy laserType(&unit, &CBMeasuringUnit::signalLaserTypeChanged);
    QSignalSpy modified(&unit, &CBObject::signalModified);
    // Reset leaves both flags set. It returns the laser type to 0 and the sensor to its in-use
    // defaults, with address 100.
    unit.Reset();
    EXPECT_TRUE(unit.IsLaserEnabled());
    EXPECT_TRUE(unit.IsSensorEnabled());
    EXPECT_EQ(unit.GetLaserType(), 0);
    EXPECT_TRUE(unit.GetLaserSerialNumber().isNull());
    ExpectSensorDefaults(unit);
    EXPECT_EQ(laserType.count(), 1);
    // Exactly one laser type signal fires, and two signalModified.
    EXPECT_EQ(modified.count(), 2) << "the laser's type change and the sensor's reset";
}

TEST_F(CBMeasuringUnitTest, AssignmentCopiesFlagsAndDevicesAndSignals)
{
    CBMeasuringUnit source;
    Fill(source);
    CBMeasuringUnit target;
    QSignalSpy modified(&target, &CBObject::signalModified);
    QSignalSpy laserEnabled(&target, &CBMeasuringUnit::signalLaserEnabled);
    // Assignment takes the enable flags without emitting signalLaserEnabled, but copying the
    // device data does emit signalModified.
    target = source;
    ExpectFilled(target);
    EXPECT_TRUE(target.IsLaserEnabled());
    EXPECT_TRUE(target.IsSensorEnabled());
    EXPECT_EQ(laserEnabled.count(), 0) << "the flags are taken silently";
    EXPECT_GT(modified.count(), 0);

    const int before = int(modified.count());
    target = source;
    // Assigning identical values again still adds two signalModified.
    EXPECT_EQ(modified.count(), before + 2) << "the laser's and the unit's own signal";
}

TEST_F(CBMeasuringUnitTest, TheCopyConstructorCopiesWithoutSignals)
{
    CBMeasuringUnit source;
    Fill(source);
    source.DisableLaser();
    CBMeasuringUnit parent;
    QSignalSpy parentChanges(&parent, &CBObject::signalChildModified);
    // The copy constructor takes the source, the parent and the object name. It marks nothing as
    // modified and sends the parent no signalChildModified.
    CBMeasuringUnit copy(&source, &parent, "copy");
    EXPECT_EQ(copy.parent(), &parent);
    EXPECT_FALSE(copy.IsLaserEnabled());
    EXPECT_TRUE(copy.IsSensorEnabled());
    EXPECT_FALSE(copy.IsModified());
    EXPECT_FALSE(parent.IsModified());
    EXPECT_EQ(parentChanges.count(), 0);
    // The source's laser was out of use but kept its data, so enabling the copy's laser brings
    // back Fill's laser values.
    copy.EnableLaser();
    ExpectFilled(copy);

    // The copy's devices still report their changes.
    QSignalSpy modified(&copy, &CBObject::signalModified);
    // The copy's sensor is wired to the copy: one change gives one signalModified.
    copy.SetPort(5);
    EXPECT_EQ(modified.count(), 1);

    // With a null source, the unit is built as a new one.
    CBMeasuringUnit fromNothing(nullptr, nullptr, nullptr);
    ExpectNotInUse(fromNothing);
}

TEST_F(CBMeasuringUnitTest, FrameBytesForEachDeviceInUse)
{
    struct Case
    {
        const char* name;
        int flags;
        QByteArray devices;
    };
    const Case cases[] = {
        {"laser only", 2, FilledLaser()},
        {"sensor only", 1, FilledSensor()},
        {"both, laser first", 3, FilledLaser() + FilledSensor()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBMeasuringUnit unit;
        Fill(unit);
        // 3 & ~flags disables the devices not named. For example, flags 1 gives 3 & ~1 = 2, which
        // turns the laser off and keeps only the sensor.
        unit.Disable(3 & ~c.flags);
        const QByteArray expected = UnitFrame(c.flags, c.devices);
        EXPECT_EQ(Hex(UnitBytes(unit)), Hex(expected));
    }
    // One case spelt out: flags 2, then the laser's frame.
    CBMeasuringUnit unit;
    unit.EnableLaser();
    unit.SetLaserType(1);
    // The unit frame's size is 16 + 20 = 36, with flag word 2. The laser frame follows: size 20,
    // class id 353000, the word 1, type 1, and finally the word written for the still-null serial
    // number.
    EXPECT_EQ(Hex(UnitBytes(unit)), Hex(HexBytes()
                                            .be32(16 + 20).be32(355000).be32(1).be32(2)
                                            .be32(20).be32(353000).be32(1)
                                            .be32(1).be32(0xFFFFFFFF)));
}

TEST_F(CBMeasuringUnitTest, ReadingKeepsDefaultsForADeviceNotInUse)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        bool laser;
        bool sensor;
    };
    const Case cases[] = {
        {"laser only", UnitFrame(2, FilledLaser()), true, false},
        {"sensor only", UnitFrame(1, FilledSensor()), false, true},
        {"both", UnitFrame(3, FilledLaser() + FilledSensor()), true, true},
        {"none", UnitFrame(0), false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBMeasuringUnit unit;
        Fill(unit);
        Reader r(c.bytes);
        // Serialize on a reading archive loads the unit. The values Fill set beforehand must not
        // survive where the frame disagrees.
        EXPECT_TRUE(unit.Serialize(r.ar));
        // The unit's frame used up every byte.
        EXPECT_TRUE(r.AtEnd());
        EXPECT_EQ(unit.IsLaserEnabled(), c.laser);
        EXPECT_EQ(unit.IsSensorEnabled(), c.sensor);
        // Writing the unit back reproduces the bytes it read exactly.
        EXPECT_EQ(Hex(UnitBytes(unit)), Hex(c.bytes));
        // What was not read is back at its defaults.
        unit.Enable(3);
        if (!c.laser)
        {
            EXPECT_EQ(unit.GetLaserType(), 0);
            EXPECT_TRUE(unit.GetLaserSerialNumber().isNull());
        }
        if (!c.sensor)
            ExpectSensorDefaults(unit);
        if (c.laser && c.sensor)
            ExpectFilled(unit);
    }
}

TEST_F(CBMeasuringUnitTest, DeviceFramesMissingAtTheEndReadAsTheArchiveDefaults)
{
    // The flag word enables both devices, but the frame holds no device frames after its header.
    Reader r(UnitFrame(3));
    CBMeasuringUnit unit;
    Fill(unit);
    EXPECT_TRUE(unit.Serialize(r.ar));
    EXPECT_TRUE(r.AtEnd());
    EXPECT_TRUE(unit.IsLaserEnabled());
    EXPECT_TRUE(unit.IsSensorEnabled());
    // An absent frame's fields read as the archive's defaults: 0 and empty.
    EXPECT_EQ(unit.GetLaserType(), 0);
    // The serial is empty rather than null, which shows it was read from the archive rather than
    // left at a default.
    EXPECT_TRUE(unit.GetLaserSerialNumber().isEmpty());
    EXPECT_FALSE(unit.GetLaserSerialNumber().isNull());
    EXPECT_EQ(unit.GetSensorType(), 0);
    EXPECT_EQ(unit.GetAveraging(), 0);
    EXPECT_EQ(unit.GetAddress(), 0);
    EXPECT_EQ(unit.GetPort(), 0);
    EXPECT_FALSE(unit.GetSensorSerialNumber().isNull());
}

TEST_F(CBMeasuringUnitTest, CorruptDeviceFramesAreReadErrors)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        int messageId;
    };
    // The cases are a sensor frame where the laser's belongs, a laser frame cut to 20 bytes whose
    // stated size runs past the unit frame, and a sensor frame whose size word is 0.
    const Case cases[] = {
        {"sensor where the laser belongs", UnitFrame(2, FilledSensor()),
         MessageId::ArchiveWrongClassId},
        {"laser frame beyond the unit's", UnitFrame(2, FilledLaser().left(20)),
         MessageId::ArchiveBadFrameSize},
        {"sensor frame of size 0",
         UnitFrame(1, HexBytes().be32(0).be32(354000).be32(1)), MessageId::ArchiveBadFrameSize},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reader r(c.bytes);
        CBMeasuringUnit unit;
        EXPECT_FALSE(unit.Serialize(r.ar));
        EXPECT_EQ(r.ar.GetError(false), c.messageId);
        // The same message id must also be the translator's newest entry.
        EXPECT_EQ(theTranslator.GetEntry(0).GetMessageId(), c.messageId);
    }
}
}
