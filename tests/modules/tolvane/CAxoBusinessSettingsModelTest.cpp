/*
 * Checks the instrument's settings model: its fixed int limits, the one bool, id 12, that mirrors
 * a library-wide 60 Hz flag, its fixed units and names, and its answers once installed in the
 * CBBusinessSettings singleton. The flag is static, so tests that set it also reset it. One test
 * walks document and conversion steps that reinstall models to show the flag survives them.
 */
#include "CAxoBusinessSettingsModel.h"
#include "CAxoHollinBusinessSettingsModel.h"
#include "CBHOverhaul.h"
#include "CConverterPCToOstrelBrevikQuillet.h"
#include "CModuleSettingsModel.h"
#include "ConvertedTrain.h"
#include "HollinHostTrain.h"
#include "CBBusinessSettings.h"
#include "CQVUnit.h"
#include "SettingsAnswer.h"
#include "Undefined.h"

#include <gtest/gtest.h>

using Q = SSettingsAnswer;

TEST(CAxoBusinessSettingsModelTest, AnswersTheInstrumentsLimits)
{
    // Set first, since the flag is shared and an earlier test may have left it on; bool 12 then
    // answers 0.
    CAxoBusinessSettingsModel::SetTolerances60Hz(false);
    CAxoBusinessSettingsModel model;
    // Ints are answered for ids 6 to 11 and 13, none for 0, 12 and 14; only id 12 answers as a
    // bool and no id answers as a double.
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

// One flag for the library, which a new model leaves as it is.
TEST(CAxoBusinessSettingsModelTest, EveryModelAnswersTheOne60HzFlag)
{
    for (const bool on : {true, false})
    {
        SCOPED_TRACE(on);
        // Built before the flag changes, yet it answers the new value, so the flag is read at
        // query time and not held per model.
        CAxoBusinessSettingsModel first;
        CAxoBusinessSettingsModel::SetTolerances60Hz(on);
        CAxoBusinessSettingsModel second;
        // Starts opposite to the expected value, so a query that left it untouched would fail.
        bool value = !on;
        EXPECT_TRUE(first.QueryBool(12, value));
        EXPECT_EQ(value, on);
        value = !on;
        EXPECT_TRUE(second.QueryBool(12, value));
        EXPECT_EQ(value, on);
        EXPECT_EQ(CAxoBusinessSettingsModel::IsTolerances60Hz(), on);
    }
}

namespace
{
// The library's settings model after a bore job went into the instrument
// and a shaft train came to the host, each under the model of its kind
// installed anew, as the documents and converters install them.
class Tolerances60HzTest : public ConvertedTrainTest
{
protected:
    void TearDown() override
    {
        // Cleared before the base TearDown so later tests start with the flag off.
        CAxoBusinessSettingsModel::SetTolerances60Hz(false);
        ConvertedTrainTest::TearDown();
    }
};
} // namespace

// A flag the host set outlives every document operation and conversion.
TEST_F(Tolerances60HzTest, AFlagTheHostSetOutlivesOperationsOfEitherKind)
{
    CAxoBusinessSettingsModel::SetTolerances60Hz(true);
    // Each Require installs a model of the named kind anew, alternating the two kinds around a
    // bore conversion and a shaft-train conversion.
    CModuleSettingsModel::Require<CAxoHollinBusinessSettingsModel>();
    SHollinHostTrain bore;
    CBHOverhaul job;
    ASSERT_TRUE(CConverterPCToOstrelBrevikQuillet().Convert(bore.train.get(), &job, nullptr, 0));
    CModuleSettingsModel::Require<CAxoBusinessSettingsModel>();
    ASSERT_TRUE(BuildAndConvert());
    CModuleSettingsModel::Require<CAxoHollinBusinessSettingsModel>();
    CModuleSettingsModel::Require<CAxoBusinessSettingsModel>();

    EXPECT_TRUE(CAxoBusinessSettingsModel::IsTolerances60Hz());
    bool value = false;
    // Stops before the next line would dereference a null model.
    ASSERT_NE(CBBusinessSettings::GetInstance()->GetModel(), nullptr);
    EXPECT_TRUE(CBBusinessSettings::GetInstance()->GetModel()->QueryBool(12, value));
    EXPECT_TRUE(value);
}

TEST(CAxoBusinessSettingsModelTest, TheInstalledModelAnswersTheInstrumentModel)
{
    CBBusinessSettings* settings = CBBusinessSettings::GetInstance();
    // Reset on both sides so the shared singleton neither inherits a model nor leaves one behind.
    settings->ResetModel();
    ASSERT_TRUE(settings->SetModel(new CAxoBusinessSettingsModel));
    EXPECT_EQ(settings->GetUnitSystem(), CQVUnit::UnitMetric);
    EXPECT_EQ(settings->GetTemperatureUnit(), CQVUnit::UnitCelsius);
    settings->ResetModel();
}
