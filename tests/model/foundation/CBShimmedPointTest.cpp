/*
 * Tests CBShimmedPoint, a total shim value that works in one of two modes. In plain mode AddShim
 * and DeleteShim move the total directly and keep no shims. In list mode they keep CBShim
 * children, newest at index 0, and the total follows their sum. The tests also cover switching
 * modes and copying the list, and that the point and its parent are marked modified when a shim is
 * edited. The remaining tests cover reading and writing frames, corrupt shim counts, and modified
 * flags and errors passed between point and shims.
 */
#include "CBShimmedPoint.h"
#include "ArchiveBuffers.h"
#include "CBTranslator.h"
#include "ErrorCodes.h"
#include "MessageIds.h"
#include "PointFixtures.h"
#include "TestObjects.h"
#include "Undefined.h"
#include "UnitSettings.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace
{
const QString noText(QLatin1String(""));

// Lists thicknesses by index, so in list mode the newest shim comes first.
std::vector<double> Thicknesses(const CBShimmedPoint& point)
{
    std::vector<double> list;
    for (int i = 0; i < point.GetShimCount(); ++i)
        list.push_back(point.GetShimThickness(i));
    return list;
}

double SumOfShims(const CBShimmedPoint& point)
{
    double sum = 0.0;
    for (const double t : Thicknesses(point))
        sum += t;
    return sum;
}

QByteArray PointBytes(CBShimmedPoint& point)
{
    return Written([&](CBArchive& ar) { EXPECT_TRUE(point.Serialize(ar)); });
}

// Three shims as a file holds them, newest first, and a total that is not
// their sum.
QByteArray ThreeShims()
{
    // Three shims of 0.3, 0.2 and 0.1 with a stored total of 1, so a reader that added them up
    // would get 0.6 instead. The shims also mix a text, a comment and a null comment.
    const QByteArray shims = ShimFrame(ValueFrame(u"", 13, Bits::PointThree), u"c") +
                             ShimFrame(ValueFrame(u"", 13, Bits::PointTwo), nullptr) +
                             ShimFrame(ValueFrame(u"0.1", 13, Bits::PointOne), u"a");
    return ShimmedPointFrame(true, ValueFrame(u"1", 13, Bits::One), 3, shims);
}

class CBShimmedPointTest : public UnitSettingsTest
{
protected:
    // A point in list mode with shims of the given thicknesses, added in order.
    static void AddAll(CBShimmedPoint& point, std::initializer_list<double> thicknesses)
    {
        // ASSERT_TRUE inside a helper only returns from the helper, so the calling test keeps
        // running after a failure here.
        for (const double t : thicknesses)
            ASSERT_TRUE(point.AddShim(t));
    }
};

TEST_F(CBShimmedPointTest, Defaults)
{
    CBShimmedPoint point;
    EXPECT_EQ(point.GetClassId(), 318000);
    EXPECT_FALSE(point.UsesShimList());
    EXPECT_EQ(point.GetShimCount(), 0);
    EXPECT_EQ(point.GetShimValue().GetValue(), 0.0);
    EXPECT_EQ(point.GetShimValue().GetDecimals(), 3);
    // Index 0 of an empty point gives UNDEFINED_DOUBLE as the thickness and a null shim, as does
    // -1.
    EXPECT_EQ(point.GetShimThickness(0), UNDEFINED_DOUBLE);
    EXPECT_EQ(point.GetShim(0), nullptr);
    EXPECT_EQ(point.GetShim(-1), nullptr);
    EXPECT_FALSE(point.IsModified());
    QString message;
    // Unlike a shim's thickness, the total accepts negative values down to -1000000.
    EXPECT_TRUE(point.GetShimValue().Validate(&message, -1000000.0));
    EXPECT_FALSE(point.GetShimValue().Validate(&message, 1000000.5));

    const QByteArray bytes = PointBytes(point);
    // A default point writes 43 bytes: the mode flag is false, the total is 0, and the count is 0
    // with no shims.
    EXPECT_EQ(bytes.size(), 43);
    EXPECT_EQ(Hex(bytes), Hex(ShimmedPointFrame(false, ValueFrame(u"", 13, Bits::Zero), 0, {})));
}

TEST_F(CBShimmedPointTest, TheTotalStartsInTheDisplayUnit)
{
    // The total's unit is taken from the display unit when the point is built, so under unit
    // system 3 its frame has another unit field.
    UseUnits(3);
    CBShimmedPoint point;
    EXPECT_EQ(Hex(PointBytes(point)),
              Hex(ShimmedPointFrame(false, ValueFrame(u"", 16, Bits::Zero), 0, {})));
}

// From a total of 1.5, AddShim(0.1) gives 1.6 and DeleteShim(0.1) gives 1.5 again, with two
// signals. Zero shims emit nothing, and the text stays "1.5".
TEST_F(CBShimmedPointTest, PlainModeMovesTheTotal)
{
    CBShimmedPoint point;
    point.SetShimThickness(1.5, QStringLiteral("1.5"));
    QSignalSpy modified(&point, &CBObject::signalModified);
    EXPECT_TRUE(point.AddShim(0.1));
    EXPECT_DOUBLE_EQ(point.GetShimValue().GetValue(), 1.6);
    EXPECT_EQ(point.GetShimCount(), 0) << "no shims in plain mode";
    EXPECT_TRUE(point.DeleteShim(0.1));
    EXPECT_DOUBLE_EQ(point.GetShimValue().GetValue(), 1.5);
    EXPECT_EQ(modified.count(), 2);
    EXPECT_TRUE(point.AddShim(0.0));
    EXPECT_TRUE(point.DeleteShim(0.0));
    EXPECT_EQ(modified.count(), 2) << "a zero shim changes nothing";
    EXPECT_EQ(point.GetShimValue().GetText(), QStringLiteral("1.5"));
}

// Adding 0.1, 0.2 and 0.3 gives the list 0.3, 0.2, 0.1 with a total of 0.6. Deleting 0.25, which
// no shim has, returns false with no signal. Deleting 0.2 leaves 0.3 and 0.1 and a total of 0.4.
TEST_F(CBShimmedPointTest, ListModeKeepsTheNewestFirst)
{
    CBShimmedPoint point;
    point.SetUseShimList(true);
    QSignalSpy modified(&point, &CBObject::signalModified);
    AddAll(point, {0.1, 0.2, 0.3});
    EXPECT_EQ(modified.count(), 3);
    EXPECT_EQ(Thicknesses(point), (std::vector<double>{0.3, 0.2, 0.1}));
    EXPECT_DOUBLE_EQ(point.GetShimValue().GetValue(), 0.6);
    EXPECT_EQ(point.GetShim(1)->GetThickness(), 0.2);
    EXPECT_EQ(point.GetShim(3), nullptr);

    EXPECT_FALSE(point.DeleteShim(0.25));
    EXPECT_EQ(point.GetShimCount(), 3);
    EXPECT_EQ(modified.count(), 3);
    EXPECT_TRUE(point.DeleteShim(0.2));
    EXPECT_EQ(Thicknesses(point), (std::vector<double>{0.3, 0.1}));
    EXPECT_DOUBLE_EQ(point.GetShimValue().GetValue(), 0.4);
    EXPECT_EQ(modified.count(), 4);
}

// The list is 0.5, 0.1, 0.5 from index 0. Deleting 0.5 removes index 0 and leaves 0.1, 0.5.
TEST_F(CBShimmedPointTest, DeleteShimRemovesOnlyTheFirstOfEqualShims)
{
    CBShimmedPoint point;
    point.SetUseShimList(true);
    AddAll(point, {0.5, 0.1, 0.5});
    EXPECT_TRUE(point.DeleteShim(0.5));
    EXPECT_EQ(Thicknesses(point), (std::vector<double>{0.1, 0.5}));
}

// In each unit system, 0.1 + 0.25 + 1.3 + 0.05 less 0.25 must give a total of 1.45, equal to the
// sum of the list, in the display unit.
TEST_F(CBShimmedPointTest, TheTotalIsTheSumOfTheShimsInEveryUnitSystem)
{
    for (const int system : {1, 2, 3})
    {
        SCOPED_TRACE(system);
        UseUnits(system);
        CBShimmedPoint point;
        point.SetUseShimList(true);
        AddAll(point, {0.1, 0.25, 1.3, 0.05});
        ASSERT_TRUE(point.DeleteShim(0.25));
        EXPECT_NEAR(point.GetShimValue().GetValue(), SumOfShims(point), 1e-12);
        EXPECT_NEAR(point.GetShimValue().GetValue(), 1.45, 1e-12);
        EXPECT_EQ(point.GetShimValue().GetUnit(), point.GetShimValue().GetDisplayUnit());

        // In plain mode the total also takes the shim thickness unchanged.
        CBShimmedPoint plain;
        plain.AddShim(0.5);
        EXPECT_EQ(plain.GetShimValue().GetValue(), 0.5) << "thicknesses are mm";
    }
}

// An undefined total stays undefined after AddShim, and adding an undefined shim makes a defined
// total undefined.
TEST_F(CBShimmedPointTest, AnUndefinedTotalStaysUndefined)
{
    CBShimmedPoint point;
    point.SetShimThickness(UNDEFINED_DOUBLE, noText);
    point.AddShim(0.5);
    EXPECT_FALSE(point.GetShimValue().IsDefined());
    CBShimmedPoint other;
    other.AddShim(UNDEFINED_DOUBLE);
    EXPECT_FALSE(other.GetShimValue().IsDefined());
}

// Setting the mode it already has does not signal. Turning the list on sets the total to 0.
// Turning it off drops the shims and keeps their total, here 0.1 + 0.2 = 0.3.
TEST_F(CBShimmedPointTest, SwitchingTheMode)
{
    CBShimmedPoint point;
    point.SetShimThickness(2.0, noText);
    QSignalSpy modified(&point, &CBObject::signalModified);
    point.SetUseShimList(false);
    EXPECT_EQ(modified.count(), 0) << "unchanged";

    point.SetUseShimList(true);
    EXPECT_TRUE(point.UsesShimList());
    EXPECT_EQ(point.GetShimValue().GetValue(), 0.0);
    AddAll(point, {0.1, 0.2});
    const int before = modified.count();
    point.SetUseShimList(false);
    EXPECT_FALSE(point.UsesShimList());
    EXPECT_EQ(point.GetShimCount(), 0);
    EXPECT_DOUBLE_EQ(point.GetShimValue().GetValue(), 0.3);
    EXPECT_GT(modified.count(), before);

    // Even on a fresh point with a zero total, switching to list mode emits one signal.
    CBShimmedPoint zero;
    QSignalSpy zeroModified(&zero, &CBObject::signalModified);
    zero.SetUseShimList(true);
    EXPECT_EQ(zeroModified.count(), 1) << "the mode is stored in the file: a change";
}

// Setting the value and text the point already has changes nothing and keeps the shim. A new value
// clears the list and stores the value with its text.
TEST_F(CBShimmedPointTest, SetShimThickness)
{
    CBShimmedPoint point;
    point.SetUseShimList(true);
    AddAll(point, {0.5});
    QSignalSpy modified(&point, &CBObject::signalModified);
    point.SetShimThickness(0.5, noText);
    EXPECT_EQ(modified.count(), 0);
    EXPECT_EQ(point.GetShimCount(), 1) << "the same value and text change nothing";

    point.SetShimThickness(0.7, QStringLiteral("0.7"));
    EXPECT_EQ(modified.count(), 1);
    EXPECT_EQ(point.GetShimCount(), 0);
    EXPECT_EQ(point.GetShimValue().GetValue(), 0.7);
    EXPECT_EQ(point.GetShimValue().GetText(), QStringLiteral("0.7"));
}

// ClearShims empties the list with one signal and keeps the 0.7 total from the shims it removed.
TEST_F(CBShimmedPointTest, ClearShimsSignals)
{
    CBShimmedPoint point;
    point.SetUseShimList(true);
    AddAll(point, {0.5, 0.2});
    QSignalSpy modified(&point, &CBObject::signalModified);
    point.ClearShims();
    EXPECT_EQ(point.GetShimCount(), 0);
    EXPECT_EQ(modified.count(), 1);
    EXPECT_DOUBLE_EQ(point.GetShimValue().GetValue(), 0.7) << "the total stays";
}

// Both flags are cleared before the edit, so the set flags can only come from the shim's change
// passing through the point to its parent.
TEST_F(CBShimmedPointTest, EditingAShimMarksThePointAndItsParent)
{
    TestNode document;
    CBShimmedPoint point(&document);
    point.SetUseShimList(true);
    AddAll(point, {0.5});
    document.ClearModified(true);
    point.ClearModified(true);
    point.GetShim(0)->SetThickness(0.6, noText);
    EXPECT_TRUE(point.IsModified());
    EXPECT_TRUE(document.IsModified());
}

// The list is copied as new shims owned by the target, in the same order. The target's total of
// 0.9 is kept, and editing a copied shim leaves the source's shim at 0.1.
TEST_F(CBShimmedPointTest, CopyListOfShims)
{
    CBShimmedPoint source;
    source.SetUseShimList(true);
    AddAll(source, {0.1, 0.2});
    CBShimmedPoint target;
    target.SetUseShimList(true);
    AddAll(target, {0.9});
    QSignalSpy modified(&target, &CBObject::signalModified);
    EXPECT_TRUE(target.CopyListOfShims(&source));
    EXPECT_EQ(Thicknesses(target), (std::vector<double>{0.2, 0.1}));
    EXPECT_GE(modified.count(), 1);
    EXPECT_EQ(target.GetShim(0)->parent(), &target);
    EXPECT_NE(target.GetShim(0), source.GetShim(0));
    EXPECT_EQ(target.GetShimValue().GetValue(), 0.9) << "only the list is copied";

    target.ClearModified(true);
    target.GetShim(1)->SetThickness(0.3, noText);
    EXPECT_TRUE(target.IsModified());
    EXPECT_EQ(source.GetShimThickness(1), 0.1);

    // Copying a point's list into itself leaves its two shims in place.
    EXPECT_TRUE(target.CopyListOfShims(&target));
    EXPECT_EQ(target.GetShimCount(), 2) << "copying from itself keeps the list";
}

TEST_F(CBShimmedPointTest, AssignmentAndCopyConstruction)
{
    CBShimmedPoint source;
    source.SetUseShimList(true);
    AddAll(source, {0.1, 0.2});
    const QByteArray sourceBytes = PointBytes(source);

    CBShimmedPoint assigned;
    // Assignment from a pointer copies the mode, the total and the shims, so the bytes match, and
    // it sets the modified flag. Assigning a null pointer keeps the two shims.
    assigned = &source;
    EXPECT_EQ(Hex(PointBytes(assigned)), Hex(sourceBytes));
    EXPECT_TRUE(assigned.IsModified());
    assigned = static_cast<const CBShimmedPoint*>(nullptr);
    EXPECT_EQ(assigned.GetShimCount(), 2);

    TestNode document;
    // The copy takes a parent. Building it leaves both unmodified, but its shims are connected, so
    // editing one reaches the parent.
    CBShimmedPoint copy(&source, &document);
    EXPECT_EQ(Hex(PointBytes(copy)), Hex(sourceBytes));
    EXPECT_FALSE(copy.IsModified()) << "a copy is not a change";
    EXPECT_FALSE(document.IsModified());
    copy.GetShim(0)->SetThickness(1.0, noText);
    EXPECT_TRUE(document.IsModified()) << "the copied shims are connected";

    // A null source gives the same bytes as a new point.
    CBShimmedPoint fromNull(static_cast<const CBShimmedPoint*>(nullptr));
    CBShimmedPoint fresh;
    EXPECT_EQ(Hex(PointBytes(fromNull)), Hex(PointBytes(fresh)));
}

TEST_F(CBShimmedPointTest, WrittenBytesWithShims)
{
    CBShimmedPoint point;
    point.SetUseShimList(true);
    AddAll(point, {0.1, 0.2});
    const QByteArray shims = ShimFrame(ValueFrame(u"", 13, Bits::PointTwo), nullptr) +
                             ShimFrame(ValueFrame(u"", 13, Bits::PointOne), nullptr);
    EXPECT_EQ(Hex(PointBytes(point)),
              Hex(ShimmedPointFrame(true, ValueFrame(u"", 13, 0x3FD3333333333334ull), 2, shims)))
        << "0.1 + 0.2 in doubles";
}

// Reading keeps the stored total of 1 rather than the 0.6 sum, keeps each text and comment, and
// writes back the same bytes.
TEST_F(CBShimmedPointTest, ReadsHandBuiltBytes)
{
    const QByteArray bytes = ThreeShims();
    Reader r(bytes);
    CBShimmedPoint point;
    EXPECT_TRUE(point.Serialize(r.ar));
    EXPECT_TRUE(r.AtEnd());
    EXPECT_TRUE(point.UsesShimList());
    EXPECT_EQ(Thicknesses(point), (std::vector<double>{0.3, 0.2, 0.1}));
    EXPECT_EQ(point.GetShimValue().GetValue(), 1.0) << "the stored total, not the sum";
    EXPECT_EQ(point.GetShimValue().GetText(), QStringLiteral("1"));
    EXPECT_EQ(point.GetShim(2)->GetThicknessValue().GetText(), QStringLiteral("0.1"));
    EXPECT_EQ(Hex(PointBytes(point)), Hex(bytes));
}

// A list written under unit system 2 reads back with the same mode, total and thicknesses.
TEST_F(CBShimmedPointTest, WrittenAndReadBack)
{
    UseUnits(2);
    CBShimmedPoint written;
    written.SetUseShimList(true);
    AddAll(written, {0.1, 0.2, 0.3});
    Reader r(PointBytes(written));
    CBShimmedPoint read;
    ASSERT_TRUE(read.Serialize(r.ar));
    EXPECT_TRUE(read.UsesShimList());
    EXPECT_EQ(read.GetShimValue().GetValue(), written.GetShimValue().GetValue());
    EXPECT_EQ(Thicknesses(read), Thicknesses(written));
}

// Shims created while reading are connected like added ones, so an edit marks the point and its
// parent.
TEST_F(CBShimmedPointTest, LoadedShimsAreConnectedToTheirPoint)
{
    TestNode document;
    CBShimmedPoint point(&document);
    Reader r(ThreeShims());
    ASSERT_TRUE(point.Serialize(r.ar));
    document.ClearModified(true);
    point.ClearModified(true);
    point.GetShim(1)->SetThickness(0.25, noText);
    EXPECT_TRUE(point.IsModified());
    EXPECT_TRUE(document.IsModified());
}

// Reading a plain frame drops the two shims that were there and takes the frame's mode and total
// of 2.
TEST_F(CBShimmedPointTest, ReadingReplacesTheShims)
{
    CBShimmedPoint point;
    point.SetUseShimList(true);
    AddAll(point, {0.7, 0.8});
    Reader r(ShimmedPointFrame(false, ValueFrame(u"", 13, Bits::Two), 0, {}));
    EXPECT_TRUE(point.Serialize(r.ar));
    EXPECT_EQ(point.GetShimCount(), 0);
    EXPECT_FALSE(point.UsesShimList());
    EXPECT_EQ(point.GetShimValue().GetValue(), 2.0);
}

// Each count is impossible for the bytes that follow it: negative, larger than the frame can hold,
// or more heads than are stored. Each must fail in SerializeShimArray with a FileIo entry that
// names that method.
TEST_F(CBShimmedPointTest, CorruptCountsAreReadErrors)
{
    const QByteArray one = ShimFrame(ValueFrame(u"", 13, Bits::Half), nullptr);
    const struct
    {
        const char* name;
        qint32 count;
        QByteArray shims;
    } cases[] = {
        {"negative", -1, one},
        {"more shims than the frame holds", 2, one},
        {"largest count", INT_MAX, one},
        {"2^31 read as negative", INT_MIN, {}},
        {"three counted, one stored: the frame holds three heads", 3, one},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reader r(ShimmedPointFrame(true, ValueFrame(u"", 13, Bits::Half), c.count, c.shims));
        CBShimmedPoint point;
        EXPECT_FALSE(point.Serialize(r.ar));
        EXPECT_EQ(r.ar.GetError(false), MessageId::ArchiveReadFailed);
        const CQVError& entry = theTranslator.GetEntry(0);
        EXPECT_EQ(entry.GetErrorCode(), ErrorCode::FileIo);
        EXPECT_EQ(entry.GetWhere(), QStringLiteral("CBShimmedPoint::SerializeShimArray()"));
        // At most the one shim in the frame may remain after the failed read.
        EXPECT_LE(point.GetShimCount(), 1);
    }
}

TEST_F(CBShimmedPointTest, AFrameOfAnotherClassIsAReadError)
{
    // A frame whose class id is not the point's fails before any field is read.
    Reader r(Frame(319000, HexBytes().u8(0)));
    CBShimmedPoint point;
    EXPECT_FALSE(point.Serialize(r.ar));
    EXPECT_EQ(r.ar.GetError(false), MessageId::ArchiveWrongClassId);
}

// With the archive already in error, reading and SerializeShimArray return false, the one shim
// stays, and the buffer is not read. Writing to an archive in error produces no bytes.
TEST_F(CBShimmedPointTest, NothingHappensOnAnArchiveInError)
{
    CBShimmedPoint point;
    point.SetUseShimList(true);
    AddAll(point, {0.5});
    Reader r(ThreeShims());
    r.ar.SetError(MessageId::ArchiveReadFailed);
    EXPECT_FALSE(point.Serialize(r.ar));
    EXPECT_FALSE(point.SerializeShimArray(r.ar));
    EXPECT_EQ(point.GetShimCount(), 1);
    EXPECT_EQ(r.buffer.pos(), 0);
    const QByteArray written = Written(
        [&](CBArchive& ar)
        {
            ar.SetError(MessageId::ArchiveWriteFailed);
            EXPECT_FALSE(point.Serialize(ar));
        },
        false);
    EXPECT_TRUE(written.isEmpty());
}

// ClearModified(true) also clears the shims, and ClearModified(false) leaves them as they are.
// SetModified with true reaches the shims, while false leaves an unmodified shim unmodified.
TEST_F(CBShimmedPointTest, ModifiedFlagsAndErrorsReachTheShims)
{
    CBShimmedPoint point;
    point.SetUseShimList(true);
    AddAll(point, {0.1, 0.2});
    point.ClearModified(true);
    EXPECT_FALSE(point.GetShim(0)->IsModified());
    point.SetModified(CBObject::ModifiedSelf, false);
    EXPECT_FALSE(point.GetShim(1)->IsModified());
    point.SetModified(CBObject::ModifiedSelf, true);
    EXPECT_TRUE(point.GetShim(1)->IsModified());
    point.ClearModified(false);
    EXPECT_TRUE(point.GetShim(1)->IsModified());
    point.ClearModified(true);
    EXPECT_FALSE(point.GetShim(1)->IsModified());

    // A shim's error shows through the point. ClearError(false) keeps it, and ClearError(true)
    // clears it.
    point.GetShim(1)->RaiseError(ErrorCode::Domain, 317005, QStringLiteral("test"), QString());
    EXPECT_EQ(point.GetLastError(false), 317005);
    point.ClearError(false);
    EXPECT_EQ(point.GetLastError(false), 317005);
    point.ClearError(true);
    EXPECT_EQ(point.GetLastError(false), 0);

    point.GetShim(0)->RaiseError(ErrorCode::Domain, 317006, QStringLiteral("test"), QString());
    // Each GetLastError(true) returns one error and removes it: first the point's own, then its
    // shim's, then 0.
    point.RaiseError(ErrorCode::Domain, 318009, QStringLiteral("test"), QString());
    EXPECT_EQ(point.GetLastError(true), 318009) << "the own error first";
    EXPECT_EQ(point.GetLastError(true), 317006);
    EXPECT_EQ(point.GetLastError(false), 0);
}

// Deleting a shim from the list sets the point's modified flag again after it was cleared.
TEST_F(CBShimmedPointTest, DeletingAShimMarksThePoint)
{
    CBShimmedPoint point;
    point.SetUseShimList(true);
    AddAll(point, {0.1});
    point.ClearModified(true);
    ASSERT_TRUE(point.DeleteShim(0.1));
    EXPECT_TRUE(point.IsModified());
}
}
