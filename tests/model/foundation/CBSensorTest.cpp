/*
 * Tests CBSensor's defaults, setters, reset, copying, assignment and archive format. SensorSpies
 * attaches a QSignalSpy to each field signal and to signalModified, so every test can say exactly
 * which signals a call emitted. Spies only count from the moment they are built, so tests build
 * them after any setup whose signals should not be counted. The byte tests compare the frames that
 * Serialize writes with frames built by hand with HexBytes or the SensorFrame fixtures. They also
 * read such frames back and check the fields and any archive or translator errors.
 */
#include "ArchiveBuffers.h"
#include "CBSensor.h"
#include "CBTranslator.h"
#include "ErrorCodes.h"
#include "MessageIds.h"
#include "SensorFixtures.h"
#include "TestSupport.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Every signal a sensor has, counted.
struct SensorSpies
{
    // Each spy connects at construction, so a SensorSpies built after Fill or a Serialize call
    // sees none of their signals.
    explicit SensorSpies(CBSensor& sensor)
        : type(&sensor, &CBSensor::signalSensorTypeChanged),
          serial(&sensor, &CBSensor::signalSerialNumberChanged),
          averaging(&sensor, &CBSensor::signalAveragingChanged),
          address(&sensor, &CBSensor::signalAddressChanged),
          port(&sensor, &CBSensor::signalPortChanged),
          bluetoothAddress(&sensor, &CBSensor::signalBluetoothAddressChanged),
          bluetoothName(&sensor, &CBSensor::signalBluetoothDeviceNameChanged),
          modified(&sensor, &CBObject::signalModified)
    {
    }
    // Counts the seven field signals and leaves signalModified out, so a test can ask that exactly
    // one field signalled and count the modified signal on its own.
    int FieldSignals() const
    {
        return int(type.count() + serial.count() + averaging.count() + address.count() +
                   port.count() + bluetoothAddress.count() + bluetoothName.count());
    }
    // Both checks must hold: no field signal and no modified signal.
    void ExpectNone() const
    {
        EXPECT_EQ(FieldSignals(), 0);
        EXPECT_EQ(modified.count(), 0);
    }

    QSignalSpy type;
    QSignalSpy serial;
    QSignalSpy averaging;
    QSignalSpy address;
    QSignalSpy port;
    QSignalSpy bluetoothAddress;
    QSignalSpy bluetoothName;
    QSignalSpy modified;
};

// The serial number and Bluetooth device name default to null strings, not empty ones, and the
// tests treat the two as different values.
void ExpectDefaults(const CBSensor& sensor)
{
    EXPECT_EQ(sensor.GetSensorType(), 1);
    EXPECT_TRUE(sensor.GetSerialNumber().isNull());
    EXPECT_EQ(sensor.GetAveraging(), 3);
    EXPECT_EQ(sensor.GetAddress(), 100);
    EXPECT_EQ(sensor.GetPort(), 1);
    EXPECT_EQ(sensor.GetBluetoothAddress(), 0);
    EXPECT_TRUE(sensor.GetBluetoothDeviceName().isNull());
}

// A sensor with a value other than its default in every field.
void Fill(CBSensor& sensor)
{
    sensor.SetSensorType(2);
    sensor.SetSerialNumber(QStringLiteral("S-1234"));
    sensor.SetAveraging(6);
    sensor.SetAddress(7);
    sensor.SetPort(4);
    sensor.SetBluetoothAddress(0x0011223344556677);
    sensor.SetBluetoothDeviceName(QStringLiteral("BT"));
}

// Serialize both reads and writes, depending on the archive; Written hands it a writing archive
// and returns the bytes it produced.
QByteArray SensorBytes(CBSensor& sensor)
{
    return Written([&](CBArchive& ar) { EXPECT_TRUE(sensor.Serialize(ar)); });
}

TEST(CBSensor, ANewSensorHasTheCatalogueDefaults)
{
    CBSensor sensor;
    // Tested here as well as in the frame bytes, where the same class id follows the frame size.
    EXPECT_EQ(sensor.GetClassId(), 354000);
    ExpectDefaults(sensor);
    EXPECT_FALSE(sensor.IsModified());
    // The default averaging index 3 displays as the text "64".
    EXPECT_EQ(sensor.GetAveragingText(), QStringLiteral("64"));
}

// One row per setter: the call to make, a pointer to the member of SensorSpies that should fire,
// and the single argument that signal should carry.
struct SetterCase
{
    const char* name;
    std::function<void(CBSensor&)> set;
    // A pointer to member instead of a spy, because each loop pass builds a new SensorSpies for
    // its own fresh sensor.
    QSignalSpy SensorSpies::*spy;
    QVariant signalled;
};

TEST(CBSensor, EachSetterSignalsOnlyARealChange)
{
    // The "empty serial number over null" row shows that an empty string counts as a change from
    // the null default.
    const SetterCase cases[] = {
        {"type", [](CBSensor& s) { s.SetSensorType(2); }, &SensorSpies::type, 2},
        {"serial number", [](CBSensor& s) { s.SetSerialNumber(QStringLiteral("A7")); },
         &SensorSpies::serial, QStringLiteral("A7")},
        {"empty serial number over null",
         [](CBSensor& s) { s.SetSerialNumber(QString(QLatin1String(""))); }, &SensorSpies::serial,
         QString(QLatin1String(""))},
        {"averaging", [](CBSensor& s) { s.SetAveraging(5); }, &SensorSpies::averaging, 5},
        {"address", [](CBSensor& s) { s.SetAddress(12); }, &SensorSpies::address, 12},
        {"port", [](CBSensor& s) { s.SetPort(257); }, &SensorSpies::port, 257},
        {"Bluetooth address", [](CBSensor& s) { s.SetBluetoothAddress(-5); },
         &SensorSpies::bluetoothAddress, qint64(-5)},
        {"Bluetooth device name",
         [](CBSensor& s) { s.SetBluetoothDeviceName(QStringLiteral("QV")); },
         &SensorSpies::bluetoothName, QStringLiteral("QV")},
    };
    for (const SetterCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBSensor sensor;
        SensorSpies spies(sensor);
        c.set(sensor);
        // Picks this row's spy out of the fresh SensorSpies through the member pointer.
        const QSignalSpy& own = spies.*c.spy;
        ASSERT_EQ(own.count(), 1);
        EXPECT_EQ(own.at(0).at(0), c.signalled);
        // With the own spy at one, a total of one proves that no other field signalled.
        EXPECT_EQ(spies.FieldSignals(), 1);
        EXPECT_EQ(spies.modified.count(), 1);
        EXPECT_TRUE(sensor.IsModified());

        // The same call again must leave all counts at one.
        c.set(sensor);
        EXPECT_EQ(spies.FieldSignals(), 1) << "the same value again is no change";
        EXPECT_EQ(spies.modified.count(), 1);
    }
}

// Each setter gets the value the sensor already has, so none may signal or set the modified flag.
TEST(CBSensor, SetterOfTheDefaultValueIsNoChange)
{
    CBSensor sensor;
    SensorSpies spies(sensor);
    sensor.SetSensorType(1);
    sensor.SetSerialNumber(QString());
    sensor.SetAveraging(3);
    sensor.SetAddress(100);
    sensor.SetPort(1);
    sensor.SetBluetoothAddress(0);
    sensor.SetBluetoothDeviceName(QString());
    spies.ExpectNone();
    EXPECT_FALSE(sensor.IsModified());
}

// Each row sets a type, then an averaging index, and gives what is stored. For example, type 1
// keeps 8 but stores the default 3 for 9, 20 or -1; type 2 keeps 0; the type 7 with index 5 also
// ends at 3.
TEST(CBSensor, AnAveragingOutsideTheTypesStepsStoresTheDefault)
{
    struct Case
    {
        const char* name;
        int type;
        int index;
        int stored;
    };
    const Case cases[] = {
        {"type 1, step 8", 1, 8, 8},  {"type 1, 20", 1, 20, 3},  {"type 1, 9", 1, 9, 3},
        {"type 1, -1", 1, -1, 3},     {"type 2, step 0", 2, 0, 0}, {"foreign type, 5", 7, 5, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBSensor sensor;
        sensor.SetSensorType(c.type);
        // Moves the averaging away from its default before the spies exist, so they only see the
        // call under test.
        sensor.SetAveraging(6);
        SensorSpies spies(sensor);
        sensor.SetAveraging(c.index);
        EXPECT_EQ(sensor.GetAveraging(), c.stored);
        // The index differed from the stored one: the setter reports what it stored.
        ASSERT_EQ(spies.averaging.count(), 1);
        EXPECT_EQ(spies.averaging.at(0).at(0).toInt(), c.stored);
        EXPECT_EQ(spies.modified.count(), 1);
    }
}

// Reset brings back the defaults without any signal. ResetAndNotify also brings them back but
// emits one signalModified and no field signals.
TEST(CBSensor, ResetRestoresTheDefaultsSilently)
{
    CBSensor sensor;
    Fill(sensor);
    SensorSpies spies(sensor);
    EXPECT_TRUE(sensor.Reset());
    ExpectDefaults(sensor);
    spies.ExpectNone();

    Fill(sensor);
    // New spies, so the second Fill's signals are not counted.
    SensorSpies notified(sensor);
    sensor.ResetAndNotify();
    ExpectDefaults(sensor);
    EXPECT_EQ(notified.FieldSignals(), 0);
    EXPECT_EQ(notified.modified.count(), 1);
}

TEST(CBSensor, TheCopyConstructorTakesTheFieldsWithoutSignals)
{
    CBSensor source;
    Fill(source);
    // A stored averaging that no setter would let through is copied as it is.
    Reader r(SensorFrame(2, u"S-1234", 20, 7, 4, 0x0011223344556677, u"BT"));
    // Reading sets averaging 20 for type 2, a value the setter would not keep, so the copy below
    // shows that copying does not check it.
    ASSERT_TRUE(source.Serialize(r.ar));

    CBSensor parent;
    // Watches the parent so the test can show that the copy's construction reaches it with no
    // child-modified signal.
    QSignalSpy parentChanges(&parent, &CBObject::signalChildModified);
    CBSensor copy(&source, &parent, "copy");
    EXPECT_EQ(copy.parent(), &parent);
    EXPECT_EQ(copy.objectName(), QStringLiteral("copy"));
    EXPECT_EQ(copy.GetSensorType(), 2);
    EXPECT_EQ(copy.GetSerialNumber(), QStringLiteral("S-1234"));
    EXPECT_EQ(copy.GetAveraging(), 20);
    EXPECT_EQ(copy.GetAddress(), 7);
    EXPECT_EQ(copy.GetPort(), 4);
    EXPECT_EQ(copy.GetBluetoothAddress(), 0x0011223344556677);
    EXPECT_EQ(copy.GetBluetoothDeviceName(), QStringLiteral("BT"));
    EXPECT_FALSE(copy.IsModified());
    EXPECT_EQ(parentChanges.count(), 0);

    // A null source, parent and name give a sensor with the defaults.
    CBSensor fromNothing(nullptr, nullptr, nullptr);
    ExpectDefaults(fromNothing);
}

// Assignment calls a setter for each field, so each field that differs signals once. The target
// has address 100 like the source, so 6 of the 7 fields signal, each with its own modified signal.
TEST(CBSensor, AssignmentGoesThroughTheSetters)
{
    CBSensor source;
    Fill(source);
    source.SetAddress(100); // as the target has it
    CBSensor target;
    SensorSpies spies(target);
    target = source;
    EXPECT_EQ(target.GetSensorType(), 2);
    EXPECT_EQ(target.GetSerialNumber(), QStringLiteral("S-1234"));
    EXPECT_EQ(target.GetAveraging(), 6);
    EXPECT_EQ(target.GetAddress(), 100);
    EXPECT_EQ(target.GetPort(), 4);
    EXPECT_EQ(target.GetBluetoothAddress(), 0x0011223344556677);
    EXPECT_EQ(target.GetBluetoothDeviceName(), QStringLiteral("BT"));
    EXPECT_EQ(spies.address.count(), 0) << "an equal field is not set";
    EXPECT_EQ(spies.FieldSignals(), 6);
    EXPECT_EQ(spies.modified.count(), 6);

    // A second assignment finds every field equal and must be silent.
    SensorSpies again(target);
    target = source;
    again.ExpectNone();
}

TEST(CBSensor, AssignmentChecksTheAveragingAgainstTheNewType)
{
    // The type is set first, so a foreign type has no steps for the averaging.
    Reader r(SensorFrame(7, nullptr, 5, 0, 0, 0, nullptr));
    CBSensor source;
    ASSERT_TRUE(source.Serialize(r.ar));
    CBSensor target;
    target = source;
    EXPECT_EQ(target.GetSensorType(), 7);
    // Averaging 5 is not kept once the type is 7, so the default 3 is stored.
    EXPECT_EQ(target.GetAveraging(), 3);
}

// The first word is the frame size, which counts the 12-byte head with it: 12 + five 4-byte fields
// + 8 + 4 = 44. The head then holds the class id and a 1.
TEST(CBSensor, FrameBytesOfANewSensor)
{
    CBSensor sensor;
    const QByteArray expected = HexBytes()
                                    .be32(12 + 4 + 4 + 4 + 4 + 4 + 8 + 4).be32(354000).be32(1)
                                    .be32(1)            // type
                                    .be32(0xFFFFFFFF)   // null serial number
                                    .be32(3)            // averaging
                                    .be32(100)          // address
                                    .be32(1)            // port
                                    .be64(0)            // Bluetooth address
                                    .be32(0xFFFFFFFF);  // null Bluetooth device name
    // The sensor's written frame and the DefaultSensorFrame fixture must both match the hand-built
    // bytes.
    EXPECT_EQ(Hex(SensorBytes(sensor)), Hex(expected));
    EXPECT_EQ(Hex(expected), Hex(DefaultSensorFrame()));
}

TEST(CBSensor, FrameBytesWithValues)
{
    CBSensor sensor;
    Fill(sensor);
    // Replaces Fill's serial number with an empty string, so the frame has a zero length, not the
    // null marker.
    sensor.SetSerialNumber(QString(QLatin1String("")));
    const QByteArray expected = HexBytes()
                                    .be32(12 + 4 + 4 + 4 + 4 + 4 + 8 + (4 + 4)).be32(354000)
                                    .be32(1)
                                    .be32(2)
                                    .be32(0)            // empty serial number
                                    .be32(6)
                                    .be32(7)
                                    .be32(4)
                                    .be64(0x0011223344556677)
                                    .be32(4).be16('B').be16('T');
    EXPECT_EQ(Hex(SensorBytes(sensor)), Hex(expected));
}

// Reading sets every field with no signal, consumes the whole frame, and writing the sensor again
// gives back the same bytes.
TEST(CBSensor, ReadsHandBuiltBytesWithoutSignals)
{
    const QByteArray bytes = SensorFrame(2, u"S-9", 8, 15, 5, -2, u"Probe");
    Reader r(bytes);
    CBSensor sensor;
    SensorSpies spies(sensor);
    EXPECT_TRUE(sensor.Serialize(r.ar));
    EXPECT_TRUE(r.AtEnd());
    spies.ExpectNone();
    EXPECT_EQ(sensor.GetSensorType(), 2);
    EXPECT_EQ(sensor.GetSerialNumber(), QStringLiteral("S-9"));
    EXPECT_EQ(sensor.GetAveraging(), 8);
    EXPECT_EQ(sensor.GetAddress(), 15);
    EXPECT_EQ(sensor.GetPort(), 5);
    EXPECT_EQ(sensor.GetBluetoothAddress(), -2);
    EXPECT_EQ(sensor.GetBluetoothDeviceName(), QStringLiteral("Probe"));
    EXPECT_EQ(Hex(SensorBytes(sensor)), Hex(bytes));
}

// The frame holds only a type and a serial number. Every later field reads as zero, overwriting
// the values Fill set, and the device name reads as an empty but not null string.
TEST(CBSensor, FieldsMissingFromAShortFrameReadAsTheArchiveDefaults)
{
    Reader r(Frame(354000, HexBytes().be32(2).qstr(u"S")));
    CBSensor sensor;
    Fill(sensor);
    EXPECT_TRUE(sensor.Serialize(r.ar));
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(sensor.GetSensorType(), 2);
    EXPECT_EQ(sensor.GetSerialNumber(), QStringLiteral("S"));
    EXPECT_EQ(sensor.GetAveraging(), 0);
    EXPECT_EQ(sensor.GetAddress(), 0);
    EXPECT_EQ(sensor.GetPort(), 0);
    EXPECT_EQ(sensor.GetBluetoothAddress(), 0);
    EXPECT_TRUE(sensor.GetBluetoothDeviceName().isEmpty());
    EXPECT_FALSE(sensor.GetBluetoothDeviceName().isNull());
}

// Each row must make Serialize fail, leave the given message id on the archive, and put a FileIo
// entry with that id at index 0 of the translator.
TEST(CBSensor, CorruptFramesAreReadErrors)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        int messageId;
    };
    ASSERT_TRUE(UseShippedEnglish());
    // The rows are: a 3-byte string, which cannot hold whole 16-bit characters; a string length of
    // 400 in a short frame; a laser frame, which has another class id; and a default frame cut by
    // one byte, so its size word is larger than the data.
    const Case cases[] = {
        {"odd string count", Frame(354000, HexBytes().be32(1).be32(3).be16('A').u8(0)),
         MessageId::ArchiveReadFailed},
        {"string longer than the frame", Frame(354000, HexBytes().be32(1).be32(400)),
         MessageId::ArchiveReadFailed},
        {"frame of another class", LaserFrame(1, nullptr), MessageId::ArchiveWrongClassId},
        {"frame larger than the file", DefaultSensorFrame().chopped(1),
         MessageId::ArchiveBadFrameSize},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reader r(c.bytes);
        CBSensor sensor;
        EXPECT_FALSE(sensor.Serialize(r.ar));
        EXPECT_EQ(r.ar.GetError(false), c.messageId);
        EXPECT_EQ(theTranslator.GetEntry(0).GetErrorCode(), ErrorCode::FileIo);
        EXPECT_EQ(theTranslator.GetEntry(0).GetMessageId(), c.messageId);
    }
}
}
