/*
 * Tests a parameters object built from three parts (results, measurement and general settings). It
 * checks how the object writes and reads frames, raises change signals, copies, resets, and
 * reports modified state and errors gathered from its parts. Expected frames come from fixture
 * builders and are compared as hex, so a mismatch shows the differing bytes. Reading a frame
 * writes into CBOMeasurement's process-wide next id, so the fixture holds a NextIdGuard for each
 * test.
 */
#include "CBOOmbrelParameters.h"
#include "ArchiveBuffers.h"
#include "NextIdGuard.h"
#include "ParameterFixtures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <climits>

namespace
{
class CBOOmbrelParametersTest : public ::testing::Test
{
protected:
    // Held for the life of each test, because tests here set and read CBOMeasurement's shared next
    // id.
    NextIdGuard nextId;
};
} // namespace

TEST_F(CBOOmbrelParametersTest, DefaultsAndTheirFrame)
{
    // The default frame must equal OmbrelParametersFrame(7), so the id set here is the one the
    // object writes into its frame.
    CBOMeasurement::SetNextId(7);
    CBOOmbrelParameters parameters;
    EXPECT_EQ(parameters.GetClassId(), 909000);
    EXPECT_FALSE(parameters.IsModified());
    const QByteArray bytes = Bytes(parameters);
    // The byte count pins the whole default frame, with the three part frames nested inside it.
    EXPECT_EQ(bytes.size(), 183);
    EXPECT_EQ(Hex(bytes), Hex(OmbrelParametersFrame(7)));
}

TEST_F(CBOOmbrelParametersTest, ReadingSetsTheNextMeasurementId)
{
    // The ids cover positive, zero, negative and both int extremes. The stored id is taken as it
    // is, with no clamp and no comparison against the current 3: reading -4 leaves GetNextId at
    // -4.
    for (const qint32 stored : {500, 0, -4, INT_MAX, INT_MIN})
    {
        SCOPED_TRACE(stored);
        CBOMeasurement::SetNextId(3);
        SMeasurementFields measurement;
        measurement.method = 6;
        // The part frames are nested as results, then measurement, then general. Zero mode 3,
        // method 6 and factor 2.0 are the values read back from them below.
        Reader reader(OmbrelParametersFrame(stored, ResultsFrame({2, 3, 2, 1, 3, 3, 0}),
                                            MeasurementParametersFrame(measurement),
                                            GeneralFrame(Bits::Two)));
        CBOOmbrelParameters parameters;
        EXPECT_TRUE(parameters.Serialize(reader.ar));
        // AtEnd fails if a read stops before the last byte of the frame.
        EXPECT_TRUE(reader.AtEnd());
        EXPECT_EQ(CBOMeasurement::GetNextId(), stored);
        EXPECT_EQ(parameters.GetResultsParameters().GetZeroMode(), 3);
        EXPECT_EQ(parameters.GetMeasurementParameters().GetMeasurementMethod(), 6);
        EXPECT_EQ(parameters.GetGeneralParameters().GetFactor(), 2.0f);
    }
}

TEST_F(CBOOmbrelParametersTest, AFailedReadLeavesTheCounter)
{
    // The first frame holds a single 16-bit field and nothing after it. The second is a full frame
    // storing id 500 whose measurement part is an empty extend frame.
    for (const QByteArray& bytes : {Frame(ClassId::CBOOmbrelParameters, HexBytes().be16(1)),
                                    OmbrelParametersFrame(500, ResultsFrame(), ExtendFrame({}))})
    {
        SCOPED_TRACE(Hex(bytes));
        CBOMeasurement::SetNextId(3);
        Reader reader(bytes);
        CBOOmbrelParameters parameters;
        EXPECT_FALSE(parameters.Serialize(reader.ar));
        // The counter stays at 3 even though the second frame carries 500, so a failed read does
        // not apply the stored id.
        EXPECT_EQ(CBOMeasurement::GetNextId(), 3);
    }
}

TEST_F(CBOOmbrelParametersTest, APartsChangeIsAChangeOfTheWhole)
{
    CBOOmbrelParameters parameters;
    // Every part's setter, including one on the extend object nested in the measurement part,
    // raises the whole object's signalModified: four setters give four emissions.
    QSignalSpy spy(&parameters, &CBObject::signalModified);
    parameters.GetResultsParameters().SetZeroMode(2);
    parameters.GetMeasurementParameters().SetOption2(5);
    parameters.GetMeasurementParameters().GetExtend().SetBaseOffsetValue(1.0);
    parameters.GetGeneralParameters().SetFactor(3.0f);
    EXPECT_EQ(spy.count(), 4);
    EXPECT_TRUE(parameters.IsModified());
}

TEST_F(CBOOmbrelParametersTest, CopiesTakeAllThreeParts)
{
    CBOOmbrelParameters source;
    source.GetResultsParameters().SetAxisSelection(0);
    source.GetMeasurementParameters().SetOption4(true);
    source.GetGeneralParameters().AddNamedValue(QStringLiteral("A"), 1.5f);
    const QByteArray expected = Bytes(source);

    // The copy constructor takes a source pointer, a parent and a name. The copy writes the same
    // bytes as its source but starts unmodified.
    CBOOmbrelParameters copy(&source, nullptr, "Copy");
    EXPECT_EQ(Hex(Bytes(copy)), Hex(expected));
    EXPECT_FALSE(copy.IsModified());
    EXPECT_EQ(copy.objectName(), "Copy");

    CBOOmbrelParameters assigned;
    QSignalSpy spy(&assigned, &CBObject::signalModified);
    // Assigning all three parts at once raises one signal, not one per part.
    assigned = source;
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(Hex(Bytes(assigned)), Hex(expected));
    // The copy is a copy: it does not follow its source.
    source.GetResultsParameters().SetAxisSelection(1);
    EXPECT_EQ(assigned.GetResultsParameters().GetAxisSelection(), 0);
}

TEST_F(CBOOmbrelParametersTest, ResetKeepsTheNamedValues)
{
    CBOOmbrelParameters parameters;
    parameters.GetMeasurementParameters().SetGridType(2);
    parameters.GetMeasurementParameters().SetOption2(1);
    parameters.GetResultsParameters().SetZeroMode(3);
    parameters.GetGeneralParameters().SetFactor(4.0f);
    parameters.GetGeneralParameters().AddNamedValue(QStringLiteral("A"), 1.5f);
    // Reset puts Option2, zero mode and factor back to 128, 1 and 1.0, and the method to 8 even
    // though the grid type was set to 2. The named value added before survives.
    parameters.Reset();
    EXPECT_EQ(parameters.GetMeasurementParameters().GetOption2(), 128);
    EXPECT_EQ(parameters.GetMeasurementParameters().GetMeasurementMethod(), 8);
    EXPECT_EQ(parameters.GetResultsParameters().GetZeroMode(), 1);
    EXPECT_EQ(parameters.GetGeneralParameters().GetFactor(), 1.0f);
    EXPECT_EQ(parameters.GetGeneralParameters().GetNamedValues().size(), 1);
}

TEST_F(CBOOmbrelParametersTest, DeepStateReachesTheParts)
{
    CBOOmbrelParameters parameters;
    // The second argument true carries the flag down to the parts, and ClearModified(true) clears
    // it on them too.
    parameters.SetModified(CBObject::ModifiedSelf, true);
    EXPECT_TRUE(parameters.GetGeneralParameters().IsModified());
    parameters.ClearModified(true);
    EXPECT_FALSE(parameters.IsModified());
    EXPECT_FALSE(parameters.GetResultsParameters().IsModified());

    parameters.GetGeneralParameters().SetError(3);
    parameters.GetMeasurementParameters().SetError(2);
    // After each SetError the reported error is the one just set: measurement 2 over general 3,
    // then results 1, then the object's own 9.
    EXPECT_EQ(parameters.GetLastError(false), 2);
    parameters.GetResultsParameters().SetError(1);
    EXPECT_EQ(parameters.GetLastError(false), 1);
    parameters.SetError(9);
    EXPECT_EQ(parameters.GetLastError(false), 9);
    // With true the parts are cleared as well, so no part error is left to surface as a nonzero
    // value.
    parameters.ClearError(true);
    EXPECT_EQ(parameters.GetLastError(false), 0);
}
