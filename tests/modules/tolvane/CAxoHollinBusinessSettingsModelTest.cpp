/*
 * Checks the Hollin settings model's int limits, which ids it answers as bools, its fixed units
 * and names, and that CBBusinessSettings passes its answers on once it is installed.
 */
#include "CAxoHollinBusinessSettingsModel.h"
#include "CBBusinessSettings.h"
#include "CQVUnit.h"
#include "SettingsAnswer.h"
#include "Undefined.h"

#include <gtest/gtest.h>

using Q = SSettingsAnswer;

TEST(CAxoHollinBusinessSettingsModelTest, AnswersTheInstrumentsLimits)
{
    CAxoHollinBusinessSettingsModel model;
    // Ints only for ids 6 to 9; bools for 10, 11 and 16, with 11 false and 12 unanswered, unlike
    // the other model, where 12 is the 60 Hz flag.
    ExpectAnswers(model, {
                             {Q::Int, 6, 60, true},
                             {Q::Int, 7, 120, true},
                             {Q::Int, 8, 30, true},
                             {Q::Int, 9, 2, true},
                             {Q::Int, 10, -1, false},
                             {Q::Int, 16, -1, false},
                             {Q::Int, 5, -1, false},
                             {Q::Bool, 16, 1, true},
                             {Q::Bool, 10, 1, true},
                             {Q::Bool, 11, 0, true},
                             {Q::Bool, 12, 0, false},
                             {Q::Bool, 6, 0, false},
                             {Q::Double, 6, UNDEFINED_DOUBLE, false},
                             {Q::Double, 16, UNDEFINED_DOUBLE, false},
                         });
}

TEST(CAxoHollinBusinessSettingsModelTest, FixesUnitsAndNames)
{
    CAxoHollinBusinessSettingsModel model;
    ExpectFixedSettings(model, 800039);
}

TEST(CAxoHollinBusinessSettingsModelTest, TheInstalledModelAnswersTheInstrumentModel)
{
    CBBusinessSettings* settings = CBBusinessSettings::GetInstance();
    // Reset before and after so the shared singleton carries no model between tests.
    settings->ResetModel();
    ASSERT_TRUE(settings->SetModel(new CAxoHollinBusinessSettingsModel));
    EXPECT_EQ(settings->GetUnitSystem(), CQVUnit::UnitMetric);
    // Starts false so only the installed model's answer can make it true.
    bool extraTypes = false;
    EXPECT_TRUE(settings->QueryBool(16, extraTypes));
    EXPECT_TRUE(extraTypes);
    settings->ResetModel();
}
