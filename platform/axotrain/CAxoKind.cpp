/*
 * Maps each kind id to its class name through one constant table that GetName scans front to back.
 * The static_assert below compares counts only, so a kind added to the enumeration needs an entry
 * of its own here, and the count must be raised with it.
 */
#include "CAxoKind.h"

#include <iterator>

namespace
{
// The id is a plain int so that GetName can compare a caller's int without converting it to EKind.
struct KindName
{
    int kind;
    const wchar_t* name;
};

// Order does not matter for the lookup, but an id listed twice would only ever answer with its
// first name.
constexpr KindName kindNames[] = {
    {CAxoKind::Object, L"CAxoObject"},
    {CAxoKind::Train, L"CAxoTrain"},
    {CAxoKind::TrainElement, L"CAxoTrainElement"},
    {CAxoKind::ShaftTrainElement, L"CAxoShaftTrainElement"},
    {CAxoKind::Machine, L"CAxoMachine"},
    {CAxoKind::Fixation, L"CAxoFixation"},
    {CAxoKind::Foot, L"CAxoFoot"},
    {CAxoKind::Flange, L"CAxoFlange"},
    {CAxoKind::Bearing, L"CAxoBearing"},
    {CAxoKind::Bolt, L"CAxoBolt"},
    {CAxoKind::BearingPoint, L"CAxoBearingPoint"},
    {CAxoKind::SoftFoot, L"CAxoSoftFoot"},
    {CAxoKind::BaseCoupling, L"CAxoBaseCoupling"},
    {CAxoKind::Coupling, L"CAxoCoupling"},
    {CAxoKind::Target, L"CAxoTarget"},
    {CAxoKind::Tolerance, L"CAxoTolerance"},
    {CAxoKind::TolElement, L"CAxoTolElement"},
    {CAxoKind::HistoryEntry, L"CAxoHistoryEntry"},
    {CAxoKind::BaseMeasurement, L"CAxoBaseMeasurement"},
    {CAxoKind::SensorBaseMeasurement, L"CAxoSensorBaseMeasurement"},
    {CAxoKind::ManualMeasurement, L"CAxoManualMeasurement"},
    {CAxoKind::DialIndicatorMeasurement, L"CAxoDialIndicatorMeasurement"},
    {CAxoKind::SensorMoveMeasurement, L"CAxoSensorMoveMeasurement"},
    {CAxoKind::OstrelMeasurement, L"CAxoOstrelMeasurement"},
    {CAxoKind::SensorPrismBaseMeasurement, L"CAxoSensorPrismBaseMeasurement"},
    {CAxoKind::WexfoldMeasurement, L"CAxoWexfoldMeasurement"},
    {CAxoKind::BaseEllipse, L"CAxoBaseEllipse"},
    {CAxoKind::Ellipse, L"CAxoEllipse"},
    {CAxoKind::MeasPoint, L"CAxoMeasPoint"},
    {CAxoKind::HollinElement, L"CAxoHollinElement"},
    {CAxoKind::HollinPresetElement, L"CAxoHollinPresetElement"},
    {CAxoKind::HollinTrainElement, L"CAxoHollinTrainElement"},
    {CAxoKind::HollinLaserSetup, L"CAxoHollinLaserSetup"},
    {CAxoKind::HollinBore, L"CAxoHollinBore"},
    {CAxoKind::HollinGroup, L"CAxoHollinGroup"},
    {CAxoKind::HollinPlane, L"CAxoHollinPlane"},
    {CAxoKind::HollinTrendPoint, L"CAxoHollinTrendPoint"},
    {CAxoKind::HollinSpliceTable, L"CAxoHollinSpliceTable"},
    {CAxoKind::HollinSpliceTableItem, L"CAxoHollinSpliceTableItem"},
    {CAxoKind::HollinDeviceCompatibility, L"CAxoHollinDeviceCompatibility"},
    {CAxoKind::MeasuringUnit, L"CAxoMeasuringUnit"},
    {CAxoKind::LaserInfo, L"CAxoLaserInfo"},
    {CAxoKind::SensorInfo, L"CAxoSensorInfo"},
    {CAxoKind::MeasurementJob, L"CAxoMeasurementJob"},
    {CAxoKind::HollinMeasurement, L"CAxoHollinMeasurement"},
    {CAxoKind::HollinSensorMeasurement, L"CAxoHollinSensorMeasurement"},
    {CAxoKind::HollinEllipseMeasurement, L"CAxoHollinEllipseMeasurement"},
    {CAxoKind::HollinDialIndicatorMeasurement, L"CAxoHollinDialIndicatorMeasurement"},
    {CAxoKind::HollinManualMeasurement, L"CAxoHollinManualMeasurement"},
    {CAxoKind::HollinMoveMeasurement, L"CAxoHollinMoveMeasurement"},
    {CAxoKind::HollinAbsoluteMeasurement, L"CAxoHollinAbsoluteMeasurement"},
    {CAxoKind::HollinTwoPointMeasurement, L"CAxoHollinTwoPointMeasurement"},
    {CAxoKind::HollinTurbineMeasurement, L"CAxoHollinTurbineMeasurement"},
    {CAxoKind::FlatTrainElement, L"CAxoFlatTrainElement"},
    {CAxoKind::FlatDeviceCompatibility, L"CAxoFlatDeviceCompatibility"},
    {CAxoKind::FlatPlane, L"CAxoFlatPlane"},
    {CAxoKind::FlatPositionPlane, L"CAxoFlatPositionPlane"},
    {CAxoKind::FlatPoint, L"CAxoFlatPoint"},
    {CAxoKind::FlatMeasurement, L"CAxoFlatMeasurement"},
};
// One name for every kind of the enumeration.
static_assert(std::size(kindNames) == 59, "a new kind needs its name here");
} // namespace

// A linear scan over the 59 entries. The returned text is a string literal with static storage, so
// it stays valid for the whole program and must not be freed. An id that falls in a gap of the
// numbering, such as 16519 between SensorPrismBaseMeasurement (16518) and WexfoldMeasurement
// (16520), or any negative id, matches no entry and gets null, so callers must check the result
// before printing it.
const wchar_t* CAxoKind::GetName(int kind)
{
    for (const KindName& entry : kindNames)
    {
        if (entry.kind == kind)
            return entry.name;
    }
    // Reached only when no entry has the id.
    return nullptr;
}
