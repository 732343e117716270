/*
 * Answers the flatness keys of QueryInt from a fixed table of key and answer pairs and leaves
 * every other key to the base model.
 */
#include "CBOBusinessSettingsModel.h"

#include "ClassIds.h"

#include <utility>

namespace
{
constexpr std::pair<int, int> intAnswers[] = {
    {CBOBusinessSettingsModel::FlatnessKeyRectangularPoints, 144},
    {CBOBusinessSettingsModel::FlatnessKeyCircularPoints, 140},
    {CBOBusinessSettingsModel::FlatnessKeyFixedPoints, 3},
    {CBOBusinessSettingsModel::FlatnessKeySingleLinePoints, 100},
    {CBOBusinessSettingsModel::FlatnessKeySingleLineFixedPoints, 2},
    {CBOBusinessSettingsModel::FlatnessKeyMeasurementsPerPoint, 20},
};
}

int CBOBusinessSettingsModel::GetClassId()
{
    return ClassId::CBOBusinessSettingsModel;
}

// Searches the table in order and writes value only on a match; any other key goes to
// CBBusinessSettingsModel::QueryInt, which answers it.
bool CBOBusinessSettingsModel::QueryInt(int key, int& value)
{
    for (const auto& [answeredKey, answer] : intAnswers)
    {
        if (answeredKey == key)
        {
            value = answer;
            return true;
        }
    }
    return CBBusinessSettingsModel::QueryInt(key, value);
}
