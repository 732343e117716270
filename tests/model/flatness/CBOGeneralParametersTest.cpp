/*
 * Tests CBOGeneralParameters, which holds a float factor and an ordered list of named float
 * values. Floats are written to the archive widened to doubles and narrowed on reading. A stored
 * factor that ends up not above zero loads as 1. The tests cover the default frame, the round
 * trip, counts larger than the frame, and which edits emit signalModified.
 */
#include "CBOGeneralParameters.h"
#include "ArchiveBuffers.h"
#include "MessageIds.h"
#include "ParameterFixtures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <limits>

namespace
{
// 0.1f widened to a double: the bits an instrument file holds for it.
constexpr quint64 POINT_ONE_FLOAT_BITS = 0x3FB99999A0000000ull;

// The 64-bit pattern stored for the factor, and the float expected after loading.
struct SFactorCase
{
    const char* name;
    quint64 storedBits;
    float loaded;
};

// Zero, -1, -0 and NaN all load as 1. 1e-50 lies below the smallest positive float, so narrowing
// gives 0 and it too becomes 1. 2.5 and the widened 0.1f come back unchanged.
const SFactorCase factorCases[] = {
    {"0", Bits::Zero, 1.0f},
    {"-1", DoubleBits(-1.0), 1.0f},
    {"-0", DoubleBits(-0.0), 1.0f},
    {"NaN", 0x7FF8000000000000ull, 1.0f},
    {"below the least float", DoubleBits(1e-50), 1.0f},
    {"2.5", DoubleBits(2.5), 2.5f},
    {"a widened float", POINT_ONE_FLOAT_BITS, 0.1f},
};
} // namespace

TEST(CBOGeneralParametersTest, DefaultAndItsFrame)
{
    CBOGeneralParameters parameters;
    EXPECT_EQ(parameters.GetClassId(), 922000);
    EXPECT_EQ(parameters.GetFactor(), 1.0f);
    EXPECT_TRUE(parameters.GetNamedValues().isEmpty());
    const QByteArray bytes = Bytes(parameters);
    // The default write is pinned at 24 bytes.
    EXPECT_EQ(bytes.size(), 24);
    EXPECT_EQ(Hex(bytes), Hex(GeneralFrame()));
}

TEST(CBOGeneralParametersTest, AFactorNotAboveZeroReadsAsOne)
{
    for (const SFactorCase& c : factorCases)
    {
        SCOPED_TRACE(c.name);
        Reader reader(GeneralFrame(c.storedBits));
        CBOGeneralParameters parameters;
        // Replacing a bad factor with 1 is not a read error; Serialize still returns true.
        EXPECT_TRUE(parameters.Serialize(reader.ar));
        EXPECT_EQ(parameters.GetFactor(), c.loaded);
    }
}

TEST(CBOGeneralParametersTest, FloatsAreStoredWidenedAndReadBack)
{
    CBOGeneralParameters parameters;
    parameters.SetFactor(0.1f);
    parameters.AddNamedValue(QStringLiteral("Gauge"), 0.1f);
    parameters.AddNamedValue(QStringLiteral("Offset"), -2.0f);
    const QByteArray expected = GeneralFrame(
        POINT_ONE_FLOAT_BITS, {{u"Gauge", POINT_ONE_FLOAT_BITS}, {u"Offset", DoubleBits(-2.0)}});
    EXPECT_EQ(Hex(Bytes(parameters)), Hex(expected));

    Reader reader(expected);
    CBOGeneralParameters read;
    // The stale "Old" entry must be dropped by the load. The list is compared in order, so Gauge
    // must precede Offset.
    read.AddNamedValue(QStringLiteral("Old"), 1.0f);
    EXPECT_TRUE(read.Serialize(reader.ar));
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(read.GetFactor(), 0.1f);
    const QList<CBOGeneralParameters::NamedValue> named = {{QStringLiteral("Gauge"), 0.1f},
                                                           {QStringLiteral("Offset"), -2.0f}};
    EXPECT_EQ(read.GetNamedValues(), named);
    EXPECT_EQ(Hex(Bytes(read)), Hex(expected));
}

TEST(CBOGeneralParametersTest, CountsTheFrameCannotHoldFailTheRead)
{
    // 0xFFFFFFFF and 0x7FFFFFFF are far beyond the single value present, and 2 is just one more
    // than it.
    for (const quint32 count : {0xFFFFFFFFu, 0x7FFFFFFFu, 2u})
    {
        SCOPED_TRACE(count);
        // One named value follows, whatever the count says.
        Reader reader(Frame(ClassId::CBOGeneralParameters,
                            HexBytes().be64(Bits::Two).be32(count).qstr(u"A").be64(Bits::One)));
        CBOGeneralParameters parameters;
        EXPECT_FALSE(parameters.Serialize(reader.ar));
        EXPECT_EQ(reader.ar.GetLastError(false), MessageId::ArchiveReadFailed);
        // A partial load may keep the one value that is present, never more.
        EXPECT_LE(parameters.GetNamedValues().size(), 1);
    }
}

TEST(CBOGeneralParametersTest, EditingSignals)
{
    CBOGeneralParameters parameters;
    QSignalSpy spy(&parameters, &CBObject::signalModified);
    // Setting the factor to its current 1 emits nothing; the change to 2 emits once.
    parameters.SetFactor(1.0f);
    EXPECT_EQ(spy.count(), 0);
    parameters.SetFactor(2.0f);
    EXPECT_EQ(spy.count(), 1);
    // AddNamedValue emits no signal.
    parameters.AddNamedValue(QStringLiteral("A"), 3.0f);
    EXPECT_EQ(spy.count(), 1);

    CBOGeneralParameters copy;
    QSignalSpy copySpy(&copy, &CBObject::signalModified);
    // Assignment copies the factor and the list with one signal.
    copy = parameters;
    EXPECT_EQ(copy.GetFactor(), 2.0f);
    EXPECT_EQ(copy.GetNamedValues(), parameters.GetNamedValues());
    EXPECT_EQ(copySpy.count(), 1);

    // Clear restores factor 1 and empties the list without signalling.
    parameters.Clear();
    EXPECT_EQ(parameters.GetFactor(), 1.0f);
    EXPECT_TRUE(parameters.GetNamedValues().isEmpty());
    EXPECT_EQ(spy.count(), 1);
}
