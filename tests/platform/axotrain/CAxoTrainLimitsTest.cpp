/*
 * CAxoTrainLimits keeps one range per id, added with AddDimLimit and read through CheckLimit,
 * GetMin, GetMax and GetLimit. CheckLimit answers 0 for a value within the inclusive bounds, for
 * an undefined value, or for an id with no limit. Otherwise it answers a below or above code.
 * Through its optional pointer it writes either the value itself or the bound that was broken.
 * Each bound can be left unchecked, and a limit may carry a second range in inches that checks
 * ignore. Adding an id again reuses the same limit object.
 */
#include "CAxoError.h"
#include "CAxoSettings.h"
#include "CAxoTrainLimits.h"
#include "CAxoUnit.h"
#include "CAxoValue.h"

#include <gtest/gtest.h>

namespace
{
constexpr float U = CAxoSettings::UNDEFINED;

// One row: the value and id fed to CheckLimit, the code it must answer and what it must write
// through out.
struct CheckCase
{
    const char* name;
    float value;
    int id;
    int code;
    float out;
};
} // namespace

TEST(CAxoTrainLimitsTest, CheckLimitAnswersACodeAndTheValueToUse)
{
    CAxoTrainLimits limits;
    // After the id come minimum, maximum, threshold, then whether the minimum and the maximum are
    // checked, as ids 40 and 41 below show.
    limits.AddDimLimit(8, 1.0f, 89.0f, 1.0f, true, true);
    limits.AddDimLimit(9, -1000000.0f, 1000000.0f, 1.0f, true, true);
    limits.AddDimLimit(17, 0.0f, 10.0f, 1.0f, true, true);
    limits.AddDimLimit(40, 0.0f, 5.0f, 1.0f, false, true);
    limits.AddDimLimit(41, 0.0f, 5.0f, 1.0f, true, false);
    // For example, 0.5 against 1..89 answers the below code and writes 1, the bound it broke. An
    // undefined value or an unknown id passes and comes back unchanged.
    const CheckCase cases[] = {
        {"inside", 45.0f, 8, 0, 45.0f},
        {"lower bound", 1.0f, 8, 0, 1.0f},
        {"upper bound", 89.0f, 8, 0, 89.0f},
        {"below", 0.5f, 8, CAxoError::ErrorBelowLimit, 1.0f},
        {"above", 90.0f, 8, CAxoError::ErrorAboveLimit, 89.0f},
        {"far below", -1e30f, 8, 12, 1.0f},
        {"distance above", 2000000.0f, 9, 13, 1000000.0f},
        {"count above", 11.0f, 17, 13, 10.0f},
        {"undefined", U, 8, 0, U},
        {"unknown id", 1e9f, 99, 0, 1e9f},
        {"unknown id, undefined", U, 99, 0, U},
        {"lower bound not tested", -3.0f, 40, 0, -3.0f},
        {"upper bound tested", 6.0f, 40, 13, 5.0f},
        {"upper bound not tested", 6.0f, 41, 0, 6.0f},
        {"lower bound tested", -3.0f, 41, 12, 0.0f},
    };
    for (const CheckCase& c : cases)
    {
        // 7 is a value no row expects, so each row proves out is written on the passing path too.
        float out = 7.0f;
        EXPECT_EQ(limits.CheckLimit(c.value, c.id, &out), c.code) << c.name;
        EXPECT_EQ(out, c.out) << c.name;
        // The same code comes back without the pointer, so out is optional and never changes the
        // answer.
        EXPECT_EQ(limits.CheckLimit(c.value, c.id), c.code) << c.name << " without out";
    }
}

TEST(CAxoTrainLimitsTest, BoundsOfTheTable)
{
    CAxoTrainLimits limits;
    EXPECT_EQ(limits.GetCount(), 0);
    limits.AddDimLimit(8, 1.0f, 89.0f, 1.0f, true, true);
    EXPECT_EQ(limits.GetMin(8), 1.0f);
    EXPECT_EQ(limits.GetMax(8), 89.0f);
    // Unknown ids read 0 for both bounds, which looks like a real zero bound. GetLimit returning
    // nullptr is how the two cases differ.
    EXPECT_EQ(limits.GetMin(18), 0.0f) << "an id not in the table";
    EXPECT_EQ(limits.GetMax(18), 0.0f);
    EXPECT_EQ(limits.GetLimit(18), nullptr);
    ASSERT_NE(limits.GetLimit(8), nullptr);
    EXPECT_EQ(limits.GetLimit(8)->GetId(), 8);
    // The six-argument form leaves the inch range undefined.
    EXPECT_FALSE(CAxoSettings::IsDefined(limits.GetLimit(8)->GetMinInch())) << "one range";
}

TEST(CAxoTrainLimitsTest, TheSecondRangeIsInInchesAndChecksUseTheFirst)
{
    CAxoTrainLimits limits;
    // Eight-argument form: metric range, inch range, threshold, then the check flags. -600 and 600
    // mils become -0.6 and 0.6 inch.
    CAxoDimLimit* limit = limits.AddDimLimit(30, -15.0f, 15.0f, CAxoUnit::Mils2Inch(-600.0f),
                                             CAxoUnit::Mils2Inch(600.0f), 1.0f, true, true);
    ASSERT_NE(limit, nullptr);
    limit->SetValueInfo(CAxoUnit::TypeLength, CAxoValue::SizeResult);
    EXPECT_EQ(limits.GetLimit(30), limit);
    EXPECT_EQ(limit->GetMin(), -15.0f);
    EXPECT_EQ(limit->GetMax(), 15.0f);
    EXPECT_FLOAT_EQ(limit->GetMinInch(), -0.6f);
    EXPECT_FLOAT_EQ(limit->GetMaxInch(), 0.6f);
    EXPECT_EQ(limit->GetThreshold(), 1.0f);
    EXPECT_TRUE(limit->IsMinChecked());
    EXPECT_TRUE(limit->IsMaxChecked());
    EXPECT_EQ(limit->GetValueType(), CAxoUnit::TypeLength);
    EXPECT_EQ(limit->GetValueSize(), CAxoValue::SizeResult);

    float out = 0.0f;
    // 10 lies within -15..15 but far above the inch maximum of 0.6, so a pass shows the first
    // range is the one checked.
    EXPECT_EQ(limits.CheckLimit(10.0f, 30, &out), 0) << "10 mm is inside, 10 inch would not be";
    EXPECT_EQ(limits.CheckLimit(0.5f, 30, &out), 0);
    // 16 exceeds 15, so the above code comes back and out is set to 15.
    EXPECT_EQ(limits.CheckLimit(16.0f, 30, &out), 13);
    EXPECT_EQ(out, 15.0f);
}

TEST(CAxoTrainLimitsTest, ALimitAddedAgainReplacesTheRangesInPlace)
{
    CAxoTrainLimits limits;
    CAxoDimLimit* first = limits.AddDimLimit(13, 0.0f, 50.0f, 1.0f, true, true);
    first->SetValueInfo(CAxoUnit::TypeLength, CAxoValue::SizeDimension);
    // The second add returns the first object, now holding the range 2..24.
    CAxoDimLimit* second = limits.AddDimLimit(13, 2.0f, 24.0f, 1.0f, true, true);
    EXPECT_EQ(second, first) << "a pointer to the limit stays valid";
    EXPECT_EQ(limits.GetCount(), 1);
    EXPECT_EQ(limits.GetMax(13), 24.0f);
    // Replacing also resets the value info set just before, so it must be set again after a limit
    // is added anew.
    EXPECT_EQ(second->GetValueType(), 0) << "the new limit's value info";
}

// The limit table of the Tolvane shaft engine: each limit answers for the
// values just inside and just outside it.
TEST(CAxoTrainLimitsTest, TheShaftEnginesTable)
{
    struct Row
    {
        int id;
        float minimum;
        float maximum;
    };
    // Each id appears once and in no particular order, so the count after adding must be exactly
    // 15.
    const Row rows[] = {
        {1, 1, 100000},   {2, 1, 100000},  {9, -1000000, 1000000}, {8, 1, 89},
        {3, 2, 99999},    {4, -1000, 1000}, {5, -100000, 100000},  {6, -1000000, 1000000},
        {7, -1000, 1000}, {14, -1000000, 1000000}, {10, 0, 100000}, {17, 0, 10},
        {13, 0, 50},      {18, 0, 40},      {21, 0, 50},
    };
    CAxoTrainLimits limits;
    for (const Row& row : rows)
        limits.AddDimLimit(row.id, row.minimum, row.maximum, 1.0f, true, true);
    EXPECT_EQ(limits.GetCount(), 15);
    for (const Row& row : rows)
    {
        float out = 0.0f;
        EXPECT_EQ(limits.CheckLimit(row.minimum, row.id, &out), 0) << row.id;
        EXPECT_EQ(limits.CheckLimit(row.maximum, row.id, &out), 0) << row.id;
        // One step past each bound must fail and write that bound. All bounds are at most 1e6 in
        // size, where adding or subtracting 1 is still exact in float.
        EXPECT_EQ(limits.CheckLimit(row.minimum - 1.0f, row.id, &out), 12) << row.id;
        EXPECT_EQ(out, row.minimum);
        EXPECT_EQ(limits.CheckLimit(row.maximum + 1.0f, row.id, &out), 13) << row.id;
        EXPECT_EQ(out, row.maximum);
    }
}
