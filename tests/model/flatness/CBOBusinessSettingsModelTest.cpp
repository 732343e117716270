/*
 * Checks the flatness settings model alone and once installed as the model of the settings
 * singleton. Int keys 6 to 11 get fixed values; any other key tried is refused, with its output
 * set to -1, false or the undefined mark. The base class's answers and its class id 800039 stay as
 * they are.
 */
#include "FlatnessTestModel.h"
#include "Undefined.h"

#include <gtest/gtest.h>

namespace
{
struct SIntCase
{
    int key;
    int value;
    bool known;
};

// Refused keys include 5 and 12, next to the answered range, as well as 0 and -1; each expects the
// output overwritten to -1 rather than left at the test's start value of 12345.
const SIntCase intCases[] = {
    {6, 144, true}, {7, 140, true}, {8, 3, true},    {9, 100, true}, {10, 2, true},
    {11, 20, true}, {5, -1, false}, {12, -1, false}, {0, -1, false}, {-1, -1, false},
};
} // namespace

TEST(CBOBusinessSettingsModelTest, AnswersTheFlatnessIntKeys)
{
    CFlatnessTestModel model;
    for (const SIntCase& c : intCases)
    {
        SCOPED_TRACE(c.key);
        int value = 12345;
        EXPECT_EQ(model.QueryInt(c.key, value), c.known);
        EXPECT_EQ(value, c.value);
    }
}

TEST(CBOBusinessSettingsModelTest, KnowsNoBoolOrDoubleKey)
{
    CFlatnessTestModel model;
    for (int key : {0, 6, 11, 12, 16})
    {
        SCOPED_TRACE(key);
        bool flag = true;
        EXPECT_FALSE(model.QueryBool(key, flag));
        EXPECT_FALSE(flag);
        double number = 1.0;
        EXPECT_FALSE(model.QueryDouble(key, number));
        EXPECT_EQ(number, UNDEFINED_DOUBLE);
    }
}

TEST(CBOBusinessSettingsModelTest, KeepsTheBaseAnswersAndItsId)
{
    CFlatnessTestModel model;
    EXPECT_EQ(model.GetClassId(), 800039);
    EXPECT_EQ(model.GetAngleUnit(), 6);
    EXPECT_EQ(model.GetSeparatorChar(), ',');
    EXPECT_TRUE(model.GetString7().isNull());
}

TEST(CBOBusinessSettingsModelTest, AnswersThroughTheSettingsOnceInstalled)
{
    FlatnessSettingsScope scope;
    int value = 0;
    EXPECT_TRUE(CBBusinessSettings::GetInstance()->QueryInt(11, value));
    EXPECT_EQ(value, 20);
    EXPECT_EQ(CBBusinessSettings::GetInstance()->GetModel()->GetClassId(), 800039);
}
