/*
 * Checks CBOResultsParameters, seven integer settings that are written and read in a fixed order.
 * Fields collects the getters into a ResultsFields in that order, so a whole object can be
 * compared with DEFAULT_RESULTS or with a frame built by ResultsFrame in the fixtures. Reading
 * replaces each value outside its range with a fallback, while writing stores whatever is held.
 * Setters, assignment and Reset differ in whether they emit signalModified.
 */
#include "CBOResultsParameters.h"
#include "ArchiveBuffers.h"
#include "ParameterFixtures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <climits>

namespace
{
// The getters in file order.
ResultsFields Fields(const CBOResultsParameters& p)
{
    // The order must match the frame layout, since the same ResultsFields is handed to
    // ResultsFrame.
    return {p.GetOption1(), p.GetZeroMode(),        p.GetReferenceMode(), p.GetOption2(),
            p.GetOption3(), p.GetPointResultMode(), p.GetAxisSelection()};
}

struct SReadCase
{
    const char* name;
    ResultsFields stored;
    ResultsFields loaded;
};

// The accepted ranges, read from the upper and lower ends: option 1 from 1 to 4, zero mode 1 to 3,
// reference mode 1 to 2, option 2 from 1 to 2, option 3 and point result mode 1 to 3, and axis
// selection 0 to 2. A value outside its range loads as 1, except option 2 and axis selection,
// which load as 2.
const SReadCase readCases[] = {
    {"defaults", DEFAULT_RESULTS, DEFAULT_RESULTS},
    {"all 0", {0, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 2, 1, 1, 0}},
    {"all 9", {9, 9, 9, 9, 9, 9, 9}, {1, 1, 1, 2, 1, 1, 2}},
    {"all -1", {-1, -1, -1, -1, -1, -1, -1}, {1, 1, 1, 2, 1, 1, 2}},
    {"upper ends", {4, 3, 2, 2, 3, 3, 2}, {4, 3, 2, 2, 3, 3, 2}},
    {"lower ends", {1, 1, 1, 1, 1, 1, 0}, {1, 1, 1, 1, 1, 1, 0}},
    {"one past the upper ends", {5, 4, 3, 3, 4, 4, 3}, {1, 1, 1, 2, 1, 1, 2}},
    {"extremes",
     {INT_MIN, INT_MAX, INT_MIN, INT_MAX, INT_MIN, INT_MAX, INT_MIN},
     {1, 1, 1, 2, 1, 1, 2}},
};
} // namespace

TEST(CBOResultsParametersTest, DefaultsAndTheirFrame)
{
    CBOResultsParameters parameters;
    EXPECT_EQ(parameters.GetClassId(), 900000);
    EXPECT_EQ(Fields(parameters), DEFAULT_RESULTS);
    const QByteArray bytes = Bytes(parameters);
    // The default values write a 40-byte frame, and a fresh object is not marked modified.
    EXPECT_EQ(bytes.size(), 40);
    EXPECT_EQ(Hex(bytes), Hex(ResultsFrame()));
    EXPECT_FALSE(parameters.IsModified());
}

TEST(CBOResultsParametersTest, ReadingReplacesValuesOutOfRange)
{
    for (const SReadCase& c : readCases)
    {
        SCOPED_TRACE(c.name);
        Reader reader(ResultsFrame(c.stored));
        CBOResultsParameters parameters;
        QSignalSpy spy(&parameters, &CBObject::signalModified);
        // Reading consumes the whole frame and emits no signal, even when it replaces values.
        EXPECT_TRUE(parameters.Serialize(reader.ar));
        EXPECT_TRUE(reader.AtEnd());
        EXPECT_EQ(Fields(parameters), c.loaded);
        EXPECT_EQ(spy.count(), 0);
    }
}

TEST(CBOResultsParametersTest, WritesWhatItHoldsWithoutRangeChecks)
{
    // The setters take any int: zero mode -3 and point result mode 9 are held and written as
    // given, so ranges are checked only when reading.
    CBOResultsParameters parameters;
    parameters.SetOption1(7);
    parameters.SetZeroMode(-3);
    parameters.SetReferenceMode(2);
    parameters.SetOption2(0);
    parameters.SetOption3(3);
    parameters.SetPointResultMode(9);
    parameters.SetAxisSelection(1);
    const ResultsFields held = {7, -3, 2, 0, 3, 9, 1};
    EXPECT_EQ(Fields(parameters), held);
    EXPECT_EQ(Hex(Bytes(parameters)), Hex(ResultsFrame(held)));
}

TEST(CBOResultsParametersTest, SettersSignalOnlyAChange)
{
    using Setter = void (CBOResultsParameters::*)(int);
    using Getter = int (CBOResultsParameters::*)() const;
    // Setter and getter member pointers let one loop check every field the same way.
    const std::pair<Setter, Getter> members[] = {
        {&CBOResultsParameters::SetZeroMode, &CBOResultsParameters::GetZeroMode},
        {&CBOResultsParameters::SetReferenceMode, &CBOResultsParameters::GetReferenceMode},
        {&CBOResultsParameters::SetOption1, &CBOResultsParameters::GetOption1},
        {&CBOResultsParameters::SetAxisSelection, &CBOResultsParameters::GetAxisSelection},
        {&CBOResultsParameters::SetOption2, &CBOResultsParameters::GetOption2},
        {&CBOResultsParameters::SetOption3, &CBOResultsParameters::GetOption3},
        {&CBOResultsParameters::SetPointResultMode, &CBOResultsParameters::GetPointResultMode},
    };
    for (size_t i = 0; i < std::size(members); ++i)
    {
        SCOPED_TRACE(i);
        CBOResultsParameters parameters;
        QSignalSpy spy(&parameters, &CBObject::signalModified);
        const auto [set, get] = members[i];
        (parameters.*set)((parameters.*get)());
        EXPECT_EQ(spy.count(), 0);
        (parameters.*set)(3);
        EXPECT_EQ((parameters.*get)(), 3);
        EXPECT_EQ(spy.count(), 1); // no default is 3
    }
}

TEST(CBOResultsParametersTest, AssignmentCopiesAndSignalsResetDoesNotSignal)
{
    CBOResultsParameters source;
    source.SetZeroMode(3);
    source.SetAxisSelection(0);
    source.SetPointResultMode(1);
    CBOResultsParameters target;
    QSignalSpy spy(&target, &CBObject::signalModified);
    // Assignment copies all seven fields and emits one signal for the whole copy.
    target = source;
    EXPECT_EQ(Fields(target), Fields(source));
    EXPECT_EQ(spy.count(), 1);

    // Reset restores the defaults without emitting, so the count stays at 1.
    target.Reset();
    EXPECT_EQ(Fields(target), DEFAULT_RESULTS);
    EXPECT_EQ(spy.count(), 1);
}
