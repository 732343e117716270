#include "CAxoBusinessSettingsModel.h"
#include "CBBusinessSettings.h"
#include "CQVUnit.h"
#include "Undefined.h"

#include <gtest/gtest.h>

namespace
{
enum class EQuery
{
    Int,
    Bool,
    Double
};

struct SAnswer
{
    EQuery query;
    int key;
    double value; // the value written, as a number
    bool known;
};

double Ask(CAxoBusinessSettingsModel& model, const SAnswer& row, bool& known)
{
    switch (row.query)
    {
    case EQuery::Int:
    {
        int value = 12345;
        known = model.QueryInt(row.key, value);
        return value;
    }
    case EQuery::Bool:
    {
        bool value = true;
        known = model.QueryBool(row.key, value);
        return value ? 1.0 : 0.0;
    }
    case EQuery::Double:
    {
        double value = 1.5;
        known = model.QueryDouble(row.key, value);
        return value;
    }
    }
    return 0.0;
}
}

TEST(CAxoBusinessSettingsModelTest, AnswersTheInstrumentsLimits)
{
    const SAnswer rows[] = {
        {EQuery::Int, 6, 14, true},   {EQuery::Int, 7, 10, true},
        {EQuery::Int, 8, 50, true},   {EQuery::Int, 9, 50, true},
        {EQuery::Int, 10, 40, true},  {EQuery::Int, 11, 50, true},
        {EQuery::Int, 13, -1, true},  {EQuery::Int, 12, -1, false},
        {EQuery::Int, 0, -1, false},  {EQuery::Int, 14, -1, false},
        {EQuery::Bool, 12, 0, true},  {EQuery::Bool, 13, 0, false},
        {EQuery::Bool, 6, 0, false},  {EQuery::Double, 6, UNDEFINED_DOUBLE, false},
        {EQuery::Double, 12, UNDEFINED_DOUBLE, false},
    };
    CAxoBusinessSettingsModel model;
    for (const SAnswer& row : rows)
    {
        SCOPED_TRACE(::testing::Message() << "query " << int(row.query) << " key " << row.key);
        bool known = !row.known;
        EXPECT_EQ(Ask(model, row, known), row.value);
        EXPECT_EQ(known, row.known);
    }
}

TEST(CAxoBusinessSettingsModelTest, FixesUnitsAndNames)
{
    CAxoBusinessSettingsModel model;
    EXPECT_EQ(model.GetClassId(), 357000);
    EXPECT_EQ(model.GetAngleUnit(), 6);
    EXPECT_EQ(model.GetTemperatureUnit(), CQVUnit::UnitCelsius);
    EXPECT_EQ(model.GetUnitSystem(), CQVUnit::UnitMetric);
    EXPECT_TRUE(model.GetUserName().isNull());
    EXPECT_TRUE(model.GetDeviceId().isNull());
    EXPECT_TRUE(model.GetString7().isNull());
    EXPECT_EQ(model.GetSeparatorChar(), ',');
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
