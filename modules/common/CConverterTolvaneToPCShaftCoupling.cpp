// Couplings of the instrument-to-host shaft engine: geometry and result,
// targets, tolerances and the tolerance table.
#include "CConverterTolvaneToPCShaft.h"

#include "CAxoCoupling.h"
#include "CAxoTolElement.h"
#include "CAxoTolerance.h"
#include "CBCoupling.h"
#include "CBTarget.h"
#include "CBToleranceSlidingFriction.h"
#include "CBToleranceTable.h"
#include "Undefined.h"

namespace
{
constexpr int ORIENTATIONS = 2;
constexpr int SIDES = 2;

// A result of exactly 0.0 is no result on the host.
float ToPCResult(double value)
{
    // An instrument result of exactly 0.0 is taken as never measured and becomes the host's
    // undefined value. Any other value goes through ToPCFloat unchanged in meaning.
    return value == 0.0 ? CAxoSettings::UNDEFINED : CBaseConverter::ToPCFloat(value);
}

// One level of a table row, as the pair of the table's coupling mode.
void SetLevel(CAxoTolElement& item, int level, const CAxoBaseCoupling& table, double angle,
              double offset)
{
    // The local copy takes the table coupling's type, mode and size. Setting angle and offset on
    // it leaves the target's table coupling as it was, and the pair can then be read back in the
    // table's mode.
    CAxoBaseCoupling pair = table;
    // Only the vertical slot of the copy is used as scratch space. Each level keeps just the first
    // and second values that the copy reports for that orientation.
    pair.SetAngle(CConverterTolvaneToPCShaft::ToPCAngle(angle), CAxoSettings::OrientationVertical);
    pair.SetOffset(CBaseConverter::ToPCFloat(offset), CAxoSettings::OrientationVertical);
    item.SetValues(level, pair.GetFirstValue(CAxoSettings::OrientationVertical),
                   pair.GetSecondValue(CAxoSettings::OrientationVertical));
}
} // namespace

// Order matters here. The base geometry and flags come first, then targets and tolerance, then
// measurements. FinishCoupling runs last, so an overriding engine sees a coupling whose
// measurements are already converted.
void CConverterTolvaneToPCShaft::ConvertCoupling(CBCoupling& source, CAxoCoupling& target,
                                                 const CUnitFormat& format)
{
    ConvertCouplingBase(source, target, format);
    target.SetTargetsEnabled(source.IsTargetsEnabled());
    target.SetToleranceEnabled(source.IsToleranceEnabled());
    ConvertTargets(source, target, format);
    ConvertTolerance(source, target, format);
    ConvertMeasurements(source, target);
    FinishCoupling(source, target);
}

void CConverterTolvaneToPCShaft::ConvertCouplingBase(CBBaseCoupling& source,
                                                     CAxoBaseCoupling& target,
                                                     const CUnitFormat& format)
{
    target.SetCouplingType(MapCouplingType(source.GetCouplingType()));
    target.SetCouplingMode(MapCouplingMode(source.GetCouplingFormat()));
    SetFormatted(target.GetDiameter(), source.GetCouplingDiameter(), format);
    SetFormatted(target.GetDistance(), source.GetCouplingLength(), format);
    // Reads only index 0 of the third argument for each of the two orientations.
    for (int orientation = 0; orientation < ORIENTATIONS; ++orientation)
    {
        double angle = UNDEFINED_DOUBLE;
        double offset = UNDEFINED_DOUBLE;
        source.GetAngle(angle, orientation, 0);
        source.GetOffset(offset, orientation, 0);
        // The zero check runs before the unit change. For example, 0.0 becomes undefined, while
        // 0.002 rad becomes 2 mrad. Offsets keep their unit.
        target.SetAngle(CAxoUnit::Rad2MRad(ToPCResult(angle)), orientation);
        target.SetOffset(ToPCResult(offset), orientation);
    }
}

// The host's sides of a coupling are the instrument's the other way round.
void CConverterTolvaneToPCShaft::ConvertTargets(CBCoupling& source, CAxoCoupling& target,
                                                const CUnitFormat& format)
{
    CBTarget& targets = source.GetTarget();
    CAxoTarget& hostTargets = target.GetTarget();
    // Converting the targets' own coupling base sets hostTargets' coupling mode.
    // ConvertTargetUnits reads that mode below, so this call must come first.
    ConvertCouplingBase(targets, hostTargets, format);
    for (int side = 0; side < SIDES; ++side)
    {
        for (int orientation = 0; orientation < ORIENTATIONS; ++orientation)
        {
            double first = UNDEFINED_DOUBLE;
            double second = UNDEFINED_DOUBLE;
            targets.GetFirstValue(first, orientation, side);
            targets.GetSecondValue(second, orientation, side);
            // A pair that is exactly 0 on both values is skipped, leaving that host target slot
            // untouched.
            if (first == 0.0 && second == 0.0)
                continue;
            float hostFirst = ToPCFloat(first);
            float hostSecond = ToPCFloat(second);
            ConvertTargetUnits(hostTargets.GetCouplingMode(), hostFirst, hostSecond);
            // Sides are swapped: instrument side 0 is written to host side 1, and side 1 to side
            // 0.
            hostTargets.SetTargets(SIDES - 1 - side, orientation, hostFirst, hostSecond);
        }
    }
}

void CConverterTolvaneToPCShaft::ConvertTolerance(CBCoupling& source, CAxoCoupling& target,
                                                  const CUnitFormat& format)
{
    CAxoTolerance& hostTolerance = target.GetTolerance();
    // The RPM is copied first and then marked as a speed, so the host formats it in speed units.
    ToPCValue(hostTolerance.GetRPM(), &source.GetRpm());
    hostTolerance.GetRPM().SetType(CAxoUnit::TypeSpeed);
    CBTolerance& tolerance = source.GetTolerance();
    hostTolerance.SetToleranceType(MapToleranceType(tolerance.GetToleranceType()));
    CAxoBaseCoupling coupling;
    // Switches on the instrument's own tolerance type, not on the mapped host value set just
    // above.
    switch (tolerance.GetToleranceType())
    {
    case CBTolerance::ToleranceMaxValue:
    {
        // The tolerance is itself a coupling base, so its type, mode and size give the mode in
        // which its limits are read.
        ConvertCouplingBase(tolerance, coupling, format);
        double first = UNDEFINED_DOUBLE;
        double second = UNDEFINED_DOUBLE;
        CBBaseCoupling& limits = tolerance;
        // Only the vertical orientation at index 0 supplies the two limits.
        limits.GetFirstValue(first, CAxoSettings::OrientationVertical, 0);
        limits.GetSecondValue(second, CAxoSettings::OrientationVertical, 0);
        float hostFirst = ToPCFloat(first);
        float hostSecond = ToPCFloat(second);
        ConvertTargetUnits(coupling.GetCouplingMode(), hostFirst, hostSecond);
        // An undefined second limit is stored as 0, while an undefined first limit passes through
        // as undefined.
        if (CAxoSettings::IsUndefined(hostSecond))
            hostSecond = 0.0f;
        hostTolerance.SetValues(coupling, hostFirst, hostSecond, true);
        break;
    }
    case CBTolerance::ToleranceSlidingFriction:
    {
        ConvertCouplingBase(tolerance, coupling, format);
        CBToleranceSlidingFriction& sliding = source.GetToleranceSlidingFriction();
        hostTolerance.SetVelocity(coupling, ToPCFloat(sliding.GetRpm()),
                                  ToPCFloat(sliding.GetVelocity()), true);
        break;
    }
    default:
        // Every other instrument tolerance type falls back to the tolerance table. Both pointers
        // are non-null here, so the call never returns false.
        ConvertToleranceTable(&source.GetToleranceTable(), &hostTolerance);
        break;
    }
}

// The table's coupling (the owning coupling's, when it has one) gives the
// mode its rows are shown in and, with the first row's RPM, the size.
bool CConverterTolvaneToPCShaft::ConvertToleranceTable(CBToleranceTable* source,
                                                       CAxoTolerance* target)
{
    // With a null argument, nothing in the target is changed.
    if (!source || !target)
        return false;
    target->SetVector(source->IsVector());
    CAxoBaseCoupling& table = target->GetTableCoupling();
    const int type = MapCouplingType(source->GetCouplingType());
    table.SetCouplingType(type);
    // A cardan shaft table is always shown in angle mode, whatever format the instrument table
    // has.
    table.SetCouplingMode(type == CAxoBaseCoupling::CplTypeCardanShaft
                              ? CAxoBaseCoupling::CplModeAngle
                              : MapCouplingMode(source->GetCouplingFormat()));
    target->SetName(ToWString(source->GetName()));
    target->SetComment(ToWString(source->GetComment()));
    target->SetInterpolationType(MapInterpolationType(source->GetInterpolationType()));
    target->Empty();
    const QList<CBToleranceTable::STableRow>& rows = source->GetRows();
    for (int i = 0; i < rows.size(); ++i)
    {
        const CBToleranceTable::STableRow& row = rows[i];
        // Diameter and distance come from the first row's RPM only, so an empty table leaves the
        // table coupling's size as it was.
        if (i == 0)
        {
            table.SetDiameter(GetToleranceTableDiameter(*source, row.rpm), true);
            table.SetDistance(GetToleranceTableDistance(*source, row.rpm), true);
        }
        CAxoTolElement* item = CAxoTolElement::CreateInstance();
        item->SetRPM(ToPCFloat(row.rpm));
        // Level 0 comes from angle1/offset1 and level 1 from angle2/offset2. Both are expressed in
        // the table coupling's mode.
        SetLevel(*item, 0, table, row.angle1, row.offset1);
        SetLevel(*item, 1, table, row.angle2, row.offset2);
        target->AddTableItem(item);
    }
    return true;
}
