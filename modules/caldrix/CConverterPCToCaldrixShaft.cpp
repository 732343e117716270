/*
 * Checks a host shaft train against what the instrument can hold, then writes it out through the
 * shared Caldrix writers. The constructor loads m_limits from the table below. AnalyseMachineTrain
 * runs every check over the first MACHINES elements. Each check records its findings through
 * AddError, AddWarning or Limit, which append to the base converter; the check then stamps each
 * finding with a sub code and a machine or coupling index. Convert builds the device values from
 * the same m_limits and the train's unit format, so the writing works to the ranges the analysis
 * tested.
 */
#include "CConverterPCToCaldrixShaft.h"

#include "CAxoCaldrixErrorImpl.h"
#include "CAxoCoupling.h"
#include "CAxoFlange.h"
#include "CAxoShaftTrainElement.h"
#include "CAxoTrain.h"
#include "CCaldrixShaftCouplingWriter.h"
#include "CCaldrixShaftTrainWriter.h"
#include "CDeviceValues.h"
#include "CSwitch.h"
#include "CTraceLine.h"

namespace
{
using Impl = CAxoCaldrixErrorImpl;

// One row of the limit table: the id a check names, and the minimum and maximum handed to m_limits
// for it.
struct SLimit
{
    int id;
    float minimum;
    float maximum;
};

// The instrument's limits, in the order the table is filled.
constexpr SLimit limits[] = {
    {CConverterPCToCaldrixShaft::LimitCouplingDiameter, 1, 100000},
    {CConverterPCToCaldrixShaft::LimitCouplingDistance, 1, 100000},
    {CConverterPCToCaldrixShaft::LimitMachineDistance, -1000000, 1000000},
    {CConverterPCToCaldrixShaft::LimitVShapeAngle, 1, 89},
    {CConverterPCToCaldrixShaft::LimitRpm, 1, 99999},
    {CConverterPCToCaldrixShaft::LimitMaxValue, -1000, 1000},
    {CConverterPCToCaldrixShaft::LimitSensorToCoupling, -1000000, 1000000},
    {CConverterPCToCaldrixShaft::LimitSensorToLaser, -1000000, 1000000},
    {CConverterPCToCaldrixShaft::LimitDialDistance, -1000000, 1000000},
    {CConverterPCToCaldrixShaft::LimitDialSag, -1000, 1000},
    {CConverterPCToCaldrixShaft::LimitThermalGrowth, -1000000, 1000000},
    {CConverterPCToCaldrixShaft::LimitFixationPosition, 0, 100000},
    {CConverterPCToCaldrixShaft::LimitFixationCount, 2, 2},
    {CConverterPCToCaldrixShaft::LimitBoltCount, 2, 24},
    {CConverterPCToCaldrixShaft::LimitFlangeSize, 1, 100000},
    {CConverterPCToCaldrixShaft::LimitBoltDistance, 1, 100000},
};

// The fixed supports a machine of each mounting type brings: a machine
// without mounting stands on two, a flange counts apart.
struct SSupports
{
    // Two for each unmounted machine, plus the fixed feet of machines of any mounting type other
    // than none or flange.
    int standing = 0;
    // How many flange-mounted machines there are.
    int flanges = 0;
    // The fixed feet of all flange-mounted machines together.
    int fixedFlanges = 0;
};

// Names the machine of a finding; true when there is one.
bool OfMachine(CAxoCaldrixErrorImpl* finding, int index)
{
    // Callers read the answer as "a finding was recorded", so a check keeps passing only while
    // every call answers false.
    if (!finding)
        return false;
    finding->machineIndex = index;
    return true;
}

// Sums over positions 0 to MACHINES-1 only, skipping any that is not a shaft element. Example: an
// unmounted machine and a foot machine with 2 fixed feet give standing 4 and flanges 0.
SSupports CountSupports(const CAxoTrain& train)
{
    SSupports supports;
    for (int i = 0; i < CConverterPCToCaldrixShaft::MACHINES; ++i)
    {
        const auto* element = KindCast<CAxoShaftTrainElement>(train.GetTrainElement(i));
        if (!element)
            continue;
        const CAxoMachine& machine = element->GetMachine();
        switch (machine.GetMachineMountingType())
        {
        case CAxoMachine::MountingNone:
            supports.standing += 2;
            break;
        case CAxoMachine::MountingFlange:
            supports.fixedFlanges += machine.GetCountFixedFeet();
            ++supports.flanges;
            break;
        default:
            supports.standing += machine.GetCountFixedFeet();
            break;
        }
    }
    return supports;
}
} // namespace

// Each table row becomes a dimension limit with threshold 1, and Limit later tests values against
// these ids.
CConverterPCToCaldrixShaft::CConverterPCToCaldrixShaft()
{
    constexpr float threshold = 1;
    for (const SLimit& limit : limits)
        m_limits.AddDimLimit(limit.id, limit.minimum, limit.maximum, threshold, true, true);
}

CConverterPCToCaldrixShaft::~CConverterPCToCaldrixShaft() = default;

const CAxoTrainLimits& CConverterPCToCaldrixShaft::GetLimits() const
{
    return m_limits;
}

Diagnostics::CSwitch& CConverterPCToCaldrixShaft::GetTraceSwitch()
{
    // One switch for all instances, built on the first call.
    static Diagnostics::CSwitch traceSwitch(L"CConverterPCToCaldrixShaft", L"", 0, 1);
    return traceSwitch;
}

// Code 0 is what a passed limit test answers (see Limit), so nothing is recorded. Any other code
// gets a new finding, handed to Append with its severity.
CAxoCaldrixErrorImpl* CConverterPCToCaldrixShaft::Add(int code, int severity)
{
    if (code == 0)
        return nullptr;
    auto* impl = new CAxoCaldrixErrorImpl;
    Append(code, severity, impl);
    return impl;
}

CAxoCaldrixErrorImpl* CConverterPCToCaldrixShaft::AddError(int code)
{
    return Add(code, CAxoError::SeverityError);
}

CAxoCaldrixErrorImpl* CConverterPCToCaldrixShaft::AddWarning(int code)
{
    return Add(code, CAxoError::SeverityWarning);
}

// CheckLimit's answer decides everything: 0 records nothing and returns null, so callers test the
// pointer to learn whether the value was out of range. error only chooses the severity.
CAxoCaldrixErrorImpl* CConverterPCToCaldrixShaft::Limit(float value, int limitId, bool error,
                                                        std::uint32_t subCode)
{
    const int code = m_limits.CheckLimit(value, limitId);
    CAxoCaldrixErrorImpl* finding = error ? AddError(code) : AddWarning(code);
    if (finding)
    {
        finding->subCode = subCode;
        finding->SetLimits(&m_limits);
    }
    return finding;
}

bool CConverterPCToCaldrixShaft::AnalyseMachineTrain(CAxoTrain* train)
{
    // A null train stops here with the missing-train error, and no check runs.
    if (!train)
    {
        AddError(Impl::CodeMissingTrain);
        CTraceLine::Write(
            GetTraceSwitch(), CTraceLine::Error,
            L"Source Train Ptr is NULL; CConverterPCToCaldrixShaft::AnalyseMachineTrain");
        return false;
    }
    // Every check runs, whatever the ones before found.
    bool passed = CheckMachineCount(train);
    // The check is written before "&& passed" so short-circuiting never skips it once an earlier
    // check has failed.
    passed = CheckFixedSupports(train) && passed;
    // Only the first MACHINES positions are inspected, because CheckMachineCount has already
    // recorded an error for a longer train. Positions that hold no shaft element are skipped.
    for (int i = 0; i < MACHINES; ++i)
    {
        const auto* element = KindCast<CAxoShaftTrainElement>(train->GetTrainElement(i));
        if (!element)
            continue;
        passed = CheckDistances(*element, i) && passed;
        passed = CheckMachine(element->GetMachine(), i) && passed;
        // The flange check gets the train's full count because its placement rule for position 1
        // depends on it.
        passed = CheckFlange(element->GetMachine(), i, train->GetCount()) && passed;
        // The writer leaves the first element's coupling behind: the
        // instrument has no coupling before its first machine.
        if (i > 0 && element->GetCoupling())
            passed = CheckCoupling(element->GetCoupling(), i) && passed;
    }
    return passed;
}

bool CConverterPCToCaldrixShaft::CheckMachineCount(CAxoTrain* train)
{
    // Example: a train of 4 elements records one error whose limitCount is 3, while 3 or fewer
    // elements pass.
    if (train->GetCount() <= MACHINES)
        return true;
    CAxoCaldrixErrorImpl* finding = AddError(Impl::CodeUnsupportedFunction);
    finding->subCode = Impl::SubMachineCount;
    finding->limitCount = MACHINES;
    return false;
}

bool CConverterPCToCaldrixShaft::CheckFixedSupports(CAxoTrain* train)
{
    const SSupports supports = CountSupports(*train);
    // Without flanges, exactly two standing supports are needed. With a flange machine, the train
    // needs either two standing supports and no fixed foot on the flange machines, or none
    // standing and exactly one. Example: a flange machine with one fixed foot beside a foot
    // machine with none gives standing 0 and fixedFlanges 1, so it passes.
    const bool passes =
        supports.flanges == 0
            ? supports.standing == 2
            : (supports.standing == 2 && supports.fixedFlanges == 0) ||
                  (supports.standing == 0 && supports.fixedFlanges == 1);
    if (!passes)
        AddError(Impl::CodeFixedSupports);
    return passes;
}

bool CConverterPCToCaldrixShaft::CheckDistances(const CAxoShaftTrainElement& element, int index)
{
    bool passed = true;
    // Each distance out of range is a warning that names both the machine and the coupling by the
    // element's position.
    const auto distance = [&](const CAxoValue& value, std::uint32_t subCode)
    {
        if (CAxoCaldrixErrorImpl* finding =
                Limit(value.GetValue(true), LimitMachineDistance, false, subCode))
        {
            finding->machineIndex = index;
            finding->couplingIndex = static_cast<std::uint32_t>(index);
            passed = false;
        }
    };
    distance(element.GetDistanceRight(), Impl::SubDistanceRight);
    distance(element.GetDistanceLeft(), Impl::SubDistanceLeft);
    return passed;
}

bool CConverterPCToCaldrixShaft::CheckMachine(const CAxoMachine& machine, int index)
{
    bool passed = true;
    const auto machineFinding = [&](CAxoCaldrixErrorImpl* finding)
    { passed = !OfMachine(finding, index) && passed; };
    // Unmounted and flange machines have nothing tested here, since flange details belong to
    // CheckFlange. A foot machine needs exactly 2 fixations (limit 2 to 2, as an error) and must
    // not be flagged V-shaped. Bearings and unknown types are refused outright.
    switch (machine.GetMachineMountingType())
    {
    case CAxoMachine::MountingNone:
    case CAxoMachine::MountingFlange:
        break;
    case CAxoMachine::MountingFoot:
    {
        const int count = machine.GetFixationCount();
        machineFinding(
            Limit(static_cast<float>(count), LimitFixationCount, true, Impl::SubFootCount));
        if (machine.IsFlag(CAxoMachine::FlagVShape))
            machineFinding(AddError(Impl::CodeMachineType));
        // A position is tested while the fixation before it is one the
        // instrument holds.
        const int held = static_cast<int>(m_limits.GetMax(LimitFixationCount));
        // held is 2 from the table, so k runs 1 and 2 at most. With 4 fixations only the positions
        // of fixations 1 and 2 are tested, and fixation 0's position never is.
        for (int k = 1; k < count && k - 1 < held; ++k)
            machineFinding(Limit(machine.GetFixation(k)->GetPosition().GetValue(true),
                                 LimitFixationPosition, false, Impl::SubFixationPosition));
        break;
    }
    case CAxoMachine::MountingBearing:
        machineFinding(AddError(Impl::CodeBearing));
        break;
    default:
        machineFinding(AddError(Impl::CodeMachineType));
        break;
    }
    // Every machine gets four thermal growth tests, left and right for orientations 0 and 1,
    // whatever its mounting type.
    for (int orientation = 0; orientation < 2; ++orientation)
    {
        passed = CheckThermalGrowth(machine.GetThermalGrowthLF(orientation, true), index) && passed;
        passed = CheckThermalGrowth(machine.GetThermalGrowthRF(orientation, true), index) && passed;
    }
    return passed;
}

bool CConverterPCToCaldrixShaft::CheckThermalGrowth(float value, int index)
{
    return !OfMachine(Limit(value, LimitThermalGrowth, false, Impl::SubThermalGrowth), index);
}

bool CConverterPCToCaldrixShaft::CheckFlange(const CAxoMachine& machine, int index, int count)
{
    if (!machine.IsFlangeMachine())
        return true;
    bool passed = true;
    const auto machineFinding = [&](CAxoCaldrixErrorImpl* finding)
    { passed = !OfMachine(finding, index) && passed; };
    // The flange must face the machine's neighbour on the coupling side.
    const std::uint16_t placement = machine.GetPlacement();
    // Refused cases: placement 0 at position 0, placement 1 at position 1 of a two-element train,
    // and placement 1 at position 2. Position 1 of a longer train is not tested.
    if ((index == 0 && placement == 0) || (index == 1 && count == 2 && placement == 1) ||
        (index == 2 && placement == 1))
        machineFinding(AddError(Impl::CodeFlangePlacement));
    const CAxoFlange* flange = machine.GetFlange();
    // Without a flange object, only the placement has been tested.
    if (!flange)
        return passed;
    // Only flange shape 0 that is also a true shape 0 is accepted.
    if (flange->GetFlangeShape() != 0 || !flange->IsTrueShape(0))
        machineFinding(AddError(Impl::CodeFlangeFormat));
    // Size and bolt distance are warnings, while bolt count (2 to 24) is an error.
    machineFinding(Limit(flange->GetFlangeSize(0, true), LimitFlangeSize, false,
                         Impl::SubFlangeSize));
    machineFinding(Limit(flange->GetBoltDistance(0, true), LimitBoltDistance, false,
                         Impl::SubBoltDistance));
    machineFinding(Limit(static_cast<float>(flange->GetBoltCount()), LimitBoltCount, true,
                         Impl::SubBoltCount));
    const int pattern = flange->GetBoltPattern();
    // A bolt arrangement, or any bolt pattern other than 0 and 1, is refused.
    if (flange->IsBoltArrangement() || (pattern != 0 && pattern != 1))
        machineFinding(AddError(Impl::CodeBoltArrangement));
    return passed;
}

bool CConverterPCToCaldrixShaft::CheckCoupling(const CAxoCoupling* coupling, int index)
{
    // A null coupling fails without recording a finding.
    if (!coupling)
        return false;
    // The value, type, tolerance and measurement tests all run, and any one failing fails the
    // coupling.
    bool passed = CheckCouplingValues(*coupling, index);
    // The host's universal joint is the instrument's single-plane coupling.
    if (coupling->GetCouplingType() == CAxoBaseCoupling::CplTypeUniversalJoint)
    {
        AddError(Impl::CodeSinglePlane)->couplingIndex = static_cast<std::uint32_t>(index);
        passed = false;
    }
    passed = CheckToleranceType(*coupling, index) && passed;
    return CheckMeasurementKinds(*coupling, index) && passed;
}

bool CConverterPCToCaldrixShaft::CheckCouplingValues(const CAxoCoupling& coupling, int index)
{
    bool passed = true;
    // Each out-of-range value is a warning that names the coupling by the element's position.
    const auto check = [&](float value, int limitId, std::uint32_t subCode)
    {
        if (CAxoCaldrixErrorImpl* finding = Limit(value, limitId, false, subCode))
        {
            finding->couplingIndex = static_cast<std::uint32_t>(index);
            passed = false;
        }
    };
    check(coupling.GetDiameter(true), LimitCouplingDiameter, Impl::SubCouplingDiameter);
    check(coupling.GetDistance(true), LimitCouplingDistance, Impl::SubCouplingDistance);
    check(coupling.GetTolerance().GetRPM(true), LimitRpm, Impl::SubCouplingRpm);
    return passed;
}

bool CConverterPCToCaldrixShaft::CheckToleranceType(const CAxoCoupling& coupling, int index)
{
    // Only the sliding-friction tolerance type draws a warning.
    if (coupling.GetTolerance().GetToleranceType() != CAxoTolerance::ToleranceSlidingFriction)
        return true;
    AddWarning(Impl::CodeToleranceType)->couplingIndex = static_cast<std::uint32_t>(index);
    return false;
}

bool CConverterPCToCaldrixShaft::CheckMeasurementKinds(const CAxoCoupling& coupling, int index)
{
    bool passed = true;
    for (int m = 0; m < coupling.GetMeasurementCount(); ++m)
    {
        // One warning is recorded per measurement whose kind the coupling writer maps to 0, with
        // the kind as the finding's sub code. Two unsupported measurements of one kind therefore
        // give two findings.
        const int kind = coupling.GetMeasurement(m)->GetKindId();
        if (CCaldrixShaftCouplingWriter::DeviceKind(kind) != 0)
            continue;
        CAxoCaldrixErrorImpl* finding = AddWarning(Impl::CodeUnsupportedMeasurement);
        finding->subCode = static_cast<std::uint32_t>(kind);
        finding->couplingIndex = static_cast<std::uint32_t>(index);
        passed = false;
    }
    return passed;
}

bool CConverterPCToCaldrixShaft::Convert(CAxoTrain* train, CBTrain& target)
{
    if (!train)
        return false;
    // The device values carry m_limits and the train's unit format, so the writers keep to the
    // ranges the analysis tested. The coupling writer is shared with the train writer, which also
    // receives this engine.
    const CDeviceValues values(m_limits, train->GetUnitFormat());
    CCaldrixShaftCouplingWriter couplings(values);
    CCaldrixShaftTrainWriter writer(values, couplings, *this);
    writer.Write(*train, target);
    return true;
}
