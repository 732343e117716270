/*
 * Checks CBOResultXy, a pair of doubles in which either component may hold the undefined marker.
 * The tests cover construction, arithmetic, magnitude, change signals, equality and the archive
 * frame. A table of named lambdas drives the arithmetic checks, so one loop covers every operator,
 * and ExpectPair compares each result field by field. The archive tests build frames with the
 * shared fixtures, read them through a Reader and write them again, so reading and writing are
 * checked against the same bytes.
 */
#include "CBOResultXy.h"
#include "ArchiveBuffers.h"
#include "FlatnessFixtures.h"
#include "Undefined.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace
{
// Comparisons with this marker use exact equality, because an undefined component must come back
// as the marker itself and not as something computed near it.
constexpr double U = UNDEFINED_DOUBLE;

struct SPair
{
    double x, y;
};

// EXPECT_EQ rather than a tolerance: every expected value here, such as halves and small integers,
// is exactly representable, so any rounding difference counts as a failure.
void ExpectPair(const CBOResultXy& result, SPair expected)
{
    EXPECT_EQ(result.GetX(), expected.x);
    EXPECT_EQ(result.GetY(), expected.y);
}

// Each case computes its result on demand, so construction and the operators run inside the loop
// under that case's trace.
struct SArithmeticCase
{
    const char* name;
    std::function<CBOResultXy()> compute;
    SPair expected;
};

// The rule the table shows: a component becomes undefined when either operand's component is
// undefined, while the other component still computes (1 + 2 = 3 beside an undefined y). Dividing
// by 0 makes both components undefined even for a defined pair.
const SArithmeticCase arithmeticCases[] = {
    {"sum", [] { return CBOResultXy(1, 2) + CBOResultXy(3, 4); }, {4, 6}},
    {"sum with an undefined y", [] { return CBOResultXy(1, U) + CBOResultXy(2, 3); }, {3, U}},
    {"sum with the other's x undefined",
     [] { return CBOResultXy(1, 2) + CBOResultXy(U, 3); },
     {U, 5}},
    {"difference", [] { return CBOResultXy(5, 7) - CBOResultXy(1, 2); }, {4, 5}},
    {"difference with an undefined x",
     [] { return CBOResultXy(1, 2) - CBOResultXy(U, 1); },
     {U, 1}},
    {"quotient", [] { return CBOResultXy(3, -6) / 2; }, {1.5, -3}},
    {"quotient keeps the undefined y", [] { return CBOResultXy(2, U) / 2; }, {1, U}},
    {"quotient by 0", [] { return CBOResultXy(2, 3) / 0; }, {U, U}},
    {"undefined by 0", [] { return CBOResultXy(U, U) / 0; }, {U, U}},
    {"negation", [] { return -CBOResultXy(1, -2); }, {-1, 2}},
    {"negation keeps the undefined y", [] { return -CBOResultXy(1, U); }, {-1, U}},
    {"assigning sum",
     []
     {
         // Adding a pair whose y is undefined leaves y undefined while x still adds, 1 + 1 = 2.
         CBOResultXy r(1, 2);
         r += CBOResultXy(1, U);
         return r;
     },
     {2, U}},
    {"assigning difference",
     []
     {
         CBOResultXy r(1, 2);
         r -= CBOResultXy(1, 1);
         return r;
     },
     {0, 1}},
    {"assigning quotient",
     []
     {
         CBOResultXy r(4, U);
         r /= 4;
         return r;
     },
     {1, U}},
    {"assigning quotient by 0",
     []
     {
         // Dividing in place by 0 makes both components undefined, as the plain quotient does.
         CBOResultXy r(4, 5);
         r /= 0;
         return r;
     },
     {U, U}},
};
} // namespace

TEST(CBOResultXyTest, ConstructorsStartUndefinedOrCopy)
{
    CBOResultXy plain;
    ExpectPair(plain, {U, U});
    EXPECT_FALSE(plain.IsDefined());
    EXPECT_EQ(plain.GetClassId(), 800014);

    ExpectPair(CBOResultXy::UNDEFINED, {U, U});
    // The shared undefined instance carries a fixed object name and has no parent.
    EXPECT_EQ(CBOResultXy::UNDEFINED.objectName(), "CBOResultXy::UNDEFINED");
    EXPECT_EQ(CBOResultXy::UNDEFINED.parent(), nullptr);

    const CBOResultXy source(1.5, -2.5);
    EXPECT_TRUE(source.IsDefined());
    CBOResultXy owner;
    // The pointer constructor copies the source's values and takes the parent and object name it
    // is given.
    CBOResultXy fromPointer(&source, &owner, "Copy");
    ExpectPair(fromPointer, {1.5, -2.5});
    EXPECT_EQ(fromPointer.parent(), &owner);
    EXPECT_EQ(fromPointer.objectName(), "Copy");
    // With a null source, the pointer constructor leaves both components undefined.
    ExpectPair(CBOResultXy(nullptr, nullptr, nullptr), {U, U});

    // The copy constructor copies the values but not the parent: fromPointer has owner as its
    // parent, copy has none.
    const CBOResultXy copy(fromPointer);
    ExpectPair(copy, {1.5, -2.5});
    EXPECT_EQ(copy.parent(), nullptr);

    // Clone returns a separate heap object with equal values.
    const std::unique_ptr<CBOResultXy> clone = source.Clone();
    ExpectPair(*clone, {1.5, -2.5});
    EXPECT_NE(clone.get(), &source);
}

TEST(CBOResultXyTest, ArithmeticKeepsUndefinedComponentsUndefined)
{
    for (const SArithmeticCase& c : arithmeticCases)
    {
        // Names the failing case, since every case shares one assertion line.
        SCOPED_TRACE(c.name);
        ExpectPair(c.compute(), c.expected);
    }
}

TEST(CBOResultXyTest, MagnitudeNeedsBothComponents)
{
    // 3, 4 gives the Euclidean length 5. The magnitude, like IsDefined, needs both components
    // defined.
    EXPECT_EQ(CBOResultXy(3, 4).GetMagnitude(), 5.0);
    EXPECT_EQ(CBOResultXy(3, U).GetMagnitude(), U);
    EXPECT_EQ(CBOResultXy(U, 4).GetMagnitude(), U);
    EXPECT_FALSE(CBOResultXy(3, U).IsDefined());
    EXPECT_FALSE(CBOResultXy(U, 4).IsDefined());
}

TEST(CBOResultXyTest, SettersSignalOnlyAChange)
{
    CBOResultXy result(1, 2);
    QSignalSpy spy(&result, &CBObject::signalModified);
    // Setting a component to the value it already holds emits nothing. Each real change emits
    // once, so the count goes 0, then 2.
    result.SetX(1);
    result.SetY(2);
    EXPECT_EQ(spy.count(), 0);
    result.SetX(3);
    result.SetY(4);
    EXPECT_EQ(spy.count(), 2);
    ExpectPair(result, {3, 4});

    // Neither assignment nor SetUndefined reaches the spy: the count stays at 2 although both
    // change the values.
    result = CBOResultXy(5, 6);
    result.SetUndefined();
    EXPECT_EQ(spy.count(), 2);
    ExpectPair(result, {U, U});
}

TEST(CBOResultXyTest, AssignmentAndEqualityTakeBothComponents)
{
    CBOResultXy a(1, 2);
    const CBOResultXy b(1, 3);
    // Equality takes both components, so a difference in y alone or in x alone makes the pairs
    // unequal.
    EXPECT_FALSE(a == b);
    a = b;
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(CBOResultXy(1, 2) == CBOResultXy(0, 2));
}

TEST(CBOResultXyTest, WritesItsFrame)
{
    CBOResultXy undefined;
    // An undefined pair writes the undefined bit pattern into both slots of a 28-byte frame laid
    // out by ResultFrame.
    EXPECT_EQ(Hex(Bytes(undefined)), Hex(ResultFrame(Bits::Undefined, Bits::Undefined)));
    EXPECT_EQ(Bytes(undefined).size(), 28);

    CBOResultXy pair(1.0, 0.5);
    EXPECT_EQ(Hex(Bytes(pair)), Hex(ResultFrame(Bits::One, Bits::Half)));
}

TEST(CBOResultXyTest, ReadsBitForBit)
{
    const quint64 oddBits[] = {Bits::Undefined, DoubleBits(-0.0), 0x7FF8000000000123ull,
                               DoubleBits(std::numeric_limits<double>::denorm_min())};
    // Bits are compared rather than values, so that special patterns such as negative zero survive
    // exactly. Reading emits no signal, and writing the result gives the same frame back.
    for (const quint64 bits : oddBits)
    {
        SCOPED_TRACE(bits);
        Reader reader(ResultFrame(bits, Bits::Three));
        CBOResultXy result;
        QSignalSpy spy(&result, &CBObject::signalModified);
        EXPECT_TRUE(result.Serialize(reader.ar));
        EXPECT_TRUE(reader.AtEnd());
        EXPECT_EQ(DoubleBits(result.GetX()), bits);
        EXPECT_EQ(result.GetY(), 3.0);
        EXPECT_EQ(spy.count(), 0);
        EXPECT_EQ(Hex(Bytes(result)), Hex(ResultFrame(bits, Bits::Three)));
    }
}

TEST(CBOResultXyTest, AComponentBeyondTheFrameReadsZero)
{
    // A frame that holds only one 8-byte component still reads; the missing y comes back as 0.0,
    // not as undefined.
    Reader reader(Frame(ClassId::CBOResultXy, HexBytes().be64(Bits::Two)));
    CBOResultXy result;
    EXPECT_TRUE(result.Serialize(reader.ar));
    ExpectPair(result, {2.0, 0.0});
}

TEST(CBOResultXyTest, AnotherFrameIsAReadError)
{
    Reader reader(Frame(ClassId::CBOOrientation, {}));
    CBOResultXy result(1, 2);
    // A frame with another class's id makes Serialize fail and leaves the archive in an error
    // state.
    EXPECT_FALSE(result.Serialize(reader.ar));
    EXPECT_FALSE(reader.ar.IsOk());
}
