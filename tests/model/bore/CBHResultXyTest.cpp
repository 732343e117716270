/*
 * Checks CBHResultXy, a serializable point of X, Y and a deviation, any of which may hold the
 * undefined value U. The tests cover construction, definedness, setters with their modified
 * signal, arithmetic, text formatting by unit system and resolution, and the archive frame. The
 * fixture resets the global settings model before and after each test and holds a
 * ResolutionFlagGuard, because tests flip the class-wide resolution through SetLowResolution and
 * SetHighResolution. Frames from Frame and ResultXyFrame are read through Reader, and written
 * bytes are compared in hex.
 */
#include "ArchiveBuffers.h"
#include "BoreTestModel.h"
#include "CBHResultXy.h"
#include "GermanLocaleGuard.h"
#include "ResultXyFixtures.h"
#include "Undefined.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace
{
// Short alias for the undefined marker, so case tables stay readable.
constexpr double U = UNDEFINED_DOUBLE;

class BoreResultXyTest : public ::testing::Test
{
protected:
    // Resetting on both sides keeps a model installed by one test out of the next.
    void SetUp() override { CBBusinessSettings::GetInstance()->ResetModel(); }
    void TearDown() override { CBBusinessSettings::GetInstance()->ResetModel(); }

    ResolutionFlagGuard resolution;
};

struct SValues
{
    double x, y, deviation;
};

// Exact comparison of all three values, U included.
void ExpectValues(const CBHResultXy& result, const SValues& expected)
{
    EXPECT_EQ(result.GetX(), expected.x);
    EXPECT_EQ(result.GetY(), expected.y);
    EXPECT_EQ(result.GetDeviation(), expected.deviation);
}

// Builds through the (x, y) constructor and then sets the deviation, since that constructor leaves
// the deviation at U.
CBHResultXy Make(const SValues& v)
{
    CBHResultXy result(v.x, v.y);
    result.SetDeviation(v.deviation);
    return result;
}

QByteArray ResultBytes(CBHResultXy& result)
{
    return Written([&](CBArchive& ar) { EXPECT_TRUE(result.Serialize(ar)); });
}
} // namespace

TEST_F(BoreResultXyTest, ConstructorsAndTheSharedUndefinedResult)
{
    CBHResultXy plain;
    // The class id also appears in the written frame head.
    EXPECT_EQ(plain.GetClassId(), 800014);
    ExpectValues(plain, {U, U, U});
    EXPECT_FALSE(plain.IsDefined());
    // Unlike CBHResultType, a fresh result does not count as modified.
    EXPECT_FALSE(plain.IsModified());

    // UNDEFINED is a shared static instance without a parent, used below as an assignment source
    // and as an undefined operand.
    ExpectValues(CBHResultXy::UNDEFINED, {U, U, U});
    EXPECT_EQ(CBHResultXy::UNDEFINED.objectName(), "CBHResultXy::UNDEFINED");
    EXPECT_EQ(CBHResultXy::UNDEFINED.parent(), nullptr);

    CBHResultXy pair(1.5, -2.5);
    ExpectValues(pair, {1.5, -2.5, U});
    EXPECT_TRUE(pair.IsDefined());

    const CBHResultXy source = Make({1.0, 2.0, 0.3});
    CBHResultXy owner;
    // Pointer construction copies the values and takes the given parent and object name.
    CBHResultXy fromPointer(&source, &owner, "Result");
    ExpectValues(fromPointer, {1.0, 2.0, 0.3});
    EXPECT_EQ(fromPointer.parent(), &owner);
    EXPECT_EQ(fromPointer.objectName(), "Result");
    ExpectValues(CBHResultXy(nullptr, nullptr, nullptr), {U, U, U});

    // The copy constructor takes only the values; parent and object name are not carried over.
    CBHResultXy copy(fromPointer);
    ExpectValues(copy, {1.0, 2.0, 0.3});
    EXPECT_EQ(copy.parent(), nullptr);
    EXPECT_TRUE(copy.objectName().isEmpty());
}

TEST_F(BoreResultXyTest, DefinedWhenXAndYAre)
{
    const struct
    {
        SValues values;
        bool defined;
    } cases[] = {
        {{0.0, 0.0, U}, true},
        {{1.0, U, 0.0}, false},
        {{U, 1.0, 0.0}, false},
        {{U, U, 0.0}, false},
    };
    // Only X and Y decide: a deviation of U still counts as defined, while either coordinate at U
    // makes the result undefined.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.values.x << ", " << c.values.y);
        EXPECT_EQ(Make(c.values).IsDefined(), c.defined);
    }
}

TEST_F(BoreResultXyTest, SettersSignalOnlyAChange)
{
    const struct
    {
        const char* what;
        void (CBHResultXy::*set)(double);
        double (CBHResultXy::*get)() const;
    } cases[] = {
        {"X", &CBHResultXy::SetX, &CBHResultXy::GetX},
        {"Y", &CBHResultXy::SetY, &CBHResultXy::GetY},
        {"deviation", &CBHResultXy::SetDeviation, &CBHResultXy::GetDeviation},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CBHResultXy result;
        QSignalSpy modified(&result, &CBObject::signalModified);
        (result.*c.set)(U);
        EXPECT_EQ(modified.count(), 0);
        EXPECT_FALSE(result.IsModified());
        (result.*c.set)(0.25);
        (result.*c.set)(0.25);
        // Two sets of the same new value emit once.
        EXPECT_EQ(modified.count(), 1);
        EXPECT_EQ((result.*c.get)(), 0.25);
        EXPECT_TRUE(result.IsModified());
    }
}

TEST_F(BoreResultXyTest, SetUndefinedAndAssignmentSignalInAnyCase)
{
    CBHResultXy result;
    QSignalSpy modified(&result, &CBObject::signalModified);
    // SetUndefined and assignment emit even when nothing changes, as the first two calls show on
    // an already undefined result.
    result.SetUndefined();
    EXPECT_EQ(modified.count(), 1);
    result = CBHResultXy::UNDEFINED;
    EXPECT_EQ(modified.count(), 2);
    result = Make({1.0, 2.0, 0.5});
    EXPECT_EQ(modified.count(), 3);
    ExpectValues(result, {1.0, 2.0, 0.5});
    // Equality compares the deviation too: 0.5 and 0.4 make the results unequal.
    EXPECT_TRUE(result == Make({1.0, 2.0, 0.5}));
    EXPECT_FALSE(result == Make({1.0, 2.0, 0.4}));
    result.SetUndefined();
    ExpectValues(result, {U, U, U});
}

TEST_F(BoreResultXyTest, ValuesByIndexAndLength)
{
    const CBHResultXy result = Make({3.0, -4.0, 0.2});
    const struct
    {
        int index;
        bool y;
        double value;
    } cases[] = {
        {0, false, 3.0}, {0, true, -4.0}, {1, false, 0.2}, {1, true, 0.2},
        {2, false, U},   {-1, true, U},
    };
    // Index 0 selects X or Y by the flag, index 1 gives the deviation for either flag, and any
    // other index gives U.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "index " << c.index << (c.y ? " y" : " x"));
        EXPECT_EQ(result.GetValue(c.index, c.y), c.value);
    }
    // The length is the Euclidean norm, sqrt(3² + (-4)²) = 5; an undefined coordinate makes it U.
    EXPECT_EQ(result.GetLength(), 5.0);
    EXPECT_EQ(Make({3.0, U, 0.0}).GetLength(), U);
}

TEST_F(BoreResultXyTest, Arithmetic)
{
    using Op = std::function<CBHResultXy(CBHResultXy&)>;
    const struct
    {
        const char* what;
        SValues left;
        Op op;
        SValues expected;
        bool emits;
    } cases[] = {
        {"sum", {1, 2, 0.1}, [](auto& r) { return r += Make({3, 4, 0.5}); }, {4, 6, 0.5}, true},
        {"sum keeps the larger deviation", {1, 2, 0.7},
         [](auto& r) { return r += Make({3, 4, 0.5}); }, {4, 6, 0.7}, true},
        {"sum with an undefined operand", {1, 2, 0.1},
         [](auto& r) { return r += Make({3, U, 0.5}); }, {U, U, U}, true},
        {"sum onto an undefined result", {U, 2, 0.1},
         [](auto& r) { return r += Make({3, 4, 0.5}); }, {U, U, U}, true},
        {"difference", {1, 2, 0.1}, [](auto& r) { return r -= Make({3, 5, 0.0}); },
         {-2, -3, 0.1}, true},
        {"plain sum", {1, 2, 0.1}, [](auto& r) { return r + Make({3, 4, 0.5}); }, {4, 6, 0.5},
         false},
        {"plain difference with an undefined operand", {1, 2, 0.1},
         [](auto& r) { return r - CBHResultXy::UNDEFINED; }, {U, U, U}, false},
        {"negation", {1, -2, 0.1}, [](auto& r) { return -r; }, {-1, 2, 0.1}, false},
        {"negation keeps undefined values", {U, -2, U}, [](auto& r) { return -r; }, {U, 2, U},
         false},
        {"quotient", {1, U, 0.5}, [](auto& r) { return r /= 2.0; }, {0.5, U, 0.5}, true},
        {"quotient by zero", {1, 2, 0.5}, [](auto& r) { return r /= 0.0; }, {U, U, U}, true},
        {"plain quotient", {3, 6, 0.5}, [](auto& r) { return r / 3.0; }, {1, 2, 0.5}, false},
        {"plain quotient by zero", {3, 6, 0.5}, [](auto& r) { return r / 0.0; }, {U, U, U},
         false},
    };
    // Compound operators change left in place and emit once; plain operators and negation return a
    // new object and leave left alone. A sum keeps the larger deviation (0.1 and 0.5 give 0.5). An
    // undefined coordinate on either side of a sum or difference makes all three U. Negation and
    // division carry U through per value, and dividing by 0 gives all U.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CBHResultXy left = Make(c.left);
        QSignalSpy modified(&left, &CBObject::signalModified);
        const CBHResultXy answer = c.op(left);
        ExpectValues(answer, c.expected);
        EXPECT_EQ(modified.count(), c.emits ? 1 : 0);
        // Only the non-emitting operators must leave the operand as it was.
        if (!c.emits)
            ExpectValues(left, c.left);
    }
}

TEST_F(BoreResultXyTest, DecimalsByUnitSystemAndResolution)
{
    const struct
    {
        int system;
        int low;
        int high;
    } cases[] = {{1, 2, 3}, {2, 1, 2}, {3, 1, 2}, {0, 0, 0}, {4, 0, 0}, {-1, 0, 0}};
    // Unit system 1 gives 2 or 3 decimals, systems 2 and 3 give 1 or 2, and every other system
    // tried, 0 and negatives included, gives 0 at either resolution.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.system);
        CBHResultXy::SetLowResolution();
        EXPECT_EQ(CBHResultXy::GetDecimals(c.system), c.low);
        CBHResultXy::SetHighResolution();
        EXPECT_EQ(CBHResultXy::GetDecimals(c.system), c.high);
    }
}

TEST_F(BoreResultXyTest, TextsByUnitSystem)
{
    const struct
    {
        const char* what;
        std::optional<int> system; // none: no settings model
        bool high;
        SValues values;
        int index;
        bool y;
        const char* text;
    } cases[] = {
        {"metric", 1, false, {0.12345, 0, 0}, 0, false, "0.12"},
        {"metric, high resolution", 1, true, {0.12345, 0, 0}, 0, false, "0.123"},
        {"Y", 1, false, {0, -1.5, 0}, 0, true, "-1.50"},
        {"deviation", 1, false, {0, 0, 0.049}, 1, false, "0.05"},
        {"undefined", 1, false, {U, 0, 0}, 0, false, "---"},
        {"index outside", 1, false, {0, 0, 0}, 2, false, "---"},
        {"no settings model", std::nullopt, false, {0.12345, 0, 0}, 0, false, "0.12"},
        {"mils", 2, false, {0.0254, 0, 0}, 0, false, "1.0"},
        {"mils, high resolution", 2, true, {0.0508, 0, 0}, 0, false, "2.00"},
        {"thousandths", 3, false, {-0.127, 0, 0}, 0, false, "-5.0"},
        {"unit system 0: mm without decimals", 0, false, {2.4, 0, 0}, 0, false, "2"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // In the nullopt case no settings scope is opened, and the text still comes out with two
        // decimals, like metric at low resolution.
        std::optional<BoreSettingsScope> settings;
        if (c.system)
            settings.emplace(*c.system);
        if (c.high)
            CBHResultXy::SetHighResolution();
        else
            CBHResultXy::SetLowResolution();
        // Values are scaled by unit system: 0.0254 gives 1.0 in system 2 and -0.127 gives -5.0 in
        // system 3, one unit per 0.0254. Undefined values and indexes outside 0..1 print "---".
        EXPECT_EQ(Make(c.values).GetText(c.index, c.y), c.text);
    }
}

// The text was printed into a class-wide buffer of fixed size: a large value
// ran past it. It is now of any length and keeps printf's rounding and sign.
TEST_F(BoreResultXyTest, TextsOfAnyLengthWithPrintfRounding)
{
    // The expected texts use '.', so formatting ignores the German locale.
    GermanLocaleGuard german;
    BoreSettingsScope settings(1);
    CBHResultXy::SetLowResolution();
    const QString huge = CBHResultXy(1e300, 0).GetText(0, false);
    // All 301 integer digits of 1e300 are printed, plus ".00"; the most negative double gives a
    // sign, 309 digits and ".00".
    EXPECT_EQ(huge.size(), 301 + 3);
    EXPECT_TRUE(huge.startsWith("10000000000000000525047602552044202487044685811081591549"));
    EXPECT_TRUE(huge.endsWith(".00"));
    EXPECT_EQ(CBHResultXy(-1.7976931348623157e308, 0).GetText(0, false).size(), 1 + 309 + 3);

    const struct
    {
        double value;
        const char* text;
    } cases[] = {
        {0.125, "0.12"},  {0.375, "0.38"}, {0.625, "0.62"},  {2.675, "2.67"},
        {-0.001, "-0.00"}, {-0.0, "-0.00"}, {1234.5, "1234.50"},
    };
    // Rounding follows the stored binary value: the exact ties 0.125 and 0.625 go to the even
    // digit, and 0.375 goes to 0.38. 2.675, stored just below its decimal, gives 2.67. Negative
    // zero and tiny negatives keep the minus sign.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CBHResultXy(c.value, 0).GetText(0, false), c.text);
    }
}

TEST_F(BoreResultXyTest, FrameBytes)
{
    CBHResultXy undefined;
    // An undefined result writes U's bit pattern in all three 64-bit slots after the twelve-byte
    // head: 12 + 3 × 8 = 36.
    const QByteArray expected = HexBytes()
                                    .bytes({0x00, 0x00, 0x00, 0x24, 0x00, 0x0C, 0x35, 0x0E})
                                    .bytes({0x00, 0x00, 0x00, 0x01})
                                    .be64(UNDEFINED_BITS).be64(UNDEFINED_BITS)
                                    .be64(UNDEFINED_BITS);
    EXPECT_EQ(expected.size(), 36);
    EXPECT_EQ(Hex(ResultBytes(undefined)), Hex(expected));

    CBHResultXy result = Make({1.0, -2.0, 0.5});
    // The same head written as numbers: length 36, the class id, then 1. The doubles follow as the
    // IEEE big-endian patterns of 1.0, -2.0 and 0.5.
    const QByteArray filled = HexBytes()
                                  .be32(36).be32(800014).be32(1)
                                  .be64(0x3FF0000000000000ull)
                                  .be64(0xC000000000000000ull)
                                  .be64(0x3FE0000000000000ull);
    EXPECT_EQ(Hex(ResultBytes(result)), Hex(filled));
    // ResultXyFrame must build the same bytes the object writes, so other tests can use it as
    // input.
    EXPECT_EQ(Hex(ResultXyFrame(1.0, -2.0, 0.5)), Hex(filled));
}

TEST_F(BoreResultXyTest, ReadsWithoutSignals)
{
    const struct
    {
        const char* what;
        QByteArray bytes;
        SValues expected;
    } cases[] = {
        {"whole", ResultXyFrame(0.5, U, 0.25), {0.5, U, 0.25}},
        {"cut after Y",
         Frame(ClassId::CBHResultXy, HexBytes().be64(0x3FE0000000000000ull).be64(UNDEFINED_BITS)),
         {0.5, U, 0.0}},
        {"empty frame", Frame(ClassId::CBHResultXy, {}), {0.0, 0.0, 0.0}},
        {"a trailing field is skipped",
         Frame(ClassId::CBHResultXy, HexBytes()
                                         .raw(ResultXyFrame(1, 2, 3).mid(12))
                                         .be64(0x3FE0000000000000ull)),
         {1, 2, 3}},
    };
    // Missing trailing fields read as 0.0, not U. A field after the deviation is skipped, so the
    // reader still ends at the frame end; mid(12) reuses a full frame's body without its
    // twelve-byte head.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Reader r(c.bytes);
        CBHResultXy result;
        QSignalSpy modified(&result, &CBObject::signalModified);
        EXPECT_TRUE(result.Serialize(r.ar));
        EXPECT_TRUE(r.AtEnd());
        ExpectValues(result, c.expected);
        EXPECT_EQ(modified.count(), 0);
    }
}

TEST_F(BoreResultXyTest, BadFramesFailOnTheArchive)
{
    const struct
    {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"another class", Frame(ClassId::CBHResultType, HexBytes().be64(0))},
        {"frame longer than the data", ResultXyFrame(1, 2, 3).left(30)},
        {"head cut", ResultXyFrame(1, 2, 3).left(8)},
        {"frame smaller than its head", HexBytes().be32(8).be32(800014).be32(1)},
    };
    // A wrong class id, a declared length beyond the data, a cut head and a declared length of 8,
    // below the twelve-byte head, each fail with a nonzero archive error.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Reader r(c.bytes);
        CBHResultXy result;
        EXPECT_FALSE(result.Serialize(r.ar));
        EXPECT_TRUE(r.ar.HasError());
        EXPECT_NE(r.ar.GetError(false), 0);
    }
}
