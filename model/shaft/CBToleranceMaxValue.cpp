/*
 * Holds limits stored as fixed values in the CBBaseCoupling part under orientation 0. Each getter
 * and SetValues passes the level through but replaces the orientation, so both orientations read
 * and write the same numbers. Offset limits come only from short flexible and spacer-shaft
 * couplings. Serialize wraps the tolerance frame in an object frame of this class id.
 */
#include "CBToleranceMaxValue.h"

#include "CBArchive.h"
#include "ClassIds.h"
#include "Undefined.h"

namespace
{
// Both orientations share the limits of orientation 0.
constexpr int LIMIT_ORIENTATION = 0;
}

int CBToleranceMaxValue::GetClassId()
{
    return ClassId::CBToleranceMaxValue;
}

bool CBToleranceMaxValue::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, ClassId::CBToleranceMaxValue))
        return false;
    CBTolerance::Serialize(ar);
    EndObject(ar, ClassId::CBToleranceMaxValue);
    return ar.IsOk();
}

int CBToleranceMaxValue::GetToleranceType()
{
    return ToleranceMaxValue;
}

CBToleranceMaxValue& CBToleranceMaxValue::operator=(const CBToleranceMaxValue& other)
{
    CBTolerance::operator=(other);
    return *this;
}

bool CBToleranceMaxValue::GetFirstValue(double* out, int orientation, int level)
{
    return CBBaseCoupling::GetFirstValue(out, LIMIT_ORIENTATION, level);
}

bool CBToleranceMaxValue::GetSecondValue(double* out, int orientation, int level)
{
    return CBBaseCoupling::GetSecondValue(out, LIMIT_ORIENTATION, level);
}

bool CBToleranceMaxValue::SetValues(double first, double second, int orientation)
{
    return CBBaseCoupling::SetValues(first, second, LIMIT_ORIENTATION);
}

bool CBToleranceMaxValue::GetAngle(double* out, int orientation, int level)
{
    return CBBaseCoupling::GetAngle(out, LIMIT_ORIENTATION, level);
}

// Example: a universal-joint coupling falls through here, so a non-null out reads UNDEFINED_DOUBLE
// and the call returns false even when an offset is stored.
bool CBToleranceMaxValue::GetOffset(double* out, int orientation, int level)
{
    const ECouplingType type = GetCouplingType();
    if (type == TypeShortFlexible || type == TypeSpacerShaft)
        return CBBaseCoupling::GetOffset(out, LIMIT_ORIENTATION, level);
    if (out)
        *out = UNDEFINED_DOUBLE;
    return false;
}
