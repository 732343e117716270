/*
 * Tests CBOExtend, a list of at most twelve offset tubes plus a base offset. Helpers fill an
 * extend through AddOffsetTube and SetBaseOffsetValue, then read the tube lengths back. The tests
 * compare its archive bytes with frames built by the fixture helpers, load those frames through
 * Serialize, and count signalModified emissions with a QSignalSpy. The offset table checks how
 * GetOffset adds the tubes and the base into Y. The capacity tests expect a thirteenth tube,
 * whether added or loaded, to be refused with a logged text.
 */
#include "CBOExtend.h"
#include "ArchiveBuffers.h"
#include "FlatnessTextsTest.h"
#include "MessageIds.h"
#include "ParameterFixtures.h"
#include "Undefined.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

namespace
{
// U is short for the undefined marker, so the offset table stays readable.
constexpr double U = UNDEFINED_DOUBLE;

// Sets only the number; the value type stays at whatever a fresh CBValue holds.
void SetLength(CBValue& value, double mm)
{
    value.SetValue(mm);
}

// An extend with the given tubes (mm) and base offset.
void Fill(CBOExtend& extend, const std::vector<double>& tubes, double base)
{
    for (const double mm : tubes)
    {
        CBValue tube;
        SetLength(tube, mm);
        // Each add is expected to succeed, so callers may pass at most twelve tubes; the refusal
        // test fills exactly twelve.
        EXPECT_TRUE(extend.AddOffsetTube(tube));
    }
    extend.SetBaseOffsetValue(base);
}

// Collects lengths in index order, so comparisons check order as well as values. Indices stay
// below GetTubeCount because GetTube returns nullptr out of range, as the default test shows for
// index 0.
std::vector<double> Tubes(const CBOExtend& extend)
{
    std::vector<double> tubes;
    for (int i = 0; i < extend.GetTubeCount(); ++i)
        tubes.push_back(extend.GetTube(i)->GetValue());
    return tubes;
}

// Builds count length frames of 10, 20, 30 … mm; with count 12 the last is 120, which
// TwelveStoredTubesLoad reads at index 11.
std::vector<QByteArray> TubeFrames(int count)
{
    std::vector<QByteArray> tubes;
    for (int i = 1; i <= count; ++i)
        tubes.push_back(LengthFrame(10.0 * i));
    return tubes;
}

// One row: the tubes and base given to Fill, and the Y that GetOffset must return.
struct SOffsetCase
{
    const char* name;
    std::vector<double> tubes;
    double base;
    double offset;
};

// With no undefined input the tubes and base are summed, e.g. 100 + 200 + 0.5 = 300.5. One
// undefined tube or base makes the whole sum undefined, even next to defined lengths.
const SOffsetCase offsetCases[] = {
    {"nothing", {}, 0.0, 0.0},
    {"base only", {}, 0.5, 0.5},
    {"tubes and base", {100, 200}, 0.5, 300.5},
    {"undefined base", {100}, U, U},
    {"undefined tube", {100, U, 200}, 0.5, U},
};

using CBOExtendTextsTest = FlatnessTextsTest;
} // namespace

TEST(CBOExtendTest, DefaultAndItsFrame)
{
    CBOExtend extend;
    EXPECT_EQ(extend.GetClassId(), 904000);
    EXPECT_EQ(extend.GetTubeCount(), 0);
    EXPECT_EQ(extend.GetTube(0), nullptr);
    EXPECT_EQ(extend.GetBaseOffset().GetValue(), 0.0);
    const QByteArray bytes = Bytes(extend);
    // The empty write is pinned at 42 bytes, so any added field shows up as a size change.
    EXPECT_EQ(bytes.size(), 42);
    EXPECT_EQ(Hex(bytes), Hex(ExtendFrame({})));
}

TEST(CBOExtendTest, TotalOffsetIsUndefinedWithAnyUndefinedLength)
{
    for (const SOffsetCase& c : offsetCases)
    {
        SCOPED_TRACE(c.name);
        CBOExtend extend;
        Fill(extend, c.tubes, c.base);
        const CBOResultXy offset = extend.GetOffset();
        // X is 0 in every row; only Y carries the offset.
        EXPECT_EQ(offset.GetX(), 0.0);
        EXPECT_EQ(offset.GetY(), c.offset);
    }
}

TEST(CBOExtendTest, WritesAndReadsTubesAndBaseOffset)
{
    CBOExtend extend;
    Fill(extend, {100, 200}, 0.5);
    const QByteArray expected = ExtendFrame({LengthFrame(100), LengthFrame(200)}, LengthFrame(0.5));
    EXPECT_EQ(Hex(Bytes(extend)), Hex(expected));

    Reader reader(expected);
    CBOExtend read;
    // The target already holds a tube of 7 and a base of 3, so the load must replace its content
    // rather than append to it, and must do so without signalModified.
    Fill(read, {7}, 3);
    QSignalSpy spy(&read, &CBObject::signalModified);
    EXPECT_TRUE(read.Serialize(reader.ar));
    // AtEnd shows that the read consumed exactly the frame and no more.
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(Tubes(read), (std::vector<double>{100, 200}));
    EXPECT_EQ(read.GetBaseOffset().GetValue(), 0.5);
    EXPECT_EQ(spy.count(), 0);
    // Writing the loaded object again gives the same bytes, closing the round trip.
    EXPECT_EQ(Hex(Bytes(read)), Hex(expected));
}

TEST(CBOExtendTest, TwelveStoredTubesLoad)
{
    // Twelve is the most that loads; the frames hold 10 … 120 mm and a base of 2.
    Reader reader(ExtendFrame(TubeFrames(12), LengthFrame(2)));
    CBOExtend extend;
    EXPECT_TRUE(extend.Serialize(reader.ar));
    EXPECT_EQ(extend.GetTubeCount(), 12);
    EXPECT_EQ(extend.GetTube(11)->GetValue(), 120.0);
    EXPECT_EQ(extend.GetBaseOffset().GetValue(), 2.0);
}

TEST(CBOExtendTest, CountsTheFrameCannotHoldFailTheRead)
{
    // Each count is larger than the two tube frames that follow; the first two would be negative
    // if read as signed 32-bit.
    for (const quint32 count : {0x80000000u, 0xFFFFFFFFu, 5u})
    {
        SCOPED_TRACE(count);
        // Two tube frames follow, whatever the count says.
        Reader reader(Frame(ClassId::CBOExtend,
                            HexBytes().be32(count).raw(LengthFrame(1)).raw(LengthFrame(2))));
        CBOExtend extend;
        EXPECT_FALSE(extend.Serialize(reader.ar));
        EXPECT_EQ(reader.ar.GetLastError(false), MessageId::ArchiveReadFailed);
        // A partial load is allowed, but never more tubes than the frame actually holds.
        EXPECT_LE(extend.GetTubeCount(), 2);
    }
}

TEST_F(CBOExtendTextsTest, AThirteenthTubeIsRefused)
{
    CBOExtend extend;
    // Fills to the limit of twelve, so the next add is the thirteenth.
    Fill(extend, std::vector<double>(12, 1.0), 0.0);
    QSignalSpy spy(&extend, &CBObject::signalModified);
    CBValue tube;
    SetLength(tube, 5);
    // The refused add leaves the count at 12 and emits no signal.
    EXPECT_FALSE(extend.AddOffsetTube(tube));
    EXPECT_EQ(extend.GetTubeCount(), 12);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(NewestRecord(), "0 0 CBOExtend AddOffsetTube( CBValue& a_rTubeLength): No more "
                              "than 12 offset tubes can be mounted.");
    // The refusal is reported through the translator record, not through the object's own last
    // error, which stays 0.
    EXPECT_EQ(extend.GetLastError(false), 0);
}

TEST_F(CBOExtendTextsTest, AThirteenthStoredTubeFailsTheLoad)
{
    // Fourteen stored tubes: the load keeps the first twelve and then fails.
    Reader reader(ExtendFrame(TubeFrames(14), LengthFrame(2)));
    CBOExtend extend;
    EXPECT_FALSE(extend.Serialize(reader.ar));
    EXPECT_EQ(reader.ar.GetLastError(false), MessageId::ArchiveReadFailed);
    EXPECT_EQ(extend.GetTubeCount(), 12);
    // The refusal stands in the ring just behind the archive's error.
    const CQVError& refusal = theTranslator.GetEntry(1);
    EXPECT_EQ(refusal.GetWhere(), "AddOffsetTube( CBValue& a_rTubeLength)");
    EXPECT_EQ(refusal.GetText(), "No more than 12 offset tubes can be mounted.");
    // Entry 0 is the newer one, so the archive error was logged after the tube refusal.
    EXPECT_EQ(theTranslator.GetEntry(0).GetMessageId(), MessageId::ArchiveReadFailed);
}

TEST(CBOExtendTest, RemovingTubes)
{
    CBOExtend extend;
    // 100 appears twice, at indices 0 and 2.
    Fill(extend, {100, 200, 100, 300}, 0.0);
    QSignalSpy spy(&extend, &CBObject::signalModified);

    CBValue length;
    SetLength(length, 100);
    // Only the first matching length goes: {100, 200, 100, 300} becomes {200, 100, 300}.
    EXPECT_TRUE(extend.RemoveTube(length));
    EXPECT_EQ(Tubes(extend), (std::vector<double>{200, 100, 300}));
    SetLength(length, 42);
    // A length with no match returns false but still emits a signal, which brings the count to 2.
    EXPECT_FALSE(extend.RemoveTube(length));
    EXPECT_EQ(spy.count(), 2); // signals in any case

    // Removes 300 at index 2. The second call fails because only two tubes remain, and -1 is
    // refused; only the successful removal signals, giving 3.
    EXPECT_TRUE(extend.RemoveTubeAt(2));
    EXPECT_FALSE(extend.RemoveTubeAt(2));
    EXPECT_FALSE(extend.RemoveTubeAt(-1));
    EXPECT_EQ(Tubes(extend), (std::vector<double>{200, 100}));
    EXPECT_EQ(spy.count(), 3);

    SetLength(length, 150);
    // Replaces index 1 in place, while index 5 is past the end and ignored. Neither call emits a
    // signal, so the count stays 3.
    extend.SetTubeAt(1, length);
    extend.SetTubeAt(5, length);
    EXPECT_EQ(Tubes(extend), (std::vector<double>{200, 150}));
    EXPECT_EQ(spy.count(), 3);

    // Clearing every tube emits one signal.
    extend.RemoveAllTubes();
    EXPECT_EQ(extend.GetTubeCount(), 0);
    EXPECT_EQ(spy.count(), 4);
}

TEST(CBOExtendTest, AssignmentCopiesWithOneSignal)
{
    CBOExtend source;
    Fill(source, {100, 200}, 0.5);
    CBOExtend target;
    Fill(target, {1, 2, 3}, 9);
    QSignalSpy spy(&target, &CBObject::signalModified);
    // Three target tubes are replaced by the source's two with a single signal.
    target = source;
    EXPECT_EQ(Tubes(target), (std::vector<double>{100, 200}));
    EXPECT_EQ(target.GetBaseOffset().GetValue(), 0.5);
    EXPECT_EQ(spy.count(), 1);
    // The pointers differ, so the target holds tube objects of its own rather than the source's.
    EXPECT_NE(target.GetTube(0), source.GetTube(0));

    // Self-assignment through a const reference must leave the tubes intact.
    const CBOExtend& self = target;
    target = self;
    EXPECT_EQ(Tubes(target), (std::vector<double>{100, 200}));
}

TEST(CBOExtendTest, BaseOffsetSettersSignal)
{
    CBOExtend extend;
    QSignalSpy spy(&extend, &CBObject::signalModified);
    CBValue offset;
    SetLength(offset, 1.5);
    extend.SetBaseOffset(offset);
    EXPECT_EQ(extend.GetBaseOffset().GetValue(), 1.5);
    extend.SetBaseOffsetValue(2.5);
    EXPECT_EQ(extend.GetBaseOffset().GetValue(), 2.5);
    // Both setters changed the value, and each emitted one signal.
    EXPECT_EQ(spy.count(), 2);
}
