#pragma once

#include "CBBusinessSettingsModel.h"
#include "CQVUnit.h"

#include <gtest/gtest.h>

// A row of a settings model's answers: the query, the key, the value it
// writes (as a number) and whether it knows the key.
struct SSettingsAnswer
{
    enum EQuery
    {
        Int,
        Bool,
        Double
    };

    EQuery query;
    int key;
    double value;
    bool known;
};

// Asks the model each row's question, with a value in the out parameter
// that the answer must overwrite.
inline void ExpectAnswers(CBBusinessSettingsModel& model,
                          std::initializer_list<SSettingsAnswer> rows)
{
    for (const SSettingsAnswer& row : rows)
    {
        SCOPED_TRACE(::testing::Message() << "query " << int(row.query) << " key " << row.key);
        bool known = !row.known;
        double value = 0.0;
        switch (row.query)
        {
        case SSettingsAnswer::Int:
        {
            int answer = 12345;
            known = model.QueryInt(row.key, answer);
            value = answer;
            break;
        }
        case SSettingsAnswer::Bool:
        {
            bool answer = !row.value;
            known = model.QueryBool(row.key, answer);
            value = answer ? 1.0 : 0.0;
            break;
        }
        case SSettingsAnswer::Double:
            value = 1.5;
            known = model.QueryDouble(row.key, value);
            break;
        }
        EXPECT_EQ(value, row.value);
        EXPECT_EQ(known, row.known);
    }
}

// What both models of the module fix whatever the job.
inline void ExpectFixedSettings(CBBusinessSettingsModel& model, int classId)
{
    EXPECT_EQ(model.GetClassId(), classId);
    EXPECT_EQ(model.GetAngleUnit(), 6);
    EXPECT_EQ(model.GetTemperatureUnit(), CQVUnit::UnitCelsius);
    EXPECT_EQ(model.GetUnitSystem(), CQVUnit::UnitMetric);
    EXPECT_TRUE(model.GetUserName().isNull());
    EXPECT_TRUE(model.GetDeviceId().isNull());
    EXPECT_TRUE(model.GetString7().isNull());
    EXPECT_EQ(model.GetSeparatorChar(), ',');
}
