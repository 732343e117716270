/*
 * Checks the bore support point, a shimmed point with an angle. The tests cover its defaults, its
 * byte layout against frames built by hand, how a broken inner frame fails the read, copying and
 * assignment, the signals that SetAngle sends, and the angle unit that the constructor assumes.
 * The fixture runs each of its tests under metric settings. Bytes writes a point through Serialize
 * into a fresh buffer, so written and expected frames can be compared as hex.
 */
#include "CBHSupportPoint.h"
#include "ArchiveBuffers.h"
#include "BoreTestModel.h"
#include "ClassIds.h"
#include "HexBytes.h"
#include "PlaneFixtures.h"
#include "PointFixtures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace
{
class CBHSupportPointTest : public ::testing::Test
{
protected:
    // Holds metric unit settings for the lifetime of each fixture test.
    BoreSettingsScope settings{CQVUnit::UnitMetric};
};

// A settings model that shows angles in radians.
class RadianModel : public CBoreTestModel
{
public:
    RadianModel() : CBoreTestModel(CQVUnit::UnitMetric) {}
    // Only the angle unit differs from the metric test model, so any change in a reading can come
    // only from radians.
    int GetAngleUnit() override { return CQVUnit::UnitRadian; }
};

QByteArray Bytes(CBHSupportPoint& point)
{
    // A failed write fails the test at this point, and the bytes written so far are still returned
    // for the hex comparison.
    return Written([&](CBArchive& ar) { EXPECT_TRUE(point.Serialize(ar)); });
}
} // namespace

TEST_F(CBHSupportPointTest, ANewPointStandsAtZeroDegreesWithoutShims)
{
    CBHSupportPoint point;
    EXPECT_EQ(point.GetClassId(), 800038);
    EXPECT_STREQ(point.metaObject()->superClass()->className(), "CBShimmedPoint");
    EXPECT_EQ(point.GetAngleValue(), 0.0);
    EXPECT_EQ(point.GetAngle().GetValueType(), CBBaseValue::TypeAngle);
    EXPECT_EQ(point.GetShimCount(), 0);
    // A new point writes a shim-less frame and an angle frame with empty text and value 0.
    EXPECT_EQ(Hex(Bytes(point)), Hex(SupportPointFrame(NoShims(), AngleFrame(u"", 0.0))));
}

TEST_F(CBHSupportPointTest, APointWithShimsAgainstHandBuiltBytes)
{
    const QByteArray shims = HexBytes()
                                 .raw(ShimFrame(ValueFrame(u"", 13, Bits::Half), nullptr))
                                 .raw(ShimFrame(ValueFrame(u"", 13, Bits::One), nullptr));
    // The total is 1.5, the sum of 1.0 and 0.5, with count 2; the frame lists the 0.5 shim before
    // the 1.0 shim even though 1.0 is added first.
    const QByteArray expected = SupportPointFrame(
        ShimmedPointFrame(true, ValueFrame(u"", 13, Bits::OnePointFive), 2, shims),
        AngleFrame(u"135", 135.0));

    CBHSupportPoint point;
    point.SetUseShimList(true);
    ASSERT_TRUE(point.AddShim(1.0));
    ASSERT_TRUE(point.AddShim(0.5));
    point.SetAngle(135.0, QStringLiteral("135"));
    EXPECT_EQ(Hex(Bytes(point)), Hex(expected));

    Reader reader(expected);
    CBHSupportPoint read;
    // Reading back must consume every byte, and rewriting the result must give the same frame, so
    // no field is lost on the way in.
    ASSERT_TRUE(read.Serialize(reader.ar));
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(read.GetAngleValue(), 135.0);
    EXPECT_EQ(read.GetAngle().GetText(), QStringLiteral("135"));
    EXPECT_EQ(read.GetShimCount(), 2);
    EXPECT_EQ(Hex(Bytes(read)), Hex(expected));
}

TEST_F(CBHSupportPointTest, ABrokenShimmedPointFailsTheRead)
{
    // The shimmed point's frame claims a class it is not.
    QByteArray foreign = NoShims();
    // The read must fail and also leave the archive in error, not just return false.
    foreign[7] = char(0x01);
    Reader reader(SupportPointFrame(foreign, AngleFrame(u"", 90.0)));
    CBHSupportPoint read;
    EXPECT_FALSE(read.Serialize(reader.ar));
    EXPECT_FALSE(reader.ar.IsOk());
}

TEST_F(CBHSupportPointTest, CopiesTakeAngleAndShims)
{
    CBHSupportPoint source(225.0);
    source.SetUseShimList(true);
    ASSERT_TRUE(source.AddShim(0.25));

    const CBHSupportPoint copy(&source);
    EXPECT_EQ(copy.GetAngleValue(), 225.0);
    EXPECT_EQ(copy.GetShimCount(), 1);
    // Copy construction leaves the copy unmodified, while Assign below sends signalModified.
    EXPECT_FALSE(copy.IsModified()) << "a copy is no change";

    // A null source gives a default point at 0 degrees.
    const CBHSupportPoint fromNothing(static_cast<const CBHSupportPoint*>(nullptr));
    EXPECT_EQ(fromNothing.GetAngleValue(), 0.0);

    CBHSupportPoint assigned;
    QSignalSpy changes(&assigned, &CBObject::signalModified);
    assigned.Assign(source);
    EXPECT_EQ(assigned.GetAngleValue(), 225.0);
    EXPECT_EQ(assigned.GetShimCount(), 1);
    EXPECT_GT(changes.count(), 0);
}

TEST_F(CBHSupportPointTest, SetAngleTakesADisplayValueAndSignalsOnce)
{
    const struct
    {
        const char* name;
        double value;
        const char* text;
    } cases[] = {
        {"a new angle", 180.0, "180"},
        {"the same angle again", 180.0, "180"},
        {"another text", 180.0, "180.0"},
    };
    CBHSupportPoint point;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        QSignalSpy changes(&point, &CBObject::signalModified);
        point.SetAngle(c.value, QString::fromLatin1(c.text));
        // The second case repeats value and text and the third changes only the text, yet each
        // expects exactly one signal.
        EXPECT_EQ(changes.count(), 1);
        EXPECT_EQ(point.GetAngleValue(), c.value);
        EXPECT_EQ(point.GetAngle().GetText(), QString::fromLatin1(c.text));
    }
}

// The plane hands its points angles in degrees, from a file or a copy; taken
// as display values they would turn under another angle unit.
TEST(CBHSupportPointAngleUnitTest, AnAngleGivenToTheConstructorIsInDegreesWhateverTheUnit)
{
    CBBusinessSettings* settings = CBBusinessSettings::GetInstance();
    settings->ResetModel();
    ASSERT_TRUE(settings->SetModel(new RadianModel));
    // 90 stays 90 under a radian display unit, so the constructor does not convert from display
    // units.
    const CBHSupportPoint point(90.0);
    EXPECT_EQ(point.GetAngleValue(), 90.0);
    // The model is reset both before and after, so the radian model does not reach other tests.
    settings->ResetModel();
}
