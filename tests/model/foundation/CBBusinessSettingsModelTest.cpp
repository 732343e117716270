/*
 * Checks the settings models. First come the base model's fixed slot answers and its refusal of
 * every key. Then a table gives what the shaft and bore layers answer for keys 6 to 16. Each row
 * is checked once on the model itself and once through the process-wide settings object with that
 * layer installed. Every Query call returns whether the key was answered and also writes its out
 * value. The tests therefore start that value at something no answer would leave, to prove it was
 * written.
 */
#include "CBBusinessSettings.h"
#include "TestSettingsModels.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

TEST(CBBusinessSettingsModelTest, BaseSlotsAnswerTheirDefaults)
{
    TestBaseModel model;
    EXPECT_EQ(model.GetClassId(), 356000);
    EXPECT_EQ(model.GetAngleUnit(), 6);
    EXPECT_TRUE(model.GetString7().isNull());
    EXPECT_EQ(model.GetSeparatorChar(), ',');
    // Key 0, keys inside and beyond the layers' range and a negative key are all refused by the
    // base model.
    for (int key : {0, 6, 10, 16, -5})
    {
        SCOPED_TRACE(key);
        // Each start value differs from the default it should become, so the checks prove the
        // query writes false, -999.666 and -1 even though it returns false.
        bool boolValue = true;
        EXPECT_FALSE(model.QueryBool(key, boolValue));
        EXPECT_FALSE(boolValue);
        double doubleValue = 2.5;
        EXPECT_FALSE(model.QueryDouble(key, doubleValue));
        EXPECT_EQ(doubleValue, -999.666);
        int intValue = 77;
        EXPECT_FALSE(model.QueryInt(key, intValue));
        EXPECT_EQ(intValue, -1);
    }
}

TEST(CBBusinessSettingsModelTest, LayersHaveTheirClassIdsAndKeepTheBaseSlots)
{
    TestShaftModel shaft;
    TestBoreModel bore;
    EXPECT_EQ(shaft.GetClassId(), 357000);
    EXPECT_EQ(bore.GetClassId(), 800039);
    // Both layers are used through the base pointer, so the slot answers checked are the ones each
    // layer inherits.
    for (CBBusinessSettingsModel* model : {static_cast<CBBusinessSettingsModel*>(&shaft),
                                           static_cast<CBBusinessSettingsModel*>(&bore)})
    {
        EXPECT_EQ(model->GetAngleUnit(), 6);
        EXPECT_TRUE(model->GetString7().isNull());
        EXPECT_EQ(model->GetSeparatorChar(), ',');
    }
}

namespace
{
enum class Layer
{
    Shaft,
    Bore
};

// One table row: the int and the bool each carry an expected value and whether the query reports
// the key as answered; neither layer answers a double.
struct KeyCase
{
    Layer layer;
    int key;
    int intValue;
    bool intAnswered;
    bool boolValue;
    bool boolAnswered;
};

// What each application layer answers for keys 6 to 16; an unlisted key goes
// to the base (-1 / false, not answered).
const KeyCase keyCases[] = {
    {Layer::Shaft, 6, 14, true, false, false},   {Layer::Shaft, 7, 10, true, false, false},
    {Layer::Shaft, 8, 50, true, false, false},   {Layer::Shaft, 9, 50, true, false, false},
    {Layer::Shaft, 10, 40, true, false, false},  {Layer::Shaft, 11, 50, true, false, false},
    {Layer::Shaft, 12, -1, false, false, false}, {Layer::Shaft, 13, -1, false, false, false},
    {Layer::Shaft, 14, -1, false, false, false}, {Layer::Shaft, 15, -1, false, false, false},
    {Layer::Shaft, 16, -1, false, false, false}, {Layer::Bore, 6, 60, true, false, false},
    {Layer::Bore, 7, 120, true, false, false},   {Layer::Bore, 8, 30, true, false, false},
    {Layer::Bore, 9, 2, true, false, false},     {Layer::Bore, 10, -1, false, true, true},
    {Layer::Bore, 11, -1, false, false, true},   {Layer::Bore, 12, -1, false, false, false},
    {Layer::Bore, 13, -1, false, false, false},  {Layer::Bore, 14, -1, false, false, false},
    {Layer::Bore, 15, -1, false, false, false},  {Layer::Bore, 16, -1, false, false, false},
};

// Gives gtest a readable label for a row, such as "bore key 10".
void PrintTo(const KeyCase& c, std::ostream* out)
{
    *out << (c.layer == Layer::Shaft ? "shaft" : "bore") << " key " << c.key;
}

// Builds a fresh model of the row's layer; the caller owns it.
std::unique_ptr<CBBusinessSettingsModel> MakeModel(Layer layer)
{
    if (layer == Layer::Shaft)
        return std::make_unique<TestShaftModel>();
    return std::make_unique<TestBoreModel>();
}

std::string KeyCaseName(const testing::TestParamInfo<KeyCase>& info)
{
    // Bore with key 10, for example, gives the test name suffix Bore_10.
    return (info.param.layer == Layer::Shaft ? "Shaft_" : "Bore_") + std::to_string(info.param.key);
}

class SettingsKeyTableTest : public testing::TestWithParam<KeyCase>
{
protected:
    // The settings object is a process-wide singleton: a model left installed by one row would
    // make the next row's SetModel fail.
    void TearDown() override { CBBusinessSettings::GetInstance()->ResetModel(); }
};
} // namespace

TEST_P(SettingsKeyTableTest, LayerAnswersTheKey)
{
    const KeyCase& c = GetParam();
    const auto model = MakeModel(c.layer);

    // Start values that no answer leaves in place.
    int intValue = 12345;
    EXPECT_EQ(model->QueryInt(c.key, intValue), c.intAnswered);
    EXPECT_EQ(intValue, c.intValue);

    // Starting from the opposite of the expected bool makes the check fail unless the query
    // writes. Bore key 11 shows that a key can be answered with false.
    bool boolValue = !c.boolValue;
    EXPECT_EQ(model->QueryBool(c.key, boolValue), c.boolAnswered);
    EXPECT_EQ(boolValue, c.boolValue);

    double doubleValue = 0.5;
    EXPECT_FALSE(model->QueryDouble(c.key, doubleValue));
    EXPECT_EQ(doubleValue, -999.666);
}

TEST_P(SettingsKeyTableTest, SettingsAnswerTheInstalledLayer)
{
    const KeyCase& c = GetParam();
    CBBusinessSettings* settings = CBBusinessSettings::GetInstance();
    settings->ResetModel();
    // release passes ownership to the settings object, which deletes the model in ResetModel.
    ASSERT_TRUE(settings->SetModel(MakeModel(c.layer).release()));

    int intValue = 12345;
    EXPECT_EQ(settings->QueryInt(c.key, intValue), c.intAnswered);
    EXPECT_EQ(intValue, c.intValue);
    // GetInt returns the value QueryInt wrote, including -1 for a key no layer answers.
    EXPECT_EQ(settings->GetInt(c.key), c.intValue);

    bool boolValue = !c.boolValue;
    EXPECT_EQ(settings->QueryBool(c.key, boolValue), c.boolAnswered);
    EXPECT_EQ(boolValue, c.boolValue);
    EXPECT_EQ(settings->GetBool(c.key), c.boolValue);

    double doubleValue = 0.5;
    EXPECT_FALSE(settings->QueryDouble(c.key, doubleValue));
    EXPECT_EQ(doubleValue, -999.666);
    EXPECT_EQ(settings->GetDouble(c.key), -999.666);
}

INSTANTIATE_TEST_SUITE_P(Keys, SettingsKeyTableTest, testing::ValuesIn(keyCases), KeyCaseName);
