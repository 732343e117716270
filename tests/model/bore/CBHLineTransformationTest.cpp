/*
 * Exercises CBHLineTransformation, a slope and offset pair that maps a position p to slope * p +
 * offset. The tests cover its constructors, which setters and operators emit signalModified,
 * definedness and the identity test, applying the line, fitting it through two points, arithmetic,
 * and its 28-byte archive frame in both directions. Make sets the fields one by one, so
 * half-defined lines, which the two-value constructor never yields, can be tested too.
 */
#include "CBHLineTransformation.h"
#include "ArchiveBuffers.h"
#include "ResultXyFixtures.h"
#include "SpliceFixtures.h"
#include "Undefined.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace
{
constexpr double U = UNDEFINED_DOUBLE;

struct SLine
{
    double slope, offset;
};

// Fields are compared within four ULPs, and since U equals itself this also checks lines expected
// to stay undefined.
void ExpectLine(const CBHLineTransformation& line, const SLine& expected)
{
    EXPECT_DOUBLE_EQ(line.GetSlope(), expected.slope);
    EXPECT_DOUBLE_EQ(line.GetOffset(), expected.offset);
}

// A line with both fields as given, defined or not.
CBHLineTransformation Make(const SLine& line)
{
    CBHLineTransformation made;
    made.SetSlope(line.slope);
    made.SetOffset(line.offset);
    return made;
}

QByteArray Bytes(CBHLineTransformation& line)
{
    return Written([&](CBArchive& ar) { EXPECT_TRUE(line.Serialize(ar)); });
}
} // namespace

TEST(BoreLineTransformationTest, Constructors)
{
    // A default line has both fields undefined, is not defined and starts unmodified.
    CBHLineTransformation plain;
    EXPECT_EQ(plain.GetClassId(), 800023);
    EXPECT_STREQ(plain.className(), "CBHLineTransformation");
    ExpectLine(plain, {U, U});
    EXPECT_FALSE(plain.IsDefined());
    EXPECT_FALSE(plain.IsModified());

    // The two-value constructor keeps the pair only when both values are defined; one undefined
    // value makes it store both as undefined. Zero for both is a defined line.
    const struct
    {
        SLine given;
        SLine stored;
    } pairs[] = {
        {{0.01, -0.2}, {0.01, -0.2}},
        {{0.0, 0.0}, {0.0, 0.0}},
        {{U, 0.5}, {U, U}},
        {{0.5, U}, {U, U}},
    };
    for (const auto& c : pairs)
    {
        SCOPED_TRACE(testing::Message() << c.given.slope << ", " << c.given.offset);
        ExpectLine(CBHLineTransformation(c.given.slope, c.given.offset), c.stored);
    }

    const CBHLineTransformation source(0.25, 1.5);
    CBHLineTransformation owner;
    // The pointer constructor copies the source's fields and takes the given parent and object
    // name without marking itself modified; with a null source it stays undefined.
    CBHLineTransformation fromPointer(&source, &owner, "X");
    ExpectLine(fromPointer, {0.25, 1.5});
    EXPECT_EQ(fromPointer.parent(), &owner);
    EXPECT_EQ(fromPointer.objectName(), "X");
    EXPECT_FALSE(fromPointer.IsModified());
    ExpectLine(CBHLineTransformation(nullptr, nullptr, nullptr), {U, U});

    // The copy constructor carries the fields but not the parent.
    const CBHLineTransformation copy(fromPointer);
    ExpectLine(copy, {0.25, 1.5});
    EXPECT_EQ(copy.parent(), nullptr);
}

TEST(BoreLineTransformationTest, SettersSignalOnlyAChange)
{
    const struct
    {
        const char* what;
        void (CBHLineTransformation::*set)(double);
        double (CBHLineTransformation::*get)() const;
    } cases[] = {
        {"slope", &CBHLineTransformation::SetSlope, &CBHLineTransformation::GetSlope},
        {"offset", &CBHLineTransformation::SetOffset, &CBHLineTransformation::GetOffset},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Setting U on a new line is no change, so nothing is emitted and the line stays
        // unmodified. The first 0.5 is a change and the second is not, giving one signal.
        CBHLineTransformation line;
        QSignalSpy modified(&line, &CBObject::signalModified);
        (line.*c.set)(U);
        EXPECT_EQ(modified.count(), 0);
        EXPECT_FALSE(line.IsModified());
        (line.*c.set)(0.5);
        (line.*c.set)(0.5);
        EXPECT_EQ(modified.count(), 1);
        EXPECT_EQ((line.*c.get)(), 0.5);
        EXPECT_TRUE(line.IsModified());
    }
}

TEST(BoreLineTransformationTest, SetUndefinedAndAssignmentSignalInAnyCase)
{
    // Unlike the field setters, SetUndefined and assignment emit on every call. SetUndefined on an
    // already undefined line adds a signal, and so does assigning an equal line.
    CBHLineTransformation line;
    QSignalSpy modified(&line, &CBObject::signalModified);
    line.SetUndefined();
    EXPECT_EQ(modified.count(), 1);
    line = CBHLineTransformation(0.1, 0.2);
    EXPECT_EQ(modified.count(), 2);
    line = CBHLineTransformation(0.1, 0.2);
    EXPECT_EQ(modified.count(), 3);
    ExpectLine(line, {0.1, 0.2});
    line.SetUndefined();
    ExpectLine(line, {U, U});
}

TEST(BoreLineTransformationTest, DefinedComparedAndIdentity)
{
    // Identity needs a slope of exactly 1 (1 + 1e-15 fails) and an offset inside a tolerance that
    // 1e-60 passes and -1e-49 fails. Equality compares the raw fields, undefined ones included:
    // {U, 0.0} equals itself but differs from {U, 7.0}.
    const struct
    {
        SLine line;
        bool defined;
        bool identity; // slope 1 and offset 0, as the model has always tested it
    } cases[] = {
        {{1.0, 0.0}, true, true},  {{1.0, 1e-60}, true, true},        {{1.0, -1e-49}, true, false},
        {{0.0, 0.0}, true, false}, {{1.0 + 1e-15, 0.0}, true, false}, {{U, 0.0}, false, false},
        {{1.0, U}, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.line.slope << ", " << c.line.offset);
        const CBHLineTransformation line = Make(c.line);
        EXPECT_EQ(line.IsDefined(), c.defined);
        EXPECT_EQ(line.IsIdentity(), c.identity);
        EXPECT_TRUE(line == Make(c.line));
        EXPECT_FALSE(line != Make(c.line));
        EXPECT_TRUE(line != Make({c.line.slope, 7.0}));
    }
}

TEST(BoreLineTransformationTest, ApplyAndApplyToValue)
{
    // Apply returns slope * position + offset, and ApplyToValue adds that to the value: 0.01 * 100
    // - 0.2 = 0.8, and 0.5 + 0.8 = 1.3. An undefined value spoils only ApplyToValue; an undefined
    // position or either undefined field spoils both.
    const struct
    {
        const char* what;
        SLine line;
        double position;
        double value;
        double applied;  // Apply(position)
        double adjusted; // ApplyToValue(position, value)
    } cases[] = {
        {"a line", {0.01, -0.2}, 100.0, 0.5, 0.8, 1.3},
        {"position 0 gives the offset", {0.01, -0.2}, 0.0, 0.0, -0.2, -0.2},
        {"undefined position", {0.01, -0.2}, U, 0.5, U, U},
        {"undefined value", {0.01, -0.2}, 100.0, U, 0.8, U},
        {"undefined line", {U, U}, 100.0, 0.5, U, U},
        {"undefined slope", {U, -0.2}, 100.0, 0.5, U, U},
        {"undefined offset", {0.01, U}, 100.0, 0.5, U, U},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const CBHLineTransformation line = Make(c.line);
        EXPECT_DOUBLE_EQ(line.Apply(c.position), c.applied);
        EXPECT_DOUBLE_EQ(line.ApplyToValue(c.position, c.value), c.adjusted);
    }
}

TEST(BoreLineTransformationTest, LineThroughTwoPoints)
{
    // SetFromTwoPoints fits slope = (y2 - y1) / (x2 - x1) and offset = y1 - slope * x1. (100, 1)
    // and (300, 5) give 4 / 200 = 0.02 and 1 - 2 = -1 in either order; (0, 2) and (400, 0) give
    // -0.005 and 2. Equal x gives a level line at y1, and any undefined input leaves both fields
    // undefined.
    const struct
    {
        const char* what;
        double x1, y1, x2, y2;
        SLine expected;
    } cases[] = {
        {"two points", 100, 1, 300, 5, {0.02, -1.0}},
        {"in either order", 300, 5, 100, 1, {0.02, -1.0}},
        {"falling", 0, 2, 400, 0, {-0.005, 2.0}},
        {"one position: level at the first value", 100, 1, 100, 5, {0.0, 1.0}},
        {"x1 undefined", U, 1, 300, 5, {U, U}},
        {"y1 undefined", 100, U, 300, 5, {U, U}},
        {"x2 undefined", 100, 1, U, 5, {U, U}},
        {"y2 undefined", 100, 1, 300, U, {U, U}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Starting from (0.5, 0.5) means every case changes the line, so at least one signal is
        // due.
        CBHLineTransformation line(0.5, 0.5);
        QSignalSpy modified(&line, &CBObject::signalModified);
        line.SetFromTwoPoints(c.x1, c.y1, c.x2, c.y2);
        ExpectLine(line, c.expected);
        EXPECT_GE(modified.count(), 1);
    }

    // The fit reproduces the slope 0 and offset 1 already held, yet exactly one signal follows.
    CBHLineTransformation unchanged(0.0, 1.0);
    QSignalSpy modified(&unchanged, &CBObject::signalModified);
    unchanged.SetFromTwoPoints(100, 1, 100, 1);
    EXPECT_EQ(modified.count(), 1) << "signals even when the line stays";
}

TEST(BoreLineTransformationTest, Arithmetic)
{
    using Op = std::function<CBHLineTransformation(CBHLineTransformation&)>;
    // Each op gets the left line by reference, so compound operators can change and signal it
    // while plain ones must leave it as built.
    const CBHLineTransformation undefined;
    // += adds slopes and offsets and emits once; an undefined right line or a half-defined left
    // line makes the sum wholly undefined. Plain + gives the same sums without touching or
    // signalling the left line. Negation flips each field on its own, so an undefined field stays
    // undefined beside a negated defined one.
    const struct
    {
        const char* what;
        SLine left;
        Op op;
        SLine expected;
        bool emits;
    } cases[] = {
        {"sum",
         {0.001, 0.0},
         [](auto& l) { return l += CBHLineTransformation(0.002, 0.1); },
         {0.003, 0.1},
         true},
        {"sum with an undefined line",
         {0.001, 0.0},
         [&](auto& l) { return l += undefined; },
         {U, U},
         true},
        {"sum onto a half-defined line",
         {0.001, U},
         [](auto& l) { return l += CBHLineTransformation(0.002, 0.1); },
         {U, U},
         true},
        {"plain sum",
         {0.001, 0.5},
         [](auto& l) { return l + CBHLineTransformation(0.002, 0.1); },
         {0.003, 0.6},
         false},
        {"plain sum with an undefined line",
         {0.001, 0.5},
         [&](auto& l) { return l + undefined; },
         {U, U},
         false},
        {"negation", {0.001, -0.5}, [](auto& l) { return -l; }, {-0.001, 0.5}, false},
        {"negation of an undefined line", {U, U}, [](auto& l) { return -l; }, {U, U}, false},
        {"negation keeps an undefined field",
         {U, -0.5},
         [](auto& l) { return -l; },
         {U, 0.5},
         false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CBHLineTransformation left = Make(c.left);
        QSignalSpy modified(&left, &CBObject::signalModified);
        const CBHLineTransformation answer = c.op(left);
        ExpectLine(answer, c.expected);
        EXPECT_EQ(modified.count(), c.emits ? 1 : 0);
        if (!c.emits)
            ExpectLine(left, c.left);
    }
}

TEST(BoreLineTransformationTest, FrameBytes)
{
    // The frame is 28 bytes: a 12-byte head of three 32-bit fields, then slope and offset as
    // big-endian 64-bit values. An undefined line writes UNDEFINED_BITS for both values.
    CBHLineTransformation undefined;
    const QByteArray expected = HexBytes()
                                    .bytes({0x00, 0x00, 0x00, 0x1C, 0x00, 0x0C, 0x35, 0x17})
                                    .bytes({0x00, 0x00, 0x00, 0x01})
                                    .be64(UNDEFINED_BITS)
                                    .be64(UNDEFINED_BITS);
    EXPECT_EQ(expected.size(), 28);
    EXPECT_EQ(Hex(Bytes(undefined)), Hex(expected));

    // The second buffer spells the head with be32 fields (total length 28, the class id 800023
    // seen in Constructors, then 1) and shows the slope written before the offset.
    // TransformationFrame builds exactly these bytes.
    CBHLineTransformation line(0.5, -2.0);
    const QByteArray filled = HexBytes()
                                  .be32(28)
                                  .be32(800023)
                                  .be32(1)
                                  .be64(0x3FE0000000000000ull)
                                  .be64(0xC000000000000000ull);
    EXPECT_EQ(Hex(Bytes(line)), Hex(filled));
    EXPECT_EQ(Hex(TransformationFrame(0.5, -2.0)), Hex(filled));
}

TEST(BoreLineTransformationTest, ReadsWithoutSignalsAndZeroForMissingFields)
{
    // Fields missing from a shorter frame read as 0.0, not as undefined: a frame cut after the
    // slope gives offset 0, and an empty frame gives (0, 0). In the last case, mid(12) drops a
    // full frame's 12-byte head and an extra 8-byte value is appended. The reader skips that value
    // and still ends at the frame's end, and no case emits signalModified.
    const struct
    {
        const char* what;
        QByteArray bytes;
        SLine expected;
    } cases[] = {
        {"whole", TransformationFrame(0.5, U), {0.5, U}},
        {"cut after the slope",
         Frame(ClassId::CBHLineTransformation, HexBytes().be64(0x3FE0000000000000ull)),
         {0.5, 0.0}},
        {"empty frame", Frame(ClassId::CBHLineTransformation, {}), {0.0, 0.0}},
        {"a trailing field is skipped",
         Frame(ClassId::CBHLineTransformation,
               HexBytes().raw(TransformationFrame(1, 2).mid(12)).be64(0x3FE0000000000000ull)),
         {1.0, 2.0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Reader r(c.bytes);
        CBHLineTransformation line;
        QSignalSpy modified(&line, &CBObject::signalModified);
        EXPECT_TRUE(line.Serialize(r.ar));
        EXPECT_TRUE(r.AtEnd());
        ExpectLine(line, c.expected);
        EXPECT_EQ(modified.count(), 0);
    }
}

TEST(BoreLineTransformationTest, BadFramesFailOnTheArchive)
{
    // Each case fails Serialize and leaves a nonzero archive error: another class id, a head
    // claiming 28 bytes when only 20 are present, and a head cut to 6 of its 12 bytes.
    const struct
    {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"another class", Frame(ClassId::CBHResultXy, HexBytes().be64(0))},
        {"frame longer than the data", TransformationFrame(1, 2).left(20)},
        {"head cut", TransformationFrame(1, 2).left(6)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Reader r(c.bytes);
        CBHLineTransformation line;
        EXPECT_FALSE(line.Serialize(r.ar));
        EXPECT_NE(r.ar.GetError(false), 0);
    }
}
