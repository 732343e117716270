/*
 * Checks the flatness business settings model. It answers only its integer limits (keys 6 to 11),
 * no boolean and no double key, and reports itself as a flatness model. Once installed in the
 * CBBusinessSettings singleton, that singleton passes its answers on.
 */
#include "CAxoFlatBusinessSettingsModel.h"
#include "../tolvane/SettingsAnswer.h"
#include "CBBusinessSettings.h"
#include "CQVUnit.h"
#include "Undefined.h"

#include <gtest/gtest.h>

using Q = SSettingsAnswer;

// The flatness layer's limits and nothing else: no boolean key (the results'
// extra decimal, 12, and the shaft's 60 Hz tables, also 12, included), no
// double.
TEST(CAxoFlatBusinessSettingsModelTest, AnswersTheFlatnessLimits)
{
    CAxoFlatBusinessSettingsModel model;
    // Each row gives the query kind, the key, the expected value and whether the model answers.
    // Unanswered rows carry -1, 0 or UNDEFINED_DOUBLE as their value.
    ExpectAnswers(model, {
                             {Q::Int, 5, -1, false},
                             {Q::Int, 6, 144, true},
                             {Q::Int, 7, 140, true},
                             {Q::Int, 8, 3, true},
                             {Q::Int, 9, 100, true},
                             {Q::Int, 10, 2, true},
                             {Q::Int, 11, 20, true},
                             {Q::Int, 12, -1, false},
                             {Q::Int, 13, -1, false},
                             {Q::Bool, 12, 0, false},
                             {Q::Bool, 16, 0, false},
                             {Q::Bool, 11, 0, false},
                             {Q::Double, 6, UNDEFINED_DOUBLE, false},
                             {Q::Double, 12, UNDEFINED_DOUBLE, false},
                         });
}

TEST(CAxoFlatBusinessSettingsModelTest, FixesUnitsAndNames)
{
    CAxoFlatBusinessSettingsModel model;
    ExpectFixedSettings(model, 800039);
    EXPECT_TRUE(model.IsFlatnessModel());
}

TEST(CAxoFlatBusinessSettingsModelTest, TheInstalledModelAnswersTheInstrumentModel)
{
    CBBusinessSettings* settings = CBBusinessSettings::GetInstance();
    // The singleton is reset before and after, so no model from another test is seen here and this
    // one does not stay installed for the next.
    settings->ResetModel();
    ASSERT_TRUE(settings->SetModel(new CAxoFlatBusinessSettingsModel));
    EXPECT_EQ(settings->GetTemperatureUnit(), CQVUnit::UnitCelsius);
    int perPoint = 0;
    // Key 11 is answered through the singleton with 20, the same value the model gives directly in
    // the first test.
    EXPECT_TRUE(settings->QueryInt(11, perPoint));
    EXPECT_EQ(perPoint, 20);
    settings->ResetModel();
}
