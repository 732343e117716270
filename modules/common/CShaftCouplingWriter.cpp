/*
 * Translates one host coupling into an instrument coupling. Write runs fixed steps: geometry, the
 * two enable flags, targets, tolerance, measurements, then the coupling's own result; each step
 * reads the host object and calls the instrument's setters. Numbers that carry a limit pass
 * through the shared CDeviceValues, which clamps them and gives matching text; a few values
 * instead go through CBaseConverter::ToDeviceDouble with the empty text. Engine functions
 * translate enum values, and the virtual DeviceKindOf, FillMeasurement and WriteTolerance let a
 * derived engine handle other kinds.
 */
#include "CShaftCouplingWriter.h"

#include "CAxoCoupling.h"
#include "CAxoDialIndicatorMeasurement.h"
#include "CAxoOstrelMeasurement.h"
#include "CAxoSettings.h"
#include "CAxoUnit.h"
#include "CBCoupling.h"
#include "CBDialGaugeMeasurement.h"
#include "CBHistoryLabelItem.h"
#include "CBManualMeasurement.h"
#include "CBMeasuredPoint.h"
#include "CBMoveMeasurement.h"
#include "CBOstrelMeasurement.h"
#include "CBTarget.h"
#include "CBToleranceMaxValue.h"
#include "CBToleranceSlidingFriction.h"
#include "CBToleranceTable.h"
#include "CBTrain.h"
#include "CConverterPCToTolvaneShaft.h"
#include "CDeviceValues.h"
#include "Undefined.h"

#include <QDateTime>

#include <utility>
#include <vector>

namespace
{
using Engine = CConverterPCToTolvaneShaft;

// Orientations and sides are indexed 0 and 1. Each dial measurement has four reading positions
// with two gauges each, three setup distances and one sag per gauge.
constexpr int ORIENTATIONS = 2;
constexpr int SIDES = 2;
constexpr int GAUGES = 2;
constexpr int GAUGE_POSITIONS = 4;
constexpr int SETUP_DISTANCES = 3;
constexpr int SENSOR = 1; // the device index of the sensor's serial number

// The angle (rad) and offset that the pair of the coupling's mode stands
// for, -999.666 where it stands for none.
std::pair<double, double> AngleAndOffset(CAxoBaseCoupling& coupling, float first, float second)
{
    // The same coupling is reused for every pair of a table, so both results are reset first. A
    // pair whose mode yields no angle or offset then returns -999.666 instead of the previous
    // pair's value.
    coupling.SetAngle(CAxoSettings::UNDEFINED, 0);
    coupling.SetOffset(CAxoSettings::UNDEFINED, 0);
    coupling.SetValues(first, second, 0);
    return {CBaseConverter::ToDeviceDouble(CAxoUnit::MRad2Rad(coupling.GetAngle(0))),
            CBaseConverter::ToDeviceDouble(coupling.GetOffset(0))};
}

// The host's target value; the instrument holds no undefined target.
double TargetValue(float value)
{
    // For example, an undefined first target becomes 0.0, while 0.25 stays 0.25.
    return CAxoSettings::IsUndefined(value) ? 0.0 : value;
}

// Whether the train of the measurement's coupling holds the label: a link
// to no label would keep the measurement from ever being deleted.
bool TrainHasLabel(const CBBaseMeasurement& measurement, int labelId)
{
    // A measurement not on a CBCoupling, or a coupling not on a CBTrain, counts as lacking the
    // label; otherwise the train's labels are scanned by link id.
    auto* coupling = qobject_cast<CBCoupling*>(measurement.GetCoupling());
    auto* train = coupling ? qobject_cast<CBTrain*>(coupling->GetTrain()) : nullptr;
    if (!train)
        return false;
    for (int i = 0; i < train->GetHistoryLabelCount(); ++i)
    {
        if (train->GetHistoryLabel(i)->GetLinkId() == labelId)
            return true;
    }
    return false;
}
} // namespace

// Only a reference is kept, so values must outlive the writer; its limits and format apply to
// every limited value written.
CShaftCouplingWriter::CShaftCouplingWriter(const CDeviceValues& values) : m_values(values) {}

CShaftCouplingWriter::~CShaftCouplingWriter() = default;

const CDeviceValues& CShaftCouplingWriter::Values() const
{
    return m_values;
}

// Derived engines override the virtual steps called here, but the sequence itself is fixed.
void CShaftCouplingWriter::Write(const CAxoCoupling& source, CBCoupling& target)
{
    WriteBaseValues(source, target);
    target.SetTargetsEnabled(source.IsTargetsEnabled());
    target.SetToleranceEnabled(source.IsToleranceEnabled());
    WriteTargets(source.GetTarget(), target.GetTarget());
    WriteTolerance(source.GetTolerance(), target);
    WriteMeasurements(source, target);
    WriteResults(source, target);
}

void CShaftCouplingWriter::WriteResults(const CAxoCoupling& source, CBCoupling& target) const
{
    // The host keeps no result of 0: an undefined one leaves the instrument's
    // 0 of a coupling without a result.
    for (int orientation = 0; orientation < ORIENTATIONS; ++orientation)
    {
        // Angles come from the host in mrad and go to the instrument in rad; offsets pass through
        // ToDeviceDouble only.
        const float angle = source.GetAngle(orientation);
        if (CAxoSettings::IsDefined(angle))
            target.SetAngle(CBaseConverter::ToDeviceDouble(CAxoUnit::MRad2Rad(angle)), orientation);
        const float offset = source.GetOffset(orientation);
        if (CAxoSettings::IsDefined(offset))
            target.SetOffset(CBaseConverter::ToDeviceDouble(offset), orientation);
    }
}

void CShaftCouplingWriter::WriteBaseValues(const CAxoBaseCoupling& source,
                                           CBBaseCoupling& target) const
{
    // The engine maps the host's type and mode numbers to the instrument's, and the casts take the
    // mapped numbers as values of the instrument enums.
    target.SetCouplingType(static_cast<CBBaseCoupling::ECouplingType>(
        Engine::MapCouplingType(source.GetCouplingType())));
    target.SetCouplingFormat(static_cast<CBBaseCoupling::ECouplingFormat>(
        Engine::MapCouplingMode(source.GetCouplingMode())));
    // Diameter and distance each have their own limit, so a diameter beyond its range reaches the
    // instrument at the limit, with the text of that clamped number.
    const CDeviceValues::SValue diameter =
        m_values.Limited(source.GetDiameter(), Engine::LimitCouplingDiameter);
    target.SetCouplingDiameter(diameter.value, diameter.text);
    const CDeviceValues::SValue length =
        m_values.Limited(source.GetDistance(), Engine::LimitCouplingDistance);
    target.SetCouplingLength(length.value, length.text);
}

void CShaftCouplingWriter::WriteTargets(const CAxoTarget& source, CBTarget& target) const
{
    // CBTarget is a CBBaseCoupling, so the target gets its own type, format, diameter and length
    // through the same limits as the coupling.
    WriteBaseValues(source, target);
    // The host's sides are the instrument's the other way round.
    for (int side = 0; side < SIDES; ++side)
    {
        for (int orientation = 0; orientation < ORIENTATIONS; ++orientation)
        {
            // Both start undefined, so a value that GetTargets leaves unset reaches the instrument
            // as 0 through TargetValue.
            float first = CAxoSettings::UNDEFINED;
            float second = CAxoSettings::UNDEFINED;
            source.GetTargets(side, orientation, first, second);
            // Host side 0 is written to instrument side 1, and host side 1 to side 0.
            target.SetTargetValues(TargetValue(first), TargetValue(second), orientation,
                                   static_cast<CBTarget::ECouplingSide>(SIDES - 1 - side));
        }
    }
}

void CShaftCouplingWriter::WriteTolerance(const CAxoTolerance& source, CBCoupling& target) const
{
    // Type and RPM are written for every type. Only the table, max-value and sliding-friction
    // types write further data; any other type stops after the RPM.
    const int type = source.GetToleranceType();
    target.SetToleranceType(Engine::MapToleranceType(type));
    const CDeviceValues::SValue rpm = m_values.Limited(source.GetRPM(), Engine::LimitRpm);
    target.SetRpm(rpm.value, rpm.text);
    switch (type)
    {
    case CAxoTolerance::ToleranceTable:
        WriteToleranceTable(source, target.GetToleranceTable());
        break;
    case CAxoTolerance::ToleranceMaxValue:
        WriteMaxValue(source, target);
        break;
    case CAxoTolerance::ToleranceSlidingFriction:
    {
        CBToleranceSlidingFriction& sliding = target.GetToleranceSlidingFriction();
        // Only the velocity comes from the host; the equation is always the one with pi.
        sliding.SetVelocity(CBaseConverter::ToDeviceDouble(source.GetVelocity()));
        sliding.SetEquation(CBToleranceSlidingFriction::EquationWithPi);
        break;
    }
    default:
        break;
    }
}

void CShaftCouplingWriter::WriteMaxValue(const CAxoTolerance& source, CBCoupling& target) const
{
    const CAxoBaseCoupling& host = source.GetMaxValueCoupling();
    CBToleranceMaxValue& maxValue = target.GetToleranceMaxValue();
    maxValue.SetCouplingType(Engine::MapCouplingType(host.GetCouplingType()));
    maxValue.SetCouplingFormat(static_cast<CBBaseCoupling::ECouplingFormat>(
        Engine::MapCouplingMode(host.GetCouplingMode())));
    // The max-value coupling's geometry skips the limits and gets the empty text, while its two
    // values go through LimitMaxValue as numbers only.
    maxValue.SetCouplingDiameter(CBaseConverter::ToDeviceDouble(host.GetDiameter(true)),
                                 CDeviceValues::EmptyText());
    maxValue.SetCouplingLength(CBaseConverter::ToDeviceDouble(host.GetDistance(true)),
                               CDeviceValues::EmptyText());
    maxValue.SetValues(m_values.Limited(source.GetFirstValue(), Engine::LimitMaxValue),
                       m_values.Limited(source.GetSecondValue(), Engine::LimitMaxValue), 0);
}

bool CShaftCouplingWriter::WriteToleranceTable(const CAxoTolerance& source,
                                               CBToleranceTable& target) const
{
    // A source of another tolerance type leaves target exactly as it was, rows included.
    if (source.GetToleranceType() != CAxoTolerance::ToleranceTable)
        return false;
    // Names are no numbers: their commas stay.
    QString name = target.GetName();
    // The name and the comment are set only when AssignQString returns true; otherwise the target
    // keeps its own.
    if (CBaseConverter::AssignQString(name, source.GetName()))
        target.SetName(name);
    QString comment = target.GetComment();
    if (CBaseConverter::AssignQString(comment, source.GetComment()))
        target.SetComment(comment);
    // Rows are cleared before the loop, so the target ends with exactly the host's rows, in the
    // host's order.
    target.ClearRows();
    // The rows' pairs are given in the table's coupling mode and geometry.
    CAxoBaseCoupling pairs(source.GetTableCoupling());
    for (int i = 0; i < source.GetTableItemCount(); ++i)
    {
        const CAxoTolElement& item = *source.GetTableItem(i);
        CBToleranceTable::STableRow row;
        row.rpm = CBaseConverter::ToDeviceDouble(item.GetRPM());
        // Orientation 0's pair gives angle1 and offset1, and orientation 1's pair gives angle2 and
        // offset2; the rpm is taken unlimited.
        std::tie(row.angle1, row.offset1) =
            AngleAndOffset(pairs, item.GetFirstValue(0), item.GetSecondValue(0));
        std::tie(row.angle2, row.offset2) =
            AngleAndOffset(pairs, item.GetFirstValue(1), item.GetSecondValue(1));
        target.AddRow(row);
    }
    return true;
}

int CShaftCouplingWriter::DeviceKindOf(int hostKind) const
{
    // The default maps through the engine. A derived engine can return 0 for kinds its instrument
    // lacks, and WriteMeasurements then skips them.
    return Engine::MapMeasurementKind(hostKind);
}

void CShaftCouplingWriter::WriteMeasurements(const CAxoCoupling& source, CBCoupling& target) const
{
    // Every measurement the coupling adds becomes its only selected one: the
    // host's selection is given again once all are there.
    std::vector<std::pair<const CAxoBaseMeasurement*, CBBaseMeasurement*>> written;
    for (int i = 0; i < source.GetMeasurementCount(); ++i)
    {
        const CAxoBaseMeasurement& measurement = *source.GetMeasurement(i);
        const int kind = DeviceKindOf(measurement.GetKindId());
        // Kind 0 and a failed AddMeasurement both skip this host measurement without touching the
        // others.
        if (kind == 0)
            continue;
        CBBaseMeasurement* added = target.AddMeasurement(kind, false);
        if (!added)
            continue;
        FillMeasurement(measurement, *added, source);
        written.emplace_back(&measurement, added);
    }
    // For example, with host measurement A selected and B not, adding B deselects A; this loop
    // sets A selected and B unselected again.
    for (const auto& [from, to] : written)
        to->SetSelected(from->IsSelected());
}

void CShaftCouplingWriter::FillMeasurement(const CAxoBaseMeasurement& source,
                                           CBBaseMeasurement& target,
                                           const CAxoCoupling& coupling) const
{
    // The kind is recomputed here rather than passed in, so an override of DeviceKindOf must give
    // the same answer on both calls.
    FillCommon(source, target, DeviceKindOf(source.GetKindId()));
    const auto* dialSource = KindCast<CAxoDialIndicatorMeasurement>(&source);
    const auto* sensorSource = KindCast<CAxoSensorBaseMeasurement>(&source);
    const auto* ostrelSource = KindCast<CAxoOstrelMeasurement>(&source);
    // The dial, move and Ostrel fills need both the instrument type and the matching host type. A
    // manual fill needs only the instrument type, since it reads the base measurement. A pair that
    // matches none of these gets only the common fields.
    if (auto* dial = qobject_cast<CBDialGaugeMeasurement*>(&target); dial && dialSource)
        FillDialGauge(*dialSource, *dial);
    else if (auto* manual = qobject_cast<CBManualMeasurement*>(&target))
        FillManual(source, *manual, coupling);
    else if (auto* move = qobject_cast<CBMoveMeasurement*>(&target); move && sensorSource)
        FillMove(*sensorSource, *move);
    else if (auto* ostrel = qobject_cast<CBOstrelMeasurement*>(&target); ostrel && ostrelSource)
        FillOstrel(*ostrelSource, *ostrel);
}

void CShaftCouplingWriter::FillCommon(const CAxoBaseMeasurement& source, CBBaseMeasurement& target,
                                      int deviceKind) const
{
    // The host time is read as seconds since the epoch, in UTC.
    target.SetTime(QDateTime::fromSecsSinceEpoch(source.GetTime(), Qt::UTC));
    // The mode mapping depends on the instrument kind, so the same host mode can give different
    // instrument modes.
    target.SetMeasurementMode(Engine::MapMeasurementMode(source.GetMeasurementMode(), deviceKind));
    target.SetReferenceType(Engine::MapReferenceType(source.GetReferenceType()));
    QString operatorName = target.GetOperatorName();
    if (CBaseConverter::AssignQString(operatorName, source.GetOperatorName()))
        target.SetOperatorName(operatorName);
    target.SetSelected(source.IsSelected());
    // A negative id means no link; a non-negative one is linked only when TrainHasLabel finds it.
    const int labelId = source.GetHistoryLinkID();
    if (labelId >= 0 && TrainHasLabel(target, labelId))
        target.AddHistoryLink(labelId);
}

void CShaftCouplingWriter::FillDialGauge(const CAxoDialIndicatorMeasurement& source,
                                         CBDialGaugeMeasurement& target) const
{
    for (int position = 0; position < GAUGE_POSITIONS; ++position)
    {
        // Readings go through Of, without a limit; setup distances and sags below are limited.
        const CDeviceValues::SValue first = m_values.Of(source.GetReading(position, 0));
        target.SetFirstGaugeReading(position, first.value, first.text);
        const CDeviceValues::SValue second = m_values.Of(source.GetReading(position, 1));
        target.SetSecondGaugeReading(position, second.value, second.text);
    }
    target.SetMethod(Engine::MapDialGaugeMethod(source.GetMethod()));
    for (int index = 0; index < SETUP_DISTANCES; ++index)
    {
        const CDeviceValues::SValue distance =
            m_values.Limited(source.GetDistance(index), Engine::LimitDialDistance);
        target.SetSetupDistance(index, distance.value, distance.text);
    }
    for (int gauge = 0; gauge < GAUGES; ++gauge)
    {
        const CDeviceValues::SValue sag =
            m_values.Limited(source.GetSag(gauge), Engine::LimitDialSag);
        target.SetSag(gauge, sag.value, sag.text);
    }
}

void CShaftCouplingWriter::FillManual(const CAxoBaseMeasurement& source,
                                      CBManualMeasurement& target,
                                      const CAxoCoupling& coupling) const
{
    // A default CBBaseCoupling is given the host coupling's geometry through the limits;
    // SetFromCoupling reads the pair in that coupling's mode.
    CBBaseCoupling geometry;
    WriteBaseValues(coupling, geometry);
    // The host's result of each orientation, its offset carried from where
    // it was taken to the middle of the coupling, as the instrument keeps it.
    CAxoBaseCoupling result(coupling);
    for (const int orientation : {1, 0})
    {
        const float angle = source.GetAngularity(orientation);
        const float offset = source.GetOffset(orientation);
        result.SetAngle(angle, orientation);
        // The offset is moved from the measurement's reference to the coupling middle using that
        // orientation's angle, which is set on result just before.
        result.SetOffset(result.OffsetCorrectionRef2Mid(offset, angle, source.GetReferenceType()),
                         orientation);
    }
    // The pair of result, which now holds the measurement's angle and corrected offset, is handed
    // over for both orientations.
    for (int orientation = 0; orientation < ORIENTATIONS; ++orientation)
        target.SetFromCoupling(CBaseConverter::ToDeviceDouble(result.GetFirstValue(orientation)),
                               CBaseConverter::ToDeviceDouble(result.GetSecondValue(orientation)),
                               orientation, &geometry);
}

void CShaftCouplingWriter::FillSensorIdentity(const CAxoSensorBaseMeasurement& source,
                                              CBSensorBaseMeasurement& target)
{
    // Only the serial number at device index SENSOR is copied, and only when AssignQString returns
    // true; the averaging is always copied.
    QString serialNumber = target.GetSerialNumber(SENSOR);
    if (CBaseConverter::AssignQString(serialNumber, source.GetSerialNumber(SENSOR)))
        target.SetSerialNumber(SENSOR, serialNumber);
    target.SetAveraging(source.GetAveraging());
}

void CShaftCouplingWriter::FillMove(const CAxoSensorBaseMeasurement& source,
                                    CBMoveMeasurement& target) const
{
    FillSensorIdentity(source, target);
    // This distance bypasses the limits and is written with the empty text.
    target.SetDistFromSensorToCoupling(
        CBaseConverter::ToDeviceDouble(source.GetDistanceSensorReference().GetValue(true)),
        CDeviceValues::EmptyText());
    for (int orientation = 0; orientation < ORIENTATIONS; ++orientation)
    {
        const float angularity = source.GetAngularity(orientation);
        // An undefined angularity or offset is skipped, leaving the instrument's value; a defined
        // angularity goes from mrad to rad.
        if (CAxoSettings::IsDefined(angularity))
            target.SetAngularity(orientation, CAxoUnit::MRad2Rad(angularity));
        const float offset = source.GetOffset(orientation);
        if (CAxoSettings::IsDefined(offset))
            target.SetOffset(orientation, offset);
    }
}

void CShaftCouplingWriter::FillOstrel(const CAxoOstrelMeasurement& source,
                                      CBOstrelMeasurement& target) const
{
    target.SetLaserPosition(Engine::MapLaserPosition(source.GetLaserPosition()));
    const CDeviceValues::SValue distance =
        m_values.Limited(source.GetDistanceSensorReference(), Engine::LimitOstrelDistance);
    target.SetDistFromSensorToCoupling(distance.value, distance.text);
    // The sensor position is always 1, whatever the host stored.
    target.SetSensorPosition(1);
    FillSensorIdentity(source, target);
    // The host's points hold their angles as the instrument stored them:
    // they are added before the basement angle, which would turn them again.
    const CAxoEllipse& ellipse = source.GetEllipse();
    for (int i = 0; i < ellipse.GetPointCount(); ++i)
    {
        const CAxoMeasPoint& point = *ellipse.GetPoint(i);
        const auto value = [&point](int plane, int orientation)
        { return CBaseConverter::ToDeviceDouble(point.GetValue(plane, orientation)); };
        // Each point passes its four values by plane and orientation, and its angle converted from
        // rad to degrees. A null result from AddMeasuredPoint skips the enabled flag.
        CBMeasuredPoint* added = target.AddMeasuredPoint(
            value(0, 0), value(0, 1), value(1, 0), value(1, 1),
            CBaseConverter::ToDeviceDouble(CAxoUnit::Rad2Degree(point.GetAngle(), true)));
        if (added)
            added->SetEnabled(point.IsEnabled());
    }
    // The basement angle and the sensor constant are set only when defined, so undefined host
    // values leave the instrument's own.
    if (CAxoSettings::IsDefined(source.GetTrainBasementAngle()))
        target.SetTrainBasementAngle(source.GetTrainBasementAngle());
    if (CAxoSettings::IsDefined(source.GetSensorConstant()))
        target.SetSensorConstant(source.GetSensorConstant());
    // Calculate runs last, once every input of the measurement is set.
    target.Calculate(true);
}
