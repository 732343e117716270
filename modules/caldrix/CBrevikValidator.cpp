/*
 * Checks a flatness plane against the Brevik instrument's limits. Most failures are reported
 * twice: as a numbered error through AddError and as an Info trace line through Refuse. The range
 * getters look the plane's type up in typeLimits, so a type that is not listed, or no plane at all
 * (type -1), gets the empty range {0, 0}. The row and column checks then run CheckCount against
 * these ranges. Each validator locks the module instance for its whole life and frees itself
 * through Release.
 */
#include "CBrevikValidator.h"

#include "CAxoFlatPositionPlane.h"
#include "CAxoFlatnessErrorImpl.h"
#include "CAxoUnit.h"
#include "CMVModuleInstance.h"
#include "CSwitch.h"
#include "CTraceLine.h"

#include <cstdint>

namespace
{
using SRange = CRestrictionValidator::SRange;

// The ranges of a plane type the instrument takes.
struct STypeLimits
{
    int type;
    SRange columns;
    SRange rows;
    SRange points;
};

// A rectangular plane gets the same limits as a single line, its single row included;
// PlaneTypeCircular has no entry, so its ranges fall back to emptyRange.
constexpr STypeLimits typeLimits[] = {
    {CAxoFlatPositionPlane::PlaneTypeSingleLine, {1, 100}, {1, 1}, {1, 100}},
    {CAxoFlatPositionPlane::PlaneTypeRectangular, {1, 100}, {1, 1}, {1, 100}},
};
// Every range of a circular plane, of any other type and without a plane.
constexpr SRange emptyRange{0, 0};
constexpr SRange fixedPointRange{0, 3};
constexpr int maximumMeasurementsPerPoint = 3;
constexpr int singleLineFixedPoints = 2;
// The most the instrument's plane may measure across either way (mm).
constexpr float maximumExtent = 40000.0f;

// Linear search of typeLimits. It returns nullptr for any type not listed, which each range getter
// replaces with emptyRange.
const STypeLimits* LimitsOf(int type)
{
    for (const STypeLimits& limits : typeLimits)
    {
        if (limits.type == type)
            return &limits;
    }
    return nullptr;
}

const wchar_t* const rowsLine = L"The row/circle count exceeds the limits";
const wchar_t* const columnsLine = L"The columns/angle count exceeds the limits";
} // namespace

CBrevikValidator::CBrevikValidator(CAxoFlatPositionPlane* plane) : CRestrictionValidator(plane)
{
    // The lock taken here is released only in the destructor, so the validator has to be
    // destroyed, through Release, to drop it.
    GetModuleInstance()->Lock();
}

CBrevikValidator::~CBrevikValidator()
{
    GetModuleInstance()->Unlock();
}

bool CBrevikValidator::CheckPlane()
{
    if (const CAxoFlatPositionPlane* plane = GetPlane())
        CTraceLine::WriteFormatted(GetTraceSwitch(), CTraceLine::Info,
                                   L"%s: %s: %s: Plane: %d x %d (rows x columns)\n",
                                   plane->GetRowCount(), plane->GetColumnCount());
    // Each check is stored in its own variable before they are combined, so a failing check does
    // not skip the later ones and every failure adds its own error and trace line.
    const bool type = CheckPlaneType();
    const bool points = CheckPointCount();
    const bool rows = CheckRowCount();
    const bool columns = CheckColumnCount();
    const bool passed = type && points && rows && columns;
    CTraceLine::WriteFormatted(GetTraceSwitch(), CTraceLine::Info, L"%s: %s: %s: CheckPlane: %s\n",
                               passed ? L"OK" : L"FAILED");
    return passed;
}

bool CBrevikValidator::IsSplittable()
{
    const CAxoFlatPositionPlane* plane = GetPlane();
    if (!plane || plane->GetType() != CAxoFlatPositionPlane::PlaneTypeRectangular)
        return true;
    // Example: a rectangular plane of 1 row and 0 columns is refused, since 0 is below the column
    // minimum of 1; a single line of 0 columns returns true before this test.
    if (plane->GetColumnCount() >= GetColumnRange().minimum &&
        plane->GetRowCount() >= GetRowRange().minimum)
        return true;
    return Refuse(L"Not splitable");
}

bool CBrevikValidator::CheckPlaneType()
{
    return true;
}

bool CBrevikValidator::CheckMeasurementCount()
{
    const CAxoFlatPositionPlane* plane = GetPlane();
    if (!plane)
        return Refuse(L"The measurement count exceeds the limits");
    // Stops at the first point with more than 3 measurements, so a plane with several such points
    // adds ErrorTooManyMeasurements only once.
    for (int r = 0; r < plane->GetRowCount(); ++r)
    {
        for (int c = 0; c < plane->GetColumnCount(); ++c)
        {
            if (plane->GetPoint(r, c)->GetMeasurementCount() > maximumMeasurementsPerPoint)
            {
                AddError(ErrorTooManyMeasurements);
                return Refuse(L"Too many measurements");
            }
        }
    }
    return true;
}

bool CBrevikValidator::CheckPointCount()
{
    const CAxoFlatPositionPlane* plane = GetPlane();
    // Without a plane this fails with neither an error nor a trace line.
    if (!plane)
        return false;
    // The product is widened to 64 bits so that two int counts cannot overflow. Only the maximum
    // is tested, so 0 points passes here. Example: 1 row x 120 columns gives 120 > 100 and adds
    // ErrorTooManyPoints.
    const std::int64_t points = std::int64_t{plane->GetRowCount()} * plane->GetColumnCount();
    if (points <= GetPointRange().maximum)
        return true;
    AddError(ErrorTooManyPoints);
    return Refuse(L"The point count exceeds the limits");
}

bool CBrevikValidator::CheckRowCount()
{
    const int rows = GetPlane() ? GetPlane()->GetRowCount() : 0;
    // The types differ only in their error codes: a single line reports ErrorTooManyRows even for
    // a count below its range. Example: a rectangular plane of 2 rows is above {1, 1} and adds
    // ErrorTooManyRows, while a circular one passes only with 0 rows.
    switch (GetPlaneType())
    {
    case CAxoFlatPositionPlane::PlaneTypeSingleLine:
        return CheckCount(rows, GetRowRange(), ErrorTooManyRows, ErrorTooManyRows, rowsLine);
    case CAxoFlatPositionPlane::PlaneTypeRectangular:
        return CheckCount(rows, GetRowRange(), ErrorTooFewRows, ErrorTooManyRows, rowsLine);
    case CAxoFlatPositionPlane::PlaneTypeCircular:
        return CheckCount(rows, GetRowRange(), ErrorTooManyCircles, ErrorTooManyCircles, rowsLine);
    default:
        return Refuse(rowsLine);
    }
}

bool CBrevikValidator::CheckColumnCount()
{
    const int columns = GetPlane() ? GetPlane()->GetColumnCount() : 0;
    // A circular plane passes only with 0 columns, else ErrorTooManySegments. Without a plane the
    // type is -1 and the default branch refuses without adding an error.
    switch (GetPlaneType())
    {
    case CAxoFlatPositionPlane::PlaneTypeSingleLine:
    case CAxoFlatPositionPlane::PlaneTypeRectangular:
        return CheckCount(columns, GetColumnRange(), ErrorTooFewColumns, ErrorTooManyColumns,
                          columnsLine);
    case CAxoFlatPositionPlane::PlaneTypeCircular:
        return CheckCount(columns, GetColumnRange(), ErrorTooManySegments, ErrorTooManySegments,
                          columnsLine);
    default:
        return Refuse(columnsLine);
    }
}

CRestrictionValidator::SRange CBrevikValidator::GetColumnRange() const
{
    const STypeLimits* limits = LimitsOf(GetPlaneType());
    return limits ? limits->columns : emptyRange;
}

CRestrictionValidator::SRange CBrevikValidator::GetRowRange() const
{
    const STypeLimits* limits = LimitsOf(GetPlaneType());
    return limits ? limits->rows : emptyRange;
}

CRestrictionValidator::SRange CBrevikValidator::GetPointRange() const
{
    const STypeLimits* limits = LimitsOf(GetPlaneType());
    return limits ? limits->points : emptyRange;
}

CRestrictionValidator::SRange CBrevikValidator::GetFixedPointRange() const
{
    return fixedPointRange;
}

CAxoValue CBrevikValidator::GetMaximumWidth() const
{
    // Width and length share this 40000 mm limit.
    return CAxoValue(maximumExtent, CAxoUnit::TypeLength, CAxoValue::SizeDimension, 4);
}

CAxoValue CBrevikValidator::GetMaximumLength() const
{
    return GetMaximumWidth();
}

int CBrevikValidator::GetExtraLimit() const
{
    return singleLineFixedPoints;
}

void CBrevikValidator::Release()
{
    // The validator has to be heap-allocated and must not be used after this call; the delete also
    // runs the destructor's Unlock.
    delete this;
}

CAxoErrorImpl* CBrevikValidator::CreateErrorImpl()
{
    return new CAxoFlatnessErrorImpl;
}

Diagnostics::CSwitch& CBrevikValidator::GetTraceSwitch()
{
    // Created on first use and shared by every validator.
    static Diagnostics::CSwitch traceSwitch(L"CBrevikValidator", L"", 0, 1);
    return traceSwitch;
}

int CBrevikValidator::GetPlaneType() const
{
    return GetPlane() ? GetPlane()->GetType() : -1;
}

bool CBrevikValidator::CheckCount(int count, SRange range, int errorBelow, int errorAbove,
                                  const wchar_t* line)
{
    // Both bounds are inclusive. Example: 0 rows against {1, 1} picks errorBelow, and 3 rows picks
    // errorAbove.
    if (count >= range.minimum && count <= range.maximum)
        return true;
    AddError(count < range.minimum ? errorBelow : errorAbove);
    return Refuse(line);
}

bool CBrevikValidator::Refuse(const wchar_t* line)
{
    CTraceLine::Write(GetTraceSwitch(), CTraceLine::Info, line);
    return false;
}
