/*
 * Checks the process-wide settings object, which forwards its getters and key queries to at most
 * one installed model. It covers the defaults it answers with no model and forwarding to a model.
 * It also covers the reset of query out values before the model is asked, and the ownership and
 * single-installation rules of SetModel and ResetModel. The id counter and the fixed class limit
 * tables come last. The fixture removes any model before and after each test, because the object
 * outlives every test.
 */
#include "CBBusinessSettings.h"
#include "TestSettingsModels.h"
#include "Undefined.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <memory>

namespace
{
// A model that overrides every answer, and leaves the values of the queries
// alone, so that what the settings object sets first can be seen.
class SilentModel : public TestBaseModel
{
public:
    using TestBaseModel::TestBaseModel;
    // Getters not overridden here come from TestBaseModel, which supplies the unit system,
    // temperature unit, user name and device id that ForwardsEveryGetterToTheInstalledModel
    // expects.
    int GetAngleUnit() override { return 9; }
    QString GetString7() override { return QStringLiteral("seventh"); }
    char GetSeparatorChar() override { return ';'; }
    bool QueryBool(int, bool&) override { return false; }
    bool QueryDouble(int, double&) override { return false; }
    bool QueryInt(int, int&) override { return false; }
};

class CBBusinessSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override { settings->ResetModel(); }
    void TearDown() override { settings->ResetModel(); }

    // This pointer is the shared singleton, so every test and every other suite sees the same
    // object and the same installed model.
    CBBusinessSettings* settings = CBBusinessSettings::GetInstance();
};
} // namespace

TEST_F(CBBusinessSettingsTest, AnswersTheDefaultsWithoutAModel)
{
    EXPECT_EQ(settings->GetClassId(), 306000);
    EXPECT_EQ(settings->GetUnitSystem(), 1);
    EXPECT_EQ(settings->GetTemperatureUnit(), 4);
    EXPECT_EQ(settings->GetAngleUnit(), 6);
    EXPECT_TRUE(settings->GetUserName().isNull());
    EXPECT_TRUE(settings->GetDeviceId().isNull());
    EXPECT_TRUE(settings->GetString7().isNull());
    EXPECT_EQ(settings->GetSeparatorChar(), ',');

    // Keys inside and outside 6 to 16, a negative key and a large one all get the same defaults
    // when no model is installed.
    for (int key : {0, 6, 7, 10, 13, 16, -1, 1000})
    {
        SCOPED_TRACE(key);
        int intValue = 123;
        EXPECT_FALSE(settings->QueryInt(key, intValue));
        EXPECT_EQ(intValue, UNDEFINED_INT);
        bool boolValue = true;
        EXPECT_FALSE(settings->QueryBool(key, boolValue));
        EXPECT_FALSE(boolValue);
        double doubleValue = 1.5;
        EXPECT_FALSE(settings->QueryDouble(key, doubleValue));
        EXPECT_EQ(doubleValue, -999.666);
        // The Get forms return the defaults directly: -1 for int, false for bool and -999.666 for
        // double.
        EXPECT_EQ(settings->GetInt(key), -1);
        EXPECT_FALSE(settings->GetBool(key));
        EXPECT_EQ(settings->GetDouble(key), -999.666);
    }
}

TEST_F(CBBusinessSettingsTest, ForwardsEveryGetterToTheInstalledModel)
{
    ASSERT_TRUE(settings->SetModel(new SilentModel));
    EXPECT_EQ(settings->GetUnitSystem(), 3);
    EXPECT_EQ(settings->GetTemperatureUnit(), 5);
    EXPECT_EQ(settings->GetAngleUnit(), 9);
    EXPECT_EQ(settings->GetUserName(), "Ada");
    EXPECT_EQ(settings->GetDeviceId(), "TV-0042");
    EXPECT_EQ(settings->GetString7(), "seventh");
    EXPECT_EQ(settings->GetSeparatorChar(), ';');
}

TEST_F(CBBusinessSettingsTest, QueriesResetTheValueBeforeTheModelAnswers)
{
    ASSERT_TRUE(settings->SetModel(new SilentModel));
    // SilentModel answers false and writes nothing, so these out values show the reset the
    // settings object does before it asks the model.
    int intValue = 123;
    EXPECT_FALSE(settings->QueryInt(6, intValue));
    EXPECT_EQ(intValue, -1);
    bool boolValue = true;
    EXPECT_FALSE(settings->QueryBool(10, boolValue));
    EXPECT_FALSE(boolValue);
    double doubleValue = 1.5;
    EXPECT_FALSE(settings->QueryDouble(6, doubleValue));
    EXPECT_EQ(doubleValue, -999.666);
    EXPECT_EQ(settings->GetInt(6), -1);
    EXPECT_FALSE(settings->GetBool(10));
    EXPECT_EQ(settings->GetDouble(6), -999.666);
}

TEST_F(CBBusinessSettingsTest, BaseModelSlotsAnswerTheirOwnDefaults)
{
    ASSERT_TRUE(settings->SetModel(new TestBaseModel));
    EXPECT_EQ(settings->GetAngleUnit(), 6);
    EXPECT_TRUE(settings->GetString7().isNull());
    EXPECT_EQ(settings->GetSeparatorChar(), ',');
}

TEST_F(CBBusinessSettingsTest, SetModelIsRefusedWhileAModelIsInstalled)
{
    bool firstDestroyed = false;
    bool secondDestroyed = false;
    // The destruction flags show whether SetModel or ResetModel deleted a model.
    ASSERT_TRUE(settings->SetModel(new TestShaftModel(&firstDestroyed)));
    {
        auto second = std::make_unique<TestBoreModel>(&secondDestroyed);
        // A refused model stays with the caller; here the unique_ptr deletes it when the block
        // ends, as the next checks show.
        EXPECT_FALSE(settings->SetModel(second.get()));
        // The first model still answers: the shaft layer's machine limit, not the bore's.
        EXPECT_EQ(settings->GetInt(6), 14);
        EXPECT_FALSE(secondDestroyed);
    }
    EXPECT_TRUE(secondDestroyed);
    EXPECT_FALSE(firstDestroyed);
    // The first model tells its flag when it goes: it must go while the flag lives.
    settings->ResetModel();
    EXPECT_TRUE(firstDestroyed);
}

TEST_F(CBBusinessSettingsTest, ResetModelDeletesTheModelAndAllowsTheNext)
{
    bool firstDestroyed = false;
    ASSERT_TRUE(settings->SetModel(new TestShaftModel(&firstDestroyed)));
    settings->ResetModel();
    EXPECT_TRUE(firstDestroyed);
    // After the reset, key 6, which the shaft layer answered with 14, falls back to -1, and the
    // unit system to 1.
    EXPECT_EQ(settings->GetInt(6), -1);
    EXPECT_EQ(settings->GetUnitSystem(), 1);

    // Installation works again once no model is held; the bore layer answers 60 for key 6.
    EXPECT_TRUE(settings->SetModel(new TestBoreModel));
    EXPECT_EQ(settings->GetInt(6), 60);
}

TEST_F(CBBusinessSettingsTest, HasModelTellsWhetherOneIsInstalled)
{
    EXPECT_FALSE(settings->HasModel());
    ASSERT_TRUE(settings->SetModel(new TestShaftModel));
    EXPECT_TRUE(settings->HasModel());
    settings->ResetModel();
    EXPECT_FALSE(settings->HasModel());
}

TEST_F(CBBusinessSettingsTest, ResetModelWithoutAModelDoesNothing)
{
    // Resetting with no model installed changes nothing and still lets the next SetModel succeed.
    settings->ResetModel();
    EXPECT_EQ(settings->GetUnitSystem(), 1);
    EXPECT_TRUE(settings->SetModel(new TestShaftModel));
}

TEST_F(CBBusinessSettingsTest, GetNewIdCountsUpInCallOrder)
{
    // The counter is process-wide and may have moved already: the first id
    // gives the start.
    const QRegularExpression idPattern(QStringLiteral("^ID([1-9][0-9]*)$"));
    // An id is "ID" followed by a positive decimal number with no leading zero; the captured
    // number is the base for the next two.
    const QRegularExpressionMatch first = idPattern.match(settings->GetNewId());
    ASSERT_TRUE(first.hasMatch());
    const qint64 n = first.captured(1).toLongLong();
    // Each call adds one: if the first id is ID7, the next two are ID8 and ID9.
    EXPECT_EQ(settings->GetNewId(), QStringLiteral("ID%1").arg(n + 1));
    EXPECT_EQ(settings->GetNewId(), QStringLiteral("ID%1").arg(n + 2));
}

TEST_F(CBBusinessSettingsTest, GetNewIdDoesNotAskTheModel)
{
    const QString before = settings->GetNewId();
    ASSERT_TRUE(settings->SetModel(new TestShaftModel));
    const QString after = settings->GetNewId();
    // mid(2) drops the "ID" prefix; installing a model does not break the run of consecutive
    // numbers.
    EXPECT_EQ(after.mid(2).toLongLong(), before.mid(2).toLongLong() + 1);
}

namespace
{
// mode and level select the limits; pointCount and angle are the limits expected for that pair.
struct ClassLimitCase
{
    int mode;
    int level;
    int pointCount;
    double angle;
};

// Level 1 gives 3 points and 60 for modes 0 to 2. Level 2 gives 5 points and 75, except mode 2,
// which gives 4 points. Modes 3 and -1 at level 2 answer as modes 0 and 1 do, and levels 0, 3 and
// -1 give 0 and 0.
const ClassLimitCase classLimitCases[] = {
    {0, 1, 3, 60.0}, {1, 1, 3, 60.0}, {2, 1, 3, 60.0}, {0, 2, 5, 75.0},
    {1, 2, 5, 75.0}, {2, 2, 4, 75.0}, {3, 2, 5, 75.0}, {-1, 2, 5, 75.0},
    {2, 0, 0, 0.0},  {2, 3, 0, 0.0},  {0, -1, 0, 0.0}, {1, 3, 0, 0.0},
};
} // namespace

TEST_F(CBBusinessSettingsTest, ClassLimitsAreFixedAndIgnoreTheModel)
{
    // The same table runs first without and then with a model, showing the limits do not depend on
    // it; TearDown removes the model.
    for (bool withModel : {false, true})
    {
        if (withModel)
        {
            ASSERT_TRUE(settings->SetModel(new SilentModel));
        }
        for (const ClassLimitCase& c : classLimitCases)
        {
            SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", level " << c.level
                                            << (withModel ? ", with a model" : ""));
            EXPECT_EQ(settings->GetPointCountClassLimit(c.mode, c.level), c.pointCount);
            EXPECT_EQ(settings->GetAngleClassLimit(c.mode, c.level), c.angle);
        }
    }
}
