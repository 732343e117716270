#include "CAxoBusinessSettingsModel.h"
#include "CBBusinessSettings.h"
#include "CQVUnit.h"
#include "SettingsAnswer.h"
#include "Undefined.h"

#include <gtest/gtest.h>

using Q = SSettingsAnswer;

TEST(CAxoBusinessSettingsModelTest, AnswersTheInstrumentsLimits)
{
    CAxoBusinessSettingsModel model;
    ExpectAnswers(model, {
                             {Q::Int, 6, 14, true},
                             {Q::Int, 7, 10, true},
                             {Q::Int, 8, 50, true},
                             {Q::Int, 9, 50, true},
                             {Q::Int, 10, 40, true},
                             {Q::Int, 11, 50, true},
                             {Q::Int, 13, -1, true},
                             {Q::Int, 12, -1, false},
                             {Q::Int, 0, -1, false},
                             {Q::Int, 14, -1, false},
                             {Q::Bool, 12, 0, true},
                             {Q::Bool, 13, 0, false},
                             {Q::Bool, 6, 0, false},
                             {Q::Double, 6, UNDEFINED_DOUBLE, false},
                             {Q::Double, 12, UNDEFINED_DOUBLE, false},
                         });
}

TEST(CAxoBusinessSettingsModelTest, FixesUnitsAndNames)
{
    CAxoBusinessSettingsModel model;
    ExpectFixedSettings(model, 357000);
}

TEST(CAxoBusinessSettingsModelTest, EveryNewModelClearsThe60HzFlag)
{
    CAxoBusinessSettingsModel::SetTolerances60Hz(true);
    CAxoBusinessSettingsModel first;
    bool value = true;
    EXPECT_TRUE(first.QueryBool(12, value));
    EXPECT_FALSE(value);
    CAxoBusinessSettingsModel::SetTolerances60Hz(true);
    EXPECT_TRUE(first.QueryBool(12, value));
    EXPECT_TRUE(value) << "one flag for the library";
    CAxoBusinessSettingsModel second;
    EXPECT_FALSE(CAxoBusinessSettingsModel::IsTolerances60Hz());
}

TEST(CAxoBusinessSettingsModelTest, TheInstalledModelAnswersTheInstrumentModel)
{
    CBBusinessSettings* settings = CBBusinessSettings::GetInstance();
    settings->ResetModel();
    ASSERT_TRUE(settings->SetModel(new CAxoBusinessSettingsModel));
    EXPECT_EQ(settings->GetUnitSystem(), CQVUnit::UnitMetric);
    EXPECT_EQ(settings->GetTemperatureUnit(), CQVUnit::UnitCelsius);
    settings->ResetModel();
}
