/*
 * Checks values against ranges and turns limits into the units the settings show. The limit table
 * gives each kind a metric and an imperial range; GetLimits picks the column by unit system and
 * converts only the angle rows, which are in degrees, to the angle unit. IsValid and CheckValue
 * test a display value against those limits. CheckRange instead takes limits in base units and
 * converts them by quantity first. Both append a translated range message on failure, and every
 * conversion reads the business settings at call time.
 */
#include "CBValidator.h"

#include "CBBaseValue.h"
#include "CBBusinessSettings.h"
#include "CBTranslator.h"
#include "CQVDouble.h"
#include "CQVUnit.h"
#include "MessageIds.h"

#include <array>

namespace
{
// Assumes the settings instance exists, since it is dereferenced without a check.
CBBusinessSettings& Settings()
{
    return *CBBusinessSettings::GetInstance();
}

struct Range
{
    double low;
    double high;
};

struct LimitRow
{
    Range metric;
    Range imperial;
    bool angle; // in degrees, converted to the settings' angle unit
};

// Indexed by kind, so the row order must follow the kind numbers callers pass; IsKnownKind keeps
// the index within the ten rows.
constexpr std::array<LimitRow, 10> limitTable{{
    {{CBValidator::METRIC_LENGTH_MIN, CBValidator::METRIC_LENGTH_MAX}, {-40000, 40000}, false},
    {{0, CBValidator::METRIC_LENGTH_MAX}, {0, 40000}, false},
    {{CBValidator::METRIC_DISTANCE_LEAST, CBValidator::METRIC_DISTANCE_MAX}, {0.04, 4000}, false},
    {{CBValidator::METRIC_FINE_LENGTH_MIN, CBValidator::METRIC_FINE_LENGTH_MAX},
     {-40000, 40000},
     false},
    {{0, CBValidator::METRIC_FINE_LENGTH_MAX}, {0, 40000}, false},
    {{CBValidator::METRIC_FINE_LENGTH_LEAST, CBValidator::METRIC_FINE_LENGTH_MAX},
     {40, 40000},
     false},
    {{0, 360}, {0, 360}, true},
    {{0, 180}, {0, 180}, true},
    {{90, 270}, {90, 270}, true},
    {{180, 360}, {180, 360}, true},
}};

bool IsKnownKind(int kind)
{
    return kind >= 0 && kind < static_cast<int>(limitTable.size());
}

// Decimals of the limits in the message of a value of kind.
int KindDecimals(int kind)
{
    // Kinds are grouped by their order in the table: those up to LimitLengthFrom1Mm use length
    // decimals, those up to LimitFineLengthFrom1Mm use fine-length decimals, and the rest use
    // angle decimals.
    if (kind <= CBValidator::LimitLengthFrom1Mm)
        return CQVUnit::GetSystemLengthDecimals(Settings().GetUnitSystem());
    if (kind <= CBValidator::LimitFineLengthFrom1Mm)
        return CQVUnit::GetSystemFineLengthDecimals(Settings().GetUnitSystem());
    return CQVUnit::GetAngleDecimals(Settings().GetAngleUnit());
}

void AppendRangeMessage(QString& message, double low, double high, int decimals, bool lowInclusive,
                        bool highInclusive)
{
    // Four consecutive message ids: +0 both limits included, +1 high excluded, +2 low excluded, +3
    // both excluded; the limits fill %1 and %2.
    const int id =
        MessageId::ValidatorRangeInclusive + (lowInclusive ? 0 : 2) + (highInclusive ? 0 : 1);
    message += CBTranslator::GetMessageText(
        id, {CQVDouble::ToString(low, decimals), CQVDouble::ToString(high, decimals)});
}
}

bool CBValidator::IsInRange(double value, double low, double high, bool lowInclusive,
                            bool highInclusive)
{
    const bool aboveLow = lowInclusive ? value >= low : value > low;
    const bool belowHigh = highInclusive ? value <= high : value < high;
    return aboveLow && belowHigh;
}

double CBValidator::LengthToDisplay(double mm)
{
    // Any unit system other than metric shows lengths in inches; the fine-length conversion below
    // uses mils in that case.
    return Settings().GetUnitSystem() != CQVUnit::UnitMetric ? CQVUnit::Mm2Inch(mm) : mm;
}

double CBValidator::FineLengthToDisplay(double mm)
{
    return Settings().GetUnitSystem() != CQVUnit::UnitMetric ? CQVUnit::Mm2Mils(mm) : mm;
}

double CBValidator::TemperatureToDisplay(double celsius)
{
    return Settings().GetTemperatureUnit() != CQVUnit::UnitCelsius
               ? CQVUnit::Celsius2Fahrenheit(celsius)
               : celsius;
}

double CBValidator::TemperatureDiffToDisplay(double celsius)
{
    // A temperature difference has its own conversion, since the zero point of an absolute
    // temperature does not apply to it.
    return Settings().GetTemperatureUnit() != CQVUnit::UnitCelsius
               ? CQVUnit::CelsiusDiff2FahrenheitDiff(celsius)
               : celsius;
}

double CBValidator::AngleToDisplay(double degrees)
{
    return CQVUnit::Degree2AngleUnit(degrees, Settings().GetAngleUnit());
}

bool CBValidator::GetLimits(int kind, double& low, double& high)
{
    if (!IsKnownKind(kind))
        return false;
    const LimitRow& row = limitTable[kind];
    const Range& range =
        Settings().GetUnitSystem() == CQVUnit::UnitMetric ? row.metric : row.imperial;
    low = row.angle ? AngleToDisplay(range.low) : range.low;
    high = row.angle ? AngleToDisplay(range.high) : range.high;
    return true;
}

bool CBValidator::IsValid(double value, int kind, bool lowInclusive, bool highInclusive)
{
    double low = 0.0;
    double high = 0.0;
    GetLimits(kind, low, high);
    return IsInRange(value, low, high, lowInclusive, highInclusive);
}

bool CBValidator::CheckRange(double value, double low, double high, QString& message,
                             bool lowInclusive, bool highInclusive, int quantity)
{
    // low and high arrive in base units (mm, degrees, Celsius) and are converted to display units
    // before the comparison, so value must already be a display value. Example: metric limits of 0
    // and 100 mm stay as they are, while in inches they become about 0 and 3.94 and are shown with
    // the length decimals.
    int decimals = 0;
    switch (quantity)
    {
    case CBBaseValue::TypeLength:
        low = LengthToDisplay(low);
        high = LengthToDisplay(high);
        decimals = CQVUnit::GetSystemLengthDecimals(Settings().GetUnitSystem());
        break;
    case CBBaseValue::TypeTemperature:
        low = TemperatureToDisplay(low);
        high = TemperatureToDisplay(high);
        decimals = CQVUnit::GetTemperatureDecimals(Settings().GetTemperatureUnit());
        break;
    case CBBaseValue::TypeAngle:
        low = AngleToDisplay(low);
        high = AngleToDisplay(high);
        decimals = CQVUnit::GetAngleDecimals(Settings().GetAngleUnit());
        break;
    case CBBaseValue::TypeTemperatureDiff:
        low = TemperatureDiffToDisplay(low);
        high = TemperatureDiffToDisplay(high);
        decimals = CQVUnit::GetTemperatureDiffDecimals(Settings().GetTemperatureUnit());
        break;
    case CBBaseValue::TypeFineLength:
    case CBBaseValue::TypeFineLengthHalfSteps:
    case CBBaseValue::TypeFineLengthRounded:
        low = FineLengthToDisplay(low);
        high = FineLengthToDisplay(high);
        decimals = CQVUnit::GetSystemFineLengthDecimals(Settings().GetUnitSystem());
        break;
    // Any other quantity keeps its limits as given and shows them with no decimals.
    default:
        break;
    }
    if (IsInRange(value, low, high, lowInclusive, highInclusive))
        return true;
    AppendRangeMessage(message, low, high, decimals, lowInclusive, highInclusive);
    return false;
}

bool CBValidator::CheckValue(double value, int kind, QString& message, bool lowInclusive,
                             bool highInclusive)
{
    // The limits are fetched a second time only to build the message.
    if (IsValid(value, kind, lowInclusive, highInclusive))
        return true;
    double low = 0.0;
    double high = 0.0;
    // Only an unknown kind ends here, and it gets no message.
    if (!GetLimits(kind, low, high))
        return false;
    AppendRangeMessage(message, low, high, KindDecimals(kind), lowInclusive, highInclusive);
    return false;
}
