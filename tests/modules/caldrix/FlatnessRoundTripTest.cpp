/*
 * Tests that a flatness job converted to a host train and back matches the original once a list of
 * rules has edited the original. Each job builder feeds the parameterized test. Both sides are
 * compared as listings after being written and read again. A second test checks that every rule
 * changes at least one job's listing, so no rule passes by changing nothing.
 */
#include "CAxoTrain.h"
#include "CBOGeneralParameters.h"
#include "CConverterOstrelBrevikToPCFlatness.h"
#include "CConverterPCToOstrelBrevikFlatness.h"
#include "FlatnessTestModel.h"
#include "InstrumentFlatnessJobs.h"
#include "InstrumentFlatnessListing.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace InstrumentFlatness;

// What the host's plane cannot carry, each with its rule, applied to the
// original job in this order to give the job that comes back.
struct SRule
{
    // Shown by SCOPED_TRACE while the rule is applied, and in the rules test while its result is
    // checked.
    const char* rule;
    // Edits a loaded job in place into what the round trip is expected to return.
    void (*apply)(CBOOmbrelWork& work);
};

CBOSingleLineGrid* LineOf(CBOOmbrelWork& work)
{
    // Null for rectangular and circular grids, so the line-only rules leave those jobs alone.
    return qobject_cast<CBOSingleLineGrid*>(work.GetGrid());
}

template <typename Visit> void ForEachMeasurement(CBOOmbrelWork& work, Visit visit)
{
    for (CBOPoint* point : work.GetGrid()->GetPoints())
    {
        for (int i = 0; i < point->GetMeasurementCount(); ++i)
            visit(*point->GetMeasurement(i));
    }
}

// Applied in array order to the expected job.
const SRule rules[] = {
    {"the job extend's base offset has no field in the device record",
     [](CBOOmbrelWork& work)
     { work.GetParameters().GetMeasurementParameters().GetExtend().SetBaseOffsetValue(0); }},
    {"measurement option 4 has no field in the device record",
     [](CBOOmbrelWork& work) { work.GetParameters().GetMeasurementParameters().SetOption4(false); }},
    {"results option 3 has no field in the device record: its default 1",
     [](CBOOmbrelWork& work) { work.GetParameters().GetResultsParameters().SetOption3(1); }},
    {"the point-result mode has no field in the device record: its default 2",
     [](CBOOmbrelWork& work)
     { work.GetParameters().GetResultsParameters().SetPointResultMode(2); }},
    {"the general parameters are no part of the plane: a new job's",
     [](CBOOmbrelWork& work) { work.GetParameters().GetGeneralParameters().Clear(); }},
    {"only the selected tolerance's active limit crosses: the first tolerance takes it as its "
     "manual and active limit of axis 1, manual when it is defined; the others go",
     [](CBOOmbrelWork& work)
     {
         CBOGrid& grid = *work.GetGrid();
         CBOToleranceTable& table = grid.GetToleranceTable();
         CBValue limit;
         // The limit is read before RemoveAllButFirst runs, because the builders select tolerance
         // 1, which the cut removes.
         limit = *table.GetTolerance(int(grid.GetSelectedTolerance()))->GetActiveLimit(2);
         table.RemoveAllButFirst();
         grid.SetSelectedTolerance(0);
         CBOTolerance& first = *table.GetTolerance(0);
         first.SetManualLimit(limit, 1);
         first.SetLimit(limit, 1);
         // An undefined limit leaves the first tolerance automatic; a defined one makes it manual.
         first.SetAutomatic(!limit.IsDefined());
     }},
    {"a move measurement's second reading and move result have no host field: their defaults",
     [](CBOOmbrelWork& work)
     {
         ForEachMeasurement(work,
                            [](CBOMeasurement& m)
                            {
                                if (auto* move = qobject_cast<CBOMoveMeasurement*>(&m))
                                {
                                    // A default-constructed move measurement supplies the default
                                    // second reading and move result.
                                    const CBOMoveMeasurement fresh;
                                    move->GetSecondReading() = fresh.GetSecondReading();
                                    move->SetMoveResult(fresh.GetMoveResult());
                                }
                            });
     }},
    {"a sensor text comes back as the number its characters 4 to 7 begin with",
     [](CBOOmbrelWork& work)
     {
         ForEachMeasurement(
             work,
             [](CBOMeasurement& m)
             {
                 if (auto* sensor = qobject_cast<CBOSensorMeasurement*>(&m))
                 {
                     // Uses the converter's own SensorNumber, so the expectation follows its
                     // parsing. FillSensor's texts are ten characters with a zero-padded
                     // four-digit number after the first four.
                     sensor->SetText(QString::number(
                         CConverterOstrelBrevikToPCFlatness::SensorNumber(sensor->GetText().toStdWString())));
                 }
             });
     }},
    {"measurement texts have no host field",
     [](CBOOmbrelWork& work)
     { ForEachMeasurement(work, [](CBOMeasurement& m) { m.SetMeasurementText(QString()); }); }},
    {"points come back named by hand with the names they had",
     [](CBOOmbrelWork& work)
     {
         for (CBOPoint* point : work.GetGrid()->GetPoints())
             point->SetName(point->GetName());
     }},
    {"a line's dimension offset does not cross: a new line's",
     [](CBOOmbrelWork& work)
     {
         if (CBOSingleLineGrid* line = LineOf(work))
             line->GetDimensionOffset() = CBOSingleLineGrid().GetDimensionOffset();
     }},
    {"a line's descending names have no host field: its names come back by hand",
     [](CBOOmbrelWork& work)
     {
         if (CBOSingleLineGrid* line = LineOf(work))
             line->SetDescendingNames(false);
     }},
};

struct SJob
{
    const char* name;
    bool (*build)(CBOOmbrelWork& work);
};

// BuildRectangular takes columns before rows, so Rectangular3x4 has 3 rows of 4 columns.
const SJob jobs[] = {
    {"Line", &BuildLine},
    {"Rectangular1x6", [](CBOOmbrelWork& work) { return BuildRectangular(work, 6, 1); }},
    {"Rectangular3x4", [](CBOOmbrelWork& work) { return BuildRectangular(work, 4, 3); }},
    {"Circular3x8", &BuildCircular},
};

// The work written and read again, as the instrument reads what it is sent.
QString ReloadedListing(CBOOmbrelWork& work)
{
    // Both sides of a comparison go through the same write and read, so values the file does not
    // keep cannot make them differ. EXPECT rather than ASSERT lets a failed load still produce a
    // listing.
    CBOOmbrelWork reloaded;
    EXPECT_TRUE(Load(reloaded, Saved(work)));
    return Listing(reloaded);
}

class FlatnessRoundTripTest : public testing::TestWithParam<SJob>
{
protected:
    // Held for the whole test, since the job builders need the flatness settings layer installed.
    FlatnessSettingsScope settings;
};
} // namespace

// A job the instrument holds goes to the host and comes back; written and
// read again it is the original but for the rules above.
TEST_P(FlatnessRoundTripTest, ComesBackAsItWasButForTheRules)
{
    CBOOmbrelWork built;
    // The original is a reloaded copy of the built job, so the conversion starts from what a
    // written file holds.
    ASSERT_TRUE(GetParam().build(built));
    const QByteArray file = Saved(built);
    CBOOmbrelWork original;
    ASSERT_TRUE(Load(original, file));

    CAxoTrain train;
    CConverterOstrelBrevikToPCFlatness toHost;
    // Both converters report success as 0.
    ASSERT_EQ(toHost.Convert(&train, original), 0);
    CBOOmbrelWork returned;
    CConverterPCToOstrelBrevikFlatness back;
    ASSERT_EQ(back.Convert(returned, &train), 0);
    EXPECT_FALSE(returned.AreMeasurementsOmitted());

    CBOOmbrelWork expected;
    // The expectation is loaded from the same bytes rather than copied from the original, because
    // the rules edit it in place.
    ASSERT_TRUE(Load(expected, file));
    for (const SRule& rule : rules)
    {
        SCOPED_TRACE(rule.rule);
        rule.apply(expected);
    }
    EXPECT_EQ(ReloadedListing(returned).toStdString(), ReloadedListing(expected).toStdString());
}

// Each rule names a real difference: the jobs set every field it resets
// off its default.
TEST(FlatnessRoundTripRules, EachRuleChangesOneOfTheJobs)
{
    FlatnessSettingsScope settings;
    for (const SRule& rule : rules)
    {
        SCOPED_TRACE(rule.rule);
        bool changed = false;
        for (const SJob& job : jobs)
        {
            CBOOmbrelWork work;
            ASSERT_TRUE(job.build(work));
            const QString before = ReloadedListing(work);
            rule.apply(work);
            // Each job is rebuilt for every rule, so each rule is tested alone, not after the
            // rules before it. One changed job is enough.
            changed = changed || ReloadedListing(work) != before;
        }
        EXPECT_TRUE(changed);
    }
}

// Names each instance after its job, such as
// Jobs/FlatnessRoundTripTest.ComesBackAsItWasButForTheRules/Line.
INSTANTIATE_TEST_SUITE_P(Jobs, FlatnessRoundTripTest, testing::ValuesIn(jobs),
                         [](const testing::TestParamInfo<SJob>& info)
                         { return std::string(info.param.name); });
