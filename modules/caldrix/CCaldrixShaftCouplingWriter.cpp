/*
 * Turns a host shaft coupling into a Caldrix coupling by running the shared CShaftCouplingWriter
 * and overriding its steps where the instrument differs. Write lets the shared writer fill the
 * target first and then sets the sensor distances. WriteTolerance skips sliding friction and
 * patches table rows afterwards. FillMeasurement takes over only when both sides are Wexfold
 * measurements, writing the ellipse coefficients and distances into fixed reading slots; Values()
 * supplies the instrument's value and text for each host value.
 */
#include "CCaldrixShaftCouplingWriter.h"

#include "CAxoCoupling.h"
#include "CAxoTolElement.h"
#include "CAxoWexfoldMeasurement.h"
#include "CBCoupling.h"
#include "CBToleranceTable.h"
#include "CBWexfoldMeasurement.h"
#include "CConverterPCToCaldrixShaft.h"
#include "CDeviceValues.h"
#include "CShaftKinds.h"
#include "Undefined.h"

#include <array>
#include <optional>
#include <utility>

namespace
{
using Engine = CConverterPCToCaldrixShaft;

// The host measurement kinds the instrument holds, and its kinds for them.
constexpr std::array<std::pair<int, int>, 2> measurementKinds{{
    {CAxoKind::SensorMoveMeasurement, CBCoupling::MeasurementMove},
    {CAxoKind::WexfoldMeasurement, CBCoupling::MeasurementWexfold},
}};

// The reading that keeps the host's further value (the seventh).
constexpr int FURTHER_VALUE = 6;
} // namespace

CCaldrixShaftCouplingWriter::CCaldrixShaftCouplingWriter(const CDeviceValues& values)
    : CShaftCouplingWriter(values)
{
}

CCaldrixShaftCouplingWriter::~CCaldrixShaftCouplingWriter() = default;

int CCaldrixShaftCouplingWriter::DeviceKind(int hostKind)
{
    // Any host kind missing from measurementKinds maps to 0.
    return CShaftKinds::Lookup(measurementKinds, hostKind, 0);
}

int CCaldrixShaftCouplingWriter::DeviceKindOf(int hostKind) const
{
    return DeviceKind(hostKind);
}

void CCaldrixShaftCouplingWriter::Write(const CAxoCoupling& source, CBCoupling& target)
{
    CShaftCouplingWriter::Write(source, target);
    // Runs after the shared write, so the fallback in WriteSensorDistances reads the target's
    // first measurement as that write left it, and the distances set here are the last ones
    // written.
    WriteSensorDistances(source, target);
}

void CCaldrixShaftCouplingWriter::WriteTolerance(const CAxoTolerance& source,
                                                 CBCoupling& target) const
{
    // The target's own sliding-friction tolerance is left untouched rather than replaced.
    if (source.GetToleranceType() == CAxoTolerance::ToleranceSlidingFriction)
        return;
    CShaftCouplingWriter::WriteTolerance(source, target);
    // Only table tolerances are patched, and only after the shared writer has built the table, so
    // that its undefined entries can be restored.
    if (source.GetToleranceType() == CAxoTolerance::ToleranceTable)
        KeepUndefinedRows(source, target.GetToleranceTable());
}

// The host's pair rule reads an undefined value of a row as 0: the
// instrument gets -999.666 in its place instead.
void CCaldrixShaftCouplingWriter::KeepUndefinedRows(const CAxoTolerance& source,
                                                    CBToleranceTable& target)
{
    QList<CBToleranceTable::STableRow> rows = target.GetRows();
    // Rows are matched to host items by index, so when the counts differ the table stays as the
    // shared writer wrote it.
    if (rows.size() != source.GetTableItemCount())
        return;
    for (int i = 0; i < rows.size(); ++i)
    {
        const CAxoTolElement& item = *source.GetTableItem(i);
        CBToleranceTable::STableRow& row = rows[i];
        // Level 0 holds the first angle/offset pair and level 1 the second; the first value is the
        // angle and the second the offset.
        const auto undefined = [&item](int level, bool first)
        {
            return CAxoSettings::IsUndefined(first ? item.GetFirstValue(level)
                                                   : item.GetSecondValue(level));
        };
        if (undefined(0, true))
            row.angle1 = UNDEFINED_DOUBLE;
        if (undefined(0, false))
            row.offset1 = UNDEFINED_DOUBLE;
        if (undefined(1, true))
            row.angle2 = UNDEFINED_DOUBLE;
        if (undefined(1, false))
            row.offset2 = UNDEFINED_DOUBLE;
    }
    // The edits went to a local copy of the rows, so the table is emptied and refilled in the same
    // order to store them.
    target.ClearRows();
    for (const CBToleranceTable::STableRow& row : rows)
        target.AddRow(row);
}

void CCaldrixShaftCouplingWriter::FillMeasurement(const CAxoBaseMeasurement& source,
                                                  CBBaseMeasurement& target,
                                                  const CAxoCoupling& coupling) const
{
    const auto* wexfoldSource = KindCast<CAxoWexfoldMeasurement>(&source);
    auto* wexfold = qobject_cast<CBWexfoldMeasurement*>(&target);
    // Falls back to the shared filling unless both the host measurement and the instrument
    // measurement are Wexfold.
    if (!wexfoldSource || !wexfold)
    {
        CShaftCouplingWriter::FillMeasurement(source, target, coupling);
        return;
    }
    FillCommon(source, target, CBCoupling::MeasurementWexfold);
    FillWexfold(*wexfoldSource, *wexfold);
}

void CCaldrixShaftCouplingWriter::FillWexfold(const CAxoWexfoldMeasurement& source,
                                              CBWexfoldMeasurement& target) const
{
    // Serial number and averaging go back as the other direction brought them.
    FillSensorIdentity(source, target);
    const CDeviceValues::SValue prism = Values().Of(source.GetDistanceLaserPrism());
    target.SetDistFromSensorToLaser(prism.value, prism.text);
    const CDeviceValues::SValue reference = Values().Of(source.GetDistanceLaserReference());
    target.SetDistFromSensorToCoupling(reference.value, reference.text);
    // The distance term goes to reading 6, after the six coefficient readings.
    target.SetReading(FURTHER_VALUE, CBaseConverter::ToDeviceDouble(source.GetDistanceTerm()));
    CAxoComplex a;
    CAxoComplex b;
    CAxoComplex k;
    source.GetEllipse().GetABK(a, b, k);
    int reading = 0;
    // Each coefficient fills two readings in turn: a goes into 0 and 1, b into 2 and 3, and k into
    // 4 and 5.
    for (const CAxoComplex* coefficient : {&a, &b, &k})
    {
        double pair[2];
        CBaseConverter::FromPCComplex(pair, *coefficient);
        target.SetReading(reading++, pair[0]);
        target.SetReading(reading++, pair[1]);
    }
}

void CCaldrixShaftCouplingWriter::WriteSensorDistances(const CAxoCoupling& source,
                                                       CBCoupling& target) const
{
    std::optional<CDeviceValues::SValue> toCoupling;
    std::optional<CDeviceValues::SValue> toLaser;
    // When the host has a measurement preparation, it decides; a preparation that is not Wexfold
    // leaves the target's distances as they are.
    if (const CAxoBaseMeasurement* preparation = source.GetMeasurementPreparation())
    {
        const auto* wexfold = KindCast<CAxoWexfoldMeasurement>(preparation);
        if (!wexfold)
            return;
        // Each defined distance is clamped to its instrument limit; an undefined one is not
        // written.
        if (wexfold->GetDistanceLaserReference().IsDefined())
            toCoupling = Values().Limited(wexfold->GetDistanceLaserReference(),
                                          Engine::LimitSensorToCoupling);
        if (wexfold->GetDistanceLaserPrism().IsDefined())
            toLaser =
                Values().Limited(wexfold->GetDistanceLaserPrism(), Engine::LimitSensorToLaser);
    }
    else if (auto* first = qobject_cast<CBSensorBaseMeasurement*>(target.GetMeasurementAt(0)))
    {
        // Without a preparation, the target's first measurement supplies its own distances as a
        // displayed value and formatted text, and they are copied to the coupling; an undefined
        // distance yields nothing.
        const auto displayed = [](const CBValue& value) -> std::optional<CDeviceValues::SValue> {
            if (!value.IsDefined())
                return std::nullopt;
            return CDeviceValues::SValue{value.GetDisplayValue(), value.Format(true)};
        };
        toCoupling = displayed(*first->GetDistFromSensorToCoupling());
        toLaser = displayed(*first->GetDistFromSensorToLaser());
    }
    // Only the distances that were found are set; a missing one keeps the coupling's current
    // value.
    if (toCoupling)
        target.SetDistFromSensorToCoupling(toCoupling->value, toCoupling->text);
    if (toLaser)
        target.SetDistFromSensorToLaser(toLaser->value, toLaser->text);
}
