/*
 * Fills the instrument's train limits and its list of supported functions from two tables. Each
 * limit row gives millimetre bounds. A row with inches set also gives inch bounds and a value
 * size, which become length value info. A row without inches gets the single-range overload and no
 * value info. Every limit uses a threshold of 1 and the same two flags.
 */
#include "CTolvaneHollinFeatures.h"

#include "CAxoUnit.h"
#include "CAxoValue.h"

namespace
{
struct SLimit
{
    int id;
    float minimum;
    float maximum;
    // Without an inch range the limit has one range and no value info.
    bool inches;
    float minimumInch;
    float maximumInch;
    int valueSize;
};

using Features = CTolvaneHollinFeatures;

// In the order the table is filled.
const SLimit limitTable[] = {
    {Features::LimitElementCount, 1, 1, false, 0, 0, 0},
    {Features::LimitShims, 0, 30, false, 0, 0, 0},
    {Features::LimitBorePosition, -1000000, 1000000, true, -40000, 40000,
     CAxoValue::SizeDimension},
    {Features::LimitBoreDiameter, 50, 5000, true, 2, 200, CAxoValue::SizeDimension},
    {Features::LimitBoreLength, 0, 1000000, true, 0, 40000, CAxoValue::SizeDimension},
    {Features::LimitDriftError, -5, 5, true, -0.20001f, 0.20001f, CAxoValue::SizeResult},
    {Features::LimitPreset, -15, 15, true, CAxoUnit::Mils2Inch(-600), CAxoUnit::Mils2Inch(600),
     CAxoValue::SizeResult},
    {Features::LimitManualValues, -1000, 1000, true, CAxoUnit::Mils2Inch(-40000),
     CAxoUnit::Mils2Inch(40000), CAxoValue::SizeResult},
};

// Ids left out here, such as 5005, 5008 and 5010, are the functions the instrument does not
// support.
constexpr int functionIds[] = {
    5000, 5001, 5002, 5003, 5004, 5006, 5007, 5009, 5011,
    5012, 5015, 5017, 5019, 5020, 5021, 5023, 5024,
};
} // namespace

CTolvaneHollinFeatures::CTolvaneHollinFeatures()
{
    constexpr float threshold = 1;
    for (const SLimit& limit : limitTable)
    {
        if (!limit.inches)
        {
            limits.AddDimLimit(limit.id, limit.minimum, limit.maximum, threshold, true, true);
            continue;
        }
        limits
            .AddDimLimit(limit.id, limit.minimum, limit.maximum, limit.minimumInch,
                         limit.maximumInch, threshold, true, true)
            ->SetValueInfo(CAxoUnit::TypeLength, limit.valueSize);
    }
    for (int id : functionIds)
        functions.Add(id);
}
