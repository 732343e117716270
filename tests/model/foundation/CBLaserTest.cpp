/*
 * Tests the laser object: its type and serial number, the range that follows from the type, and
 * its translated type texts. It also checks which change signals setters, Reset, assignment,
 * copying and reading emit. LaserSpies counts the type, serial number and modified signals so each
 * test can check exactly which ones fired. The frame is a 12-byte header, a type word, and a
 * QString in QDataStream form, where a null string is the length word 0xFFFFFFFF. Reading from an
 * archive sets fields without signalling, and fields missing from the frame read as defaults.
 */
#include "ArchiveBuffers.h"
#include "CBLaser.h"
#include "CITranslator.h"
#include "SensorFixtures.h"
#include "TestSupport.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <climits>

namespace
{
// The spies attach on construction, so they count only the signals emitted after a LaserSpies is
// made.
struct LaserSpies
{
    explicit LaserSpies(CBLaser& laser)
        : type(&laser, &CBLaser::signalLaserTypeChanged),
          serial(&laser, &CBLaser::signalLaserSerialNumberChanged),
          modified(&laser, &CBObject::signalModified)
    {
    }
    QSignalSpy type;
    QSignalSpy serial;
    QSignalSpy modified;
};

QByteArray LaserBytes(CBLaser& laser)
{
    return Written([&](CBArchive& ar) { EXPECT_TRUE(laser.Serialize(ar)); });
}

class CBLaserTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(UseShippedEnglish()); }
};

TEST_F(CBLaserTest, ANewLaser)
{
    CBLaser laser;
    EXPECT_EQ(laser.GetClassId(), 353000);
    EXPECT_EQ(laser.GetLaserType(), 0);
    EXPECT_TRUE(laser.GetSerialNumber().isNull());
    EXPECT_EQ(laser.GetRange(), 10000.0);
    // Size 20 = 12 header bytes + 4 for type 0 + 4 for the length marker of the null serial
    // number.
    EXPECT_EQ(Hex(LaserBytes(laser)),
              Hex(HexBytes().be32(20).be32(353000).be32(1).be32(0).be32(0xFFFFFFFF)));
}

TEST_F(CBLaserTest, SettersSignalOnlyARealChange)
{
    CBLaser laser;
    LaserSpies spies(laser);
    laser.SetLaserType(2);
    laser.SetLaserType(2);
    ASSERT_EQ(spies.type.count(), 1);
    EXPECT_EQ(spies.type.at(0).at(0).toInt(), 2);
    // One modified signal for the one real change; repeating the same value emits nothing.
    EXPECT_EQ(spies.modified.count(), 1);

    laser.SetSerialNumber(QString(QLatin1String("")));
    laser.SetSerialNumber(QString(QLatin1String("")));
    laser.SetSerialNumber(QStringLiteral("L-7"));
    laser.SetSerialNumber(QStringLiteral("L-7"));
    ASSERT_EQ(spies.serial.count(), 2) << "null to empty is a change; the same text is not";
    EXPECT_EQ(spies.serial.at(1).at(0).toString(), QStringLiteral("L-7"));
    // Three modified signals: one for the type change and one for each of the two serial number
    // changes.
    EXPECT_EQ(spies.modified.count(), 3);
    EXPECT_EQ(spies.type.count(), 1);
}

TEST_F(CBLaserTest, TheRangeDependsOnTheType)
{
    for (const int type : {0, 1, 2, 3, 5, 6, 99, -1})
    {
        SCOPED_TRACE(type);
        CBLaser laser;
        laser.SetLaserType(type);
        // Only type 2 gets the longer range; every other value, unknown ones included, gets 10000.
        EXPECT_EQ(laser.GetRange(), type == 2 ? 40000.0 : 10000.0);
    }
}

TEST_F(CBLaserTest, TypeTexts)
{
    struct Case
    {
        int type;
        int textId;
    };
    // Types 0 to 6 each have their own text id, and every value outside that range, negative and
    // extreme ones included, falls back to 20800.
    const Case cases[] = {{0, 20797}, {1, 20798},  {2, 20795},      {3, 20796},      {4, 20799},
                          {5, 20865}, {6, 2374},   {7, 20800},      {-1, 20800},     {INT_MAX, 20800},
                          {INT_MIN, 20800}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        EXPECT_TRUE(HasTranslation(c.textId));
        EXPECT_EQ(CBLaser::GetLaserTypeText(c.type), GetTranslatedString(c.textId));
        CBLaser laser;
        laser.SetLaserType(c.type);
        EXPECT_EQ(laser.GetLaserTypeText(), GetTranslatedString(c.textId));
    }
    EXPECT_EQ(CBLaser::GetLaserTypeText(2), QStringLiteral("Laser type 2 (long range)"));
}

TEST_F(CBLaserTest, TheOfferedTypes)
{
    // The offered types come in this order, and the texts below follow the same order.
    EXPECT_EQ(CBLaser::GetLaserTypes(), (QList<int>{2, 0, 1, 5}));
    EXPECT_EQ(CBLaser::GetLaserTypes(), (QList<int>{2, 0, 1, 5})) << "kept, not built twice";
    EXPECT_EQ(CBLaser::GetLaserTypeTexts(),
              (QStringList{GetTranslatedString(20795), GetTranslatedString(20797),
                           GetTranslatedString(20798), GetTranslatedString(20865)}));
}

TEST_F(CBLaserTest, ResetSignalsTheTypeButDropsTheSerialNumberSilently)
{
    CBLaser laser;
    laser.SetLaserType(5);
    laser.SetSerialNumber(QStringLiteral("L-1"));
    LaserSpies spies(laser);
    laser.Reset();
    EXPECT_EQ(laser.GetLaserType(), 0);
    EXPECT_TRUE(laser.GetSerialNumber().isNull());
    // Going from type 5 to 0 emits one type signal and one modified signal; clearing the serial
    // number emits neither.
    EXPECT_EQ(spies.type.count(), 1);
    EXPECT_EQ(spies.serial.count(), 0);
    EXPECT_EQ(spies.modified.count(), 1);

    laser.SetSerialNumber(QStringLiteral("L-2"));
    LaserSpies quiet(laser);
    laser.Reset();
    EXPECT_TRUE(laser.GetSerialNumber().isNull());
    // With the type already 0, Reset emits nothing at all, yet it still drops the serial number.
    EXPECT_EQ(quiet.type.count() + quiet.serial.count() + quiet.modified.count(), 0);
}

TEST_F(CBLaserTest, AssignmentTakesTheTypeSilentlyAndAlwaysSignalsAChange)
{
    CBLaser source;
    source.SetLaserType(2);
    source.SetSerialNumber(QStringLiteral("L-9"));
    CBLaser target;
    LaserSpies spies(target);
    target = source;
    EXPECT_EQ(target.GetLaserType(), 2);
    EXPECT_EQ(target.GetSerialNumber(), QStringLiteral("L-9"));
    EXPECT_EQ(spies.type.count(), 0);
    EXPECT_EQ(spies.serial.count(), 1);
    // Two modified signals: one comes with the serial number change, as the setters emit, and one
    // comes from the assignment itself. The type is copied without a signal.
    EXPECT_EQ(spies.modified.count(), 2);

    target = source;
    EXPECT_EQ(spies.serial.count(), 1);
    EXPECT_EQ(spies.modified.count(), 3) << "even an assignment that changes nothing";
}

TEST_F(CBLaserTest, TheCopyConstructorTakesBothFieldsWithoutSignals)
{
    CBLaser source;
    source.SetLaserType(4);
    source.SetSerialNumber(QStringLiteral("L-3"));
    CBLaser parent;
    QSignalSpy parentChanges(&parent, &CBObject::signalChildModified);
    // The copy takes the source's fields and the given parent, yet it is not marked modified and
    // does not notify that parent.
    CBLaser copy(&source, &parent, "copy");
    EXPECT_EQ(copy.GetLaserType(), 4);
    EXPECT_EQ(copy.GetSerialNumber(), QStringLiteral("L-3"));
    EXPECT_EQ(copy.parent(), &parent);
    EXPECT_FALSE(copy.IsModified());
    EXPECT_EQ(parentChanges.count(), 0);

    // A null source gives the defaults of a new laser.
    CBLaser fromNothing(nullptr, nullptr, nullptr);
    EXPECT_EQ(fromNothing.GetLaserType(), 0);
    EXPECT_TRUE(fromNothing.GetSerialNumber().isNull());
}

TEST_F(CBLaserTest, ReadsHandBuiltBytesWithoutSignals)
{
    const QByteArray bytes = LaserFrame(6, u"L-42");
    // 28 bytes = 12 header bytes + 4 for the type + a 4-byte length word + 8 bytes for the four
    // UTF-16 characters of "L-42", each written big-endian.
    EXPECT_EQ(Hex(bytes), Hex(HexBytes()
                                  .be32(12 + 4 + 4 + 8).be32(353000).be32(1)
                                  .be32(6)
                                  .be32(8).be16('L').be16('-').be16('4').be16('2')));
    Reader r(bytes);
    CBLaser laser;
    LaserSpies spies(laser);
    EXPECT_TRUE(laser.Serialize(r.ar));
    EXPECT_TRUE(r.AtEnd());
    // Reading sets both fields directly, so no signal fires.
    EXPECT_EQ(spies.type.count() + spies.serial.count() + spies.modified.count(), 0);
    EXPECT_EQ(laser.GetLaserType(), 6);
    EXPECT_EQ(laser.GetSerialNumber(), QStringLiteral("L-42"));
    EXPECT_EQ(Hex(LaserBytes(laser)), Hex(bytes));
}

TEST_F(CBLaserTest, AnEmptyFrameReadsTheArchiveDefaults)
{
    Reader r(Frame(353000, {}));
    CBLaser laser;
    laser.SetLaserType(2);
    // The empty frame overwrites the earlier type 2 with 0 and reads the serial number as an empty
    // string, not a null one.
    EXPECT_TRUE(laser.Serialize(r.ar));
    EXPECT_EQ(laser.GetLaserType(), 0);
    EXPECT_TRUE(laser.GetSerialNumber().isEmpty());
    EXPECT_FALSE(laser.GetSerialNumber().isNull());
}
}
