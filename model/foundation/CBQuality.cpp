/*
 * Turns a measured figure into a quality in [0, 1] by linear interpolation between a class's level
 * 1 and level 2 requirements. The requirements come from the per-class, per-mode tables in
 * GetRequiredPointCount and GetRequirement. GradePointCount and GradeFigure fetch both limits and
 * pass them to Evaluate; Combine then weighs several qualities. A figure exactly at the level 1
 * limit grades 0.5, and one at the level 2 limit grades 0.75, the two thresholds GetQualityLevel
 * tests.
 */
#include "CBQuality.h"

#include "CBMath.h"
#include "ClassIds.h"
#include "Undefined.h"

#include <algorithm>

namespace
{
// The criteria are single bits, and Combined is the sum of all four.
enum ECriterion
{
    RotationAngle = 1,
    PointCount = 2,
    StandardDeviation = 4,
    CoveredAngle = 8,
    Combined = 15
};

constexpr double acceptableThreshold = 0.5;
constexpr double goodThreshold = 0.75;
// A combined quality is held this far below a level that one criterion misses.
constexpr double heldBelow = 0.01;
// Rotation requirements sit 20 degrees (twice this margin) around a half turn, and a covered angle
// needs 10 degrees per required point.
constexpr double angleMargin = 10.0;
// What no measurement reaches: the count of a class without a rule.
constexpr int unreachableCount = 10000;

// Oval measurement modes with rules of their own.
constexpr int ovalModeTwo = 2;
constexpr int ovalModeThree = 3;
constexpr int ovalModeFour = 4;
// The covered angle of mode 3 is graded by the point counts of mode 1.
constexpr int ovalModeOne = 1;

// A half turn: the rotation an oval measurement of mode 2 is graded against.
constexpr double halfTurn = 180.0;
constexpr double rotationAcceptable = 90.0;
constexpr double deviationAcceptable = 0.03;
constexpr double deviationGood = 0.02;

double LineValue(double x1, double y1, double x2, double y2, double x)
{
    double slope = 0.0;
    double intercept = 0.0;
    CBMath::LineThroughPoints(x1, y1, x2, y2, slope, intercept);
    return slope * x + intercept;
}
} // namespace

CBQuality::~CBQuality() = default;

double CBQuality::GetQualityThreshold(int level)
{
    switch (level)
    {
    case 1:
        return acceptableThreshold;
    case 2:
        return goodThreshold;
    default:
        return 0.0;
    }
}

double CBQuality::GetAngleMargin()
{
    return angleMargin;
}

bool CBQuality::GetRequiredPointCount(int& count, int level, int criterion, int classId,
                                      int measurementMode)
{
    // The count is set before any check, so a caller that ignores the false result grades against
    // 10000 points: 5 points then give 5 * 0.5 / 10000 = 0.00025.
    count = unreachableCount;
    if (criterion != PointCount || (level != 1 && level != 2))
        return false;
    if (classId == ClassId::CBHMeasurementXyManual)
    {
        count = level == 1 ? 3 : 4;
        return true;
    }
    if (classId != ClassId::CBHMeasurementXyOval)
        return false;
    if (level == 1)
    {
        switch (measurementMode)
        {
        case ovalModeTwo:
            count = 3;
            break;
        case ovalModeThree:
            count = 20;
            break;
        case ovalModeFour:
            // Mode 4 has its own count only for level 1; at level 2 it falls to the default of 7.
            count = 4;
            break;
        default:
            count = 5;
            break;
        }
    }
    else
    {
        switch (measurementMode)
        {
        case ovalModeTwo:
            count = 4;
            break;
        case ovalModeThree:
            count = 100;
            break;
        default:
            count = 7;
            break;
        }
    }
    return true;
}

bool CBQuality::GetRequirement(double& value, int level, int criterion, int classId,
                               int measurementMode)
{
    value = UNDEFINED_DOUBLE;
    if (classId != ClassId::CBHMeasurementXyOval || (level != 1 && level != 2))
        return false;
    switch (criterion)
    {
    case RotationAngle:
        if (measurementMode == ovalModeTwo)
            value = level == 1 ? halfTurn - 2 * angleMargin : halfTurn + 2 * angleMargin;
        else
            value = level == 1 ? rotationAcceptable : halfTurn - 2 * angleMargin;
        return true;
    case StandardDeviation:
        value = level == 1 ? deviationAcceptable : deviationGood;
        return true;
    case CoveredAngle:
    {
        // The covered angle follows the point counts: mode 3 borrows mode 1's defaults, giving 50
        // and 70 degrees, and mode 2 gives 30 and 40.
        const int mode = measurementMode == ovalModeThree ? ovalModeOne : measurementMode;
        int count = 0;
        if (!GetRequiredPointCount(count, level, PointCount, classId, mode))
            return false;
        value = angleMargin * count;
        return true;
    }
    default:
        return false;
    }
}

double CBQuality::Evaluate(int criterion, double value, double limit1, double limit2)
{
    // A NaN or an infinity is no figure either: it would come through the
    // clamp as NaN.
    if (criterion == Combined || !CBMath::IsValid(value) || !CBMath::IsValid(limit1) ||
        !CBMath::IsValid(limit2))
        return UNDEFINED_DOUBLE;
    double quality = 0.0;
    if (criterion == StandardDeviation)
    {
        // Smaller is better here: 0 grades 1.0, 0.02 grades 0.75, and 0.03 grades 0.5; 0.04
        // continues the line (slope -25) to 0.25.
        quality = value <= limit2
                      ? LineValue(0.0, 1.0, limit2, goodThreshold, value)
                      : LineValue(limit2, goodThreshold, limit1, acceptableThreshold, value);
    }
    else
    {
        // Larger is better: 0 grades 0 and values beyond limit2 extrapolate; in mode 2, 180
        // degrees grades 0.625 and 280 gives 1.25, clamped to 1.
        quality = value <= limit1
                      ? LineValue(0.0, 0.0, limit1, acceptableThreshold, value)
                      : LineValue(limit1, acceptableThreshold, limit2, goodThreshold, value);
    }
    return std::clamp(quality, 0.0, 1.0);
}

double CBQuality::EvaluateCount(int criterion, int count, int limit1, int limit2)
{
    if (criterion != PointCount || count < 0)
        return UNDEFINED_DOUBLE;
    return Evaluate(PointCount, count, limit1, limit2);
}

int CBQuality::GetQualityLevel(double quality)
{
    if (quality >= goodThreshold)
        return 2;
    if (quality >= acceptableThreshold)
        return 1;
    return 0;
}

double CBQuality::GradePointCount(int count, int classId, int measurementMode)
{
    // No points means undefined, not quality 0.
    if (count < 1)
        return UNDEFINED_DOUBLE;
    int limit1 = 0;
    int limit2 = 0;
    GetRequiredPointCount(limit1, 1, PointCount, classId, measurementMode);
    GetRequiredPointCount(limit2, 2, PointCount, classId, measurementMode);
    return EvaluateCount(PointCount, count, limit1, limit2);
}

double CBQuality::GradeFigure(int criterion, double figure, int classId, int measurementMode)
{
    if (figure == UNDEFINED_DOUBLE)
        return UNDEFINED_DOUBLE;
    // Only angle figures are screened; a deviation of 0 grades 1.0, and a negative one extends the
    // line above 1 and is clamped to 1.
    if (criterion != StandardDeviation)
    {
        if (figure == 0.0)
            return 0.0;
        if (figure < 0.0)
            return UNDEFINED_DOUBLE;
    }
    double limit1 = UNDEFINED_DOUBLE;
    double limit2 = UNDEFINED_DOUBLE;
    GetRequirement(limit1, 1, criterion, classId, measurementMode);
    GetRequirement(limit2, 2, criterion, classId, measurementMode);
    return Evaluate(criterion, figure, limit1, limit2);
}

double CBQuality::Combine(std::initializer_list<std::pair<double, double>> qualitiesAndWeights)
{
    // The weights are not normalised, so the result is the raw weighted sum.
    double sum = 0.0;
    // The undefined value lies below every level.
    double weakest = 1.0;
    for (const auto& [quality, weight] : qualitiesAndWeights)
    {
        if (quality != UNDEFINED_DOUBLE)
            sum += quality * weight;
        weakest = std::min(weakest, quality);
    }
    // Acceptable is tested first, so one quality under 0.5 caps the result at 0.49 even when the
    // sum reaches 0.75; for example 0.9 and 0.45 at weight 0.5 each give 0.49 instead of 0.675.
    for (const double threshold : {acceptableThreshold, goodThreshold})
    {
        if (sum >= threshold && weakest < threshold)
            return threshold - heldBelow;
    }
    return sum;
}
