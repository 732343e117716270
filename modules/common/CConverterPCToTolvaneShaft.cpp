/*
 * Tests a host shaft train against the instrument's limit table and writes it into an instrument
 * train. The constructor loads m_limits from the fixed limits array. AnalyseMachineTrain walks the
 * shaft elements and passes each machine and coupling to AnalyseMachine and AnalyseCoupling. All
 * their tests go through Record, so every finding carries the quantity it tested and a pointer to
 * m_limits for its message. Convert and ConvertToleranceTable build a CDeviceValues over the same
 * table and leave the writing to the writer classes.
 */
#include "CConverterPCToTolvaneShaft.h"

#include "CAxoCoupling.h"
#include "CAxoShaftTrainElement.h"
#include "CAxoTolerance.h"
#include "CAxoTolvaneErrorImpl.h"
#include "CAxoTrain.h"
#include "CBToleranceTable.h"
#include "CBTrain.h"
#include "CDeviceValues.h"
#include "CShaftCouplingWriter.h"
#include "CShaftTrainWriter.h"
#include "CSwitch.h"
#include "CTraceLine.h"

#include <QtGlobal>

#include <algorithm>

namespace
{
// One row of the table: a limit id with the minimum and maximum passed to AddDimLimit.
struct SLimit
{
    int id;
    float minimum;
    float maximum;
};

// The instrument's limits, in the order the table is filled.
constexpr SLimit limits[] = {
    {CConverterPCToTolvaneShaft::LimitCouplingDiameter, 1, 100000},
    {CConverterPCToTolvaneShaft::LimitCouplingDistance, 1, 100000},
    {CConverterPCToTolvaneShaft::LimitMachineDistance, -1000000, 1000000},
    {CConverterPCToTolvaneShaft::LimitVShapeAngle, 1, 89},
    {CConverterPCToTolvaneShaft::LimitRpm, 2, 99999},
    {CConverterPCToTolvaneShaft::LimitMaxValue, -1000, 1000},
    {CConverterPCToTolvaneShaft::LimitOstrelDistance, -100000, 100000},
    {CConverterPCToTolvaneShaft::LimitDialDistance, -1000000, 1000000},
    {CConverterPCToTolvaneShaft::LimitDialSag, -1000, 1000},
    {CConverterPCToTolvaneShaft::LimitThermalGrowth, -1000000, 1000000},
    {CConverterPCToTolvaneShaft::LimitFixationPosition, 0, 100000},
    {CConverterPCToTolvaneShaft::LimitFixationCount, 0, 10},
    {CConverterPCToTolvaneShaft::LimitBoltCount, 0, 50},
    {CConverterPCToTolvaneShaft::LimitSupportPointCount, 0, 40},
    {CConverterPCToTolvaneShaft::LimitShimCount, 0, 50},
};
} // namespace

CConverterPCToTolvaneShaft::CConverterPCToTolvaneShaft()
{
    // Every row gets the same threshold of 1 and the same two true flags, and AddDimLimit sees the
    // rows in array order.
    constexpr float threshold = 1;
    for (const SLimit& limit : limits)
        m_limits.AddDimLimit(limit.id, limit.minimum, limit.maximum, threshold, true, true);
}

CConverterPCToTolvaneShaft::~CConverterPCToTolvaneShaft() = default;

const CAxoTrainLimits& CConverterPCToTolvaneShaft::GetLimits() const
{
    return m_limits;
}

Diagnostics::CSwitch& CConverterPCToTolvaneShaft::GetTraceSwitch()
{
    // A function-local static, created on the first call and shared by every engine.
    static Diagnostics::CSwitch traceSwitch(L"CConverterPCToTolvaneShaft", L"", 0, 1);
    return traceSwitch;
}

bool CConverterPCToTolvaneShaft::AnalyseMachineTrain(CAxoTrain* train, int first, unsigned count)
{
    if (!train)
    {
        AddError(CAxoTolvaneErrorImpl::CodeMissingTrain);
        CTraceLine::Write(
            GetTraceSwitch(), CTraceLine::Error,
            L"Source Train Ptr is NULL; CConverterPCToTolvaneShaft::AnalyseMachineTrain");
        return false;
    }
    // Success is judged by whether the list grew, so findings recorded before this call cannot
    // make it fail.
    const int recorded = GetErrorList().GetCount();
    // Only indexes inside the train hold elements: an empty range, and the
    // part of a range outside the train, test nothing.
    const qint64 begin = std::max<qint64>(first, 0);
    // Computed in 64 bits so that first + count cannot overflow int. Example: on a train of 10,
    // first -2 with count 5 tests indexes 0 to 2, and first 8 with count 5 tests 8 and 9.
    const qint64 end = std::min<qint64>(static_cast<qint64>(first) + count, train->GetCount());
    for (qint64 at = begin; at < end; ++at)
    {
        const auto* element =
            KindCast<CAxoShaftTrainElement>(train->GetTrainElement(static_cast<int>(at)));
        if (!element)
            continue;
        // Counts from first, so findings name the element by its place in the range. A distance
        // finding names coupling index - 1, while the element's own coupling is analysed as index
        // + 1.
        const int index = static_cast<int>(at - first);
        const auto distance = [&](const CAxoValue& value, int subCode)
        {
            // Both sides are tested against the one LimitMachineDistance row, and Record is called
            // with error false, so distance findings are warnings.
            const int code = m_limits.CheckLimit(value.GetValue(true), LimitMachineDistance);
            if (CAxoTolvaneErrorImpl* finding = Record(code, false, subCode))
            {
                finding->machineIndex = index;
                finding->couplingIndex = index - 1;
            }
        };
        distance(element->GetDistanceRight(), CAxoTolvaneErrorImpl::SubDistanceRight);
        distance(element->GetDistanceLeft(), CAxoTolvaneErrorImpl::SubDistanceLeft);
        AnalyseMachine(element->GetMachine(), index);
        if (const CAxoCoupling* coupling = element->GetCoupling())
            AnalyseCoupling(*coupling, index + 1);
    }
    return GetErrorList().GetCount() == recorded;
}

void CConverterPCToTolvaneShaft::AnalyseMachine(const CAxoMachine& machine, int machineIndex)
{
    const auto check = [&](float value, int limitId, bool error, int subCode)
    {
        if (CAxoTolvaneErrorImpl* finding =
                Record(m_limits.CheckLimit(value, limitId), error, subCode))
            finding->machineIndex = machineIndex;
    };
    const int fixations = machine.GetFixationCount();
    // The only limit test recorded as an error: a fixation count outside its range refuses the
    // conversion.
    check(static_cast<float>(fixations), LimitFixationCount, true,
          CAxoTolvaneErrorImpl::SubFixationCount);
    // Fixation positions and V-shape angles are tested only for foot-mounted machines.
    if (machine.GetMachineMountingType() != CAxoMachine::MountingFoot)
        return;
    // A position is tested while the fixation before it is one the
    // instrument holds.
    const int held = static_cast<int>(m_limits.GetMax(LimitFixationCount));
    // The loop starts at 1, so the first fixation's position is never tested. Example: with the
    // table's maximum of 10 and 12 fixations, positions of fixations 1 to 10 are tested, because k
    // - 1 must stay below 10.
    for (int k = 1; k < fixations && k - 1 < held; ++k)
        check(machine.GetFixation(k)->GetPosition().GetValue(true), LimitFixationPosition, false,
              CAxoTolvaneErrorImpl::SubFixationPosition);
    // Both V-shape angles are tested only when the machine carries the V-shape flag.
    if (!machine.IsFlag(CAxoMachine::FlagVShape))
        return;
    check(machine.GetVShapeAngle(CAxoSettings::SideLeft).GetValue(true), LimitVShapeAngle, false,
          CAxoTolvaneErrorImpl::SubVShapeLeft);
    check(machine.GetVShapeAngle(CAxoSettings::SideRight).GetValue(true), LimitVShapeAngle, false,
          CAxoTolvaneErrorImpl::SubVShapeRight);
}

void CConverterPCToTolvaneShaft::AnalyseCoupling(const CAxoCoupling& coupling, int couplingIndex)
{
    const auto check = [&](float value, int limitId, int subCode)
    {
        if (CAxoTolvaneErrorImpl* finding =
                Record(m_limits.CheckLimit(value, limitId), false, subCode))
            finding->couplingIndex = couplingIndex;
    };
    // All three coupling tests are recorded as warnings under the coupling's index.
    check(coupling.GetDiameter(true), LimitCouplingDiameter,
          CAxoTolvaneErrorImpl::SubCouplingDiameter);
    check(coupling.GetDistance(true), LimitCouplingDistance,
          CAxoTolvaneErrorImpl::SubCouplingDistance);
    check(coupling.GetTolerance().GetRPM(true), LimitRpm, CAxoTolvaneErrorImpl::SubCouplingRpm);
    // One warning tells the user that the coupling's foreign measurements stay behind.
    for (int m = 0; m < coupling.GetMeasurementCount(); ++m)
    {
        const int kind = coupling.GetMeasurement(m)->GetKindId();
        if (MapMeasurementKind(kind) != 0)
            continue;
        // A fixed non-zero code, so a finding always comes back; the host kind goes in as its
        // subCode, and the break that follows stops after the first such kind.
        if (CAxoTolvaneErrorImpl* finding =
                Record(CAxoTolvaneErrorImpl::CodeUnsupportedMeasurement, false, kind))
            finding->couplingIndex = couplingIndex;
        break;
    }
}

CAxoTolvaneErrorImpl* CConverterPCToTolvaneShaft::Record(int code, bool error, int subCode)
{
    // Code 0 returns null here, so a passing test leaves nothing to fill in. The table pointer
    // lets the finding's text print the bounds of the limit it failed.
    CAxoTolvaneErrorImpl* finding = error ? AddError(code) : AddWarning(code);
    if (finding)
    {
        finding->subCode = subCode;
        finding->SetLimits(&m_limits);
    }
    return finding;
}

bool CConverterPCToTolvaneShaft::Convert(CAxoTrain* source, CBTrain& target)
{
    if (!source)
    {
        AddError(CAxoTolvaneErrorImpl::CodeMissingTrain);
        return false;
    }
    // The values object binds the limits to the train's unit format, and both writers share it.
    const CDeviceValues values(m_limits, source->GetUnitFormat());
    CShaftCouplingWriter couplings(values);
    // The train writer also gets the engine, which holds the error list.
    CShaftTrainWriter writer(values, couplings, *this);
    writer.Write(*source, target);
    return true;
}

bool CConverterPCToTolvaneShaft::ConvertToleranceTable(CAxoTolerance* source,
                                                       CBToleranceTable* target)
{
    if (!source || !target)
        return false;
    // A lone table has no train whose unit format its texts would follow.
    const CUnitFormat format;
    const CDeviceValues values(m_limits, format);
    // The table goes through the same limit-bound values as a train's couplings, only with a
    // default unit format.
    return CShaftCouplingWriter(values).WriteToleranceTable(*source, *target);
}
