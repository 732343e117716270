/*
 * Tests the starting values and value rules of Hollin measurements and nearby items: each kind's
 * measurement mode, how the dial maps reading indexes, when laser drift is on, the averaging index
 * for a sample count, and times kept as whole 64-bit seconds. Factories made by New<T> return free
 * instances, and Releaser hands them back through ReleaseInstance so that each table row cleans up
 * even when an expectation fails.
 */
#include "CAxoHollinAbsoluteMeasurement.h"
#include "CAxoHollinDialIndicatorMeasurement.h"
#include "CAxoHollinEllipseMeasurement.h"
#include "CAxoHollinLaserSetup.h"
#include "CAxoHollinManualMeasurement.h"
#include "CAxoHollinMoveMeasurement.h"
#include "CAxoHollinTurbineMeasurement.h"
#include "CAxoHollinTwoPointMeasurement.h"
#include "CAxoMeasurementJob.h"
#include "CAxoSensorBaseMeasurement.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>

namespace
{
template <class T>
std::function<CAxoHollinMeasurement*()> New()
{
    // Returns the kind's CreateInstance through the base pointer type, so one table can hold
    // factories of mixed kinds.
    return [] { return T::CreateInstance(); };
}

struct Releaser
{
    // Lets unique_ptr end the object with ReleaseInstance instead of delete.
    void operator()(CAxoObject* object) const { object->ReleaseInstance(); }
};
} // namespace

TEST(CAxoHollinMeasurementTest, ANewMeasurementHasItsClasssMode)
{
    struct SRow
    {
        const char* name;
        std::function<CAxoHollinMeasurement*()> create;
        int mode;
    };
    // Each kind starts with its own mode and with the null time, which is checked in the loop.
    const SRow rows[] = {
        {"ellipse", New<CAxoHollinEllipseMeasurement>(), 0},
        {"dial indicator", New<CAxoHollinDialIndicatorMeasurement>(), 6},
        {"manual", New<CAxoHollinManualMeasurement>(), 7},
        {"move", New<CAxoHollinMoveMeasurement>(), 8},
        {"absolute", New<CAxoHollinAbsoluteMeasurement>(), 11},
        {"two points", New<CAxoHollinTwoPointMeasurement>(), 13},
        {"turbine", New<CAxoHollinTurbineMeasurement>(), 14},
    };
    for (const SRow& row : rows)
    {
        const std::unique_ptr<CAxoHollinMeasurement, Releaser> measurement(row.create());
        EXPECT_EQ(measurement->GetMeasurementMode(), row.mode) << row.name;
        EXPECT_EQ(measurement->GetTime(), CAxoSettings::NULL_TIME) << row.name;
    }
}

// Readings 0 to 4 are the dial's; any other index stands for reading 0.
TEST(CAxoHollinMeasurementTest, DialIndicatorReadingsOutsideTheTableAreReadingZero)
{
    CAxoHollinDialIndicatorMeasurement dial;
    // Readings 0 to 4 get 10 to 14, so each slot is told apart by its value.
    for (int index = 0; index < CAxoHollinDialIndicatorMeasurement::READINGS; ++index)
        dial.SetRadialReading(index, static_cast<float>(10 + index));
    // Indexes 5, -1 and INT_MIN all read reading 0's value of 10.
    const struct
    {
        int index;
        float reading;
    } rows[] = {{0, 10.0f}, {3, 13.0f}, {4, 14.0f}, {5, 10.0f}, {-1, 10.0f}, {INT_MIN, 10.0f}};
    for (const auto& row : rows)
        EXPECT_EQ(dial.GetRadialReading(row.index).GetValue(true), row.reading) << row.index;

    // A write at index 7 also lands on reading 0: reading 0 becomes 0.5, while reading 4 keeps 14.
    dial.SetRadialReading(7, 0.5f);
    EXPECT_EQ(dial.GetRadialReading(0).GetValue(true), 0.5f);
    EXPECT_EQ(dial.GetRadialReading(4).GetValue(true), 14.0f);
}

// A drift needs a start and an end point.
TEST(CAxoHollinMeasurementTest, TheLaserDriftIsOnFromTwoTrendPoints)
{
    CAxoHollinMoveMeasurement move;
    // The check runs before each add, so enabled[count] is the state with count points: off for 0
    // and 1, on for 2 and 3.
    const bool enabled[] = {false, false, true, true};
    for (int count = 0; count < 4; ++count)
    {
        EXPECT_EQ(move.IsLaserDriftEnabled(), enabled[count]) << count << " points";
        move.AddTrendPoint(CAxoHollinTrendPoint::CreateInstance());
    }
    // Removing the points turns drift off again.
    move.RemoveAllTrendPoints();
    EXPECT_FALSE(move.IsLaserDriftEnabled());
}

TEST(CAxoHollinMeasurementTest, AveragingIndexesOfSampleCounts)
{
    // The table fits floor(log2(samples)) - 3, floored at 0: 16 gives 1, 255 gives 4, 256 gives 5,
    // and both 2^30 and INT_MAX give 27. Zero, negative and fewer than 16 samples all give 0.
    const struct
    {
        int samples;
        int index;
    } rows[] = {{INT_MIN, 0}, {0, 0},   {7, 0},   {8, 0},   {15, 0},       {16, 1},
                {128, 4},     {255, 4}, {256, 5}, {512, 6}, {1 << 30, 27}, {INT_MAX, 27}};
    for (const auto& row : rows)
        EXPECT_EQ(CAxoSensorBaseMeasurement::GetIndexFromAveriging(row.samples), row.index)
            << row.samples;
}

// Times are seconds since 1970 as given, 1900 as well; never set, they are
// the null time.
TEST(CAxoHollinMeasurementTest, TimesAreKeptWhole)
{
    // The seconds at 1900-01-01 relative to 1970, kept unchanged by each setter and getter.
    constexpr std::int64_t year1900 = -2208988800;
    CAxoHollinLaserSetup setup;
    CAxoHollinTrendPoint point;
    CAxoMeasurementJob job;
    EXPECT_EQ(setup.GetTime(), CAxoSettings::NULL_TIME);
    EXPECT_EQ(point.GetTime(), CAxoSettings::NULL_TIME);
    EXPECT_EQ(job.GetCreationDate(), CAxoSettings::NULL_TIME);
    EXPECT_EQ(job.GetModifiedDate(), CAxoSettings::NULL_TIME);
    setup.SetTime(year1900);
    point.SetTime(year1900);
    job.SetModifiedDate(year1900);
    EXPECT_EQ(setup.GetTime(), year1900);
    EXPECT_EQ(point.GetTime(), year1900);
    EXPECT_EQ(job.GetModifiedDate(), year1900);
}
