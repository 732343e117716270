#pragma once

#include "CBBusinessSettingsModel.h"

// Settings layer of the flatness application: the fixed numeric options a
// flatness job gets, whatever model the host installs on top. The host's
// model supplies units, user name and device id.
class CBOBusinessSettingsModel : public CBBusinessSettingsModel
{
public:
    // Keys of QueryInt answered by this layer. The flatness model asks only
    // for the measurements per point; the others are answered for shared
    // code that asks the installed model.
    enum EFlatnessKey
    {
        FlatnessKeyRectangularPoints = 6,      // 144
        FlatnessKeyCircularPoints = 7,         // 140
        FlatnessKeyFixedPoints = 8,            // 3
        FlatnessKeySingleLinePoints = 9,       // 100
        FlatnessKeySingleLineFixedPoints = 10, // 2
        FlatnessKeyMeasurementsPerPoint = 11   // 20: most measurements of one point
    };
    // Key of QueryBool read by the results: results in mm show one decimal
    // more. The host's model answers it.
    enum EFlatnessBoolKey
    {
        FlatnessKeyExtraDecimal = 12
    };

    int GetClassId() override;
    // The keys above; any other key -1 and false. QueryBool and QueryDouble
    // keep the base answers: false, and false or undefined, for every key.
    bool QueryInt(int key, int& value) override;
};
