/*
 * Builds the readable message for a Caldrix shaft finding from the owning error's result code and
 * from the context fields subCode, limitCount, machineIndex and couplingIndex. GetText first looks
 * the code up in the machine-finding table and then handles the other codes in a switch. The two
 * limit codes go to LimitText, which picks the check by subCode in the limit table and puts a
 * machine or coupling prefix in front. When the check has a limit, LimitText also adds the range
 * from the limits table. All pieces are loaded from the module's string table and joined with
 * single spaces, and the context fields must be filled in before GetText is called.
 */
#include "CAxoCaldrixErrorImpl.h"

#include "CAxoError.h"
#include "CAxoTrainLimits.h"
#include "CConverterPCToCaldrixShaft.h"
#include "CMVString.h"
#include "CaldrixShaftStringIds.h"

namespace
{
using Engine = CConverterPCToCaldrixShaft;
using Impl = CAxoCaldrixErrorImpl;

// What a limit finding tested: its text, the limit whose range follows (0
// for none), and whether it names a machine (else a coupling).
struct SLimitFinding
{
    std::uint32_t subCode;
    unsigned text;
    int limitId;
    bool machine;
};

// The lookup is linear by subCode and the first matching row wins; a sub-code without a row, such
// as 6, gives an empty text.
constexpr SLimitFinding limitFindings[] = {
    {Impl::SubFixationPosition, CaldrixShaftString::FixationPosition,
     Engine::LimitFixationPosition, true},
    {Impl::SubDistanceRight, CaldrixShaftString::DistanceRight, Engine::LimitMachineDistance, true},
    {Impl::SubDistanceLeft, CaldrixShaftString::DistanceLeft, Engine::LimitMachineDistance, true},
    {Impl::SubCouplingDistance, CaldrixShaftString::CouplingDistance,
     Engine::LimitCouplingDistance, false},
    {Impl::SubCouplingDiameter, CaldrixShaftString::CouplingDiameter,
     Engine::LimitCouplingDiameter, false},
    {Impl::SubThermalGrowth, CaldrixShaftString::ThermalGrowth, Engine::LimitThermalGrowth, true},
    {Impl::SubCouplingRpm, CaldrixShaftString::CouplingRpm, Engine::LimitRpm, false},
    {Impl::SubFlangeSize, CaldrixShaftString::FlangeSize, Engine::LimitFlangeSize, true},
    {Impl::SubBoltDistance, CaldrixShaftString::BoltDistance, Engine::LimitBoltDistance, true},
    {Impl::SubBoltCount, CaldrixShaftString::BoltCount, Engine::LimitBoltCount, true},
    {Impl::SubVShapeLeft, CaldrixShaftString::VShapeAngleLeft, Engine::LimitVShapeAngle, true},
    {Impl::SubVShapeRight, CaldrixShaftString::VShapeAngleRight, Engine::LimitVShapeAngle, true},
    {Impl::SubFootCount, CaldrixShaftString::FootCount, 0, true},
};

// The findings that name a machine and then say what it cannot be.
struct SMachineFinding
{
    int code;
    unsigned text;
};

// Each row produces the machine prefix, a space and the row's text, with no range.
constexpr SMachineFinding machineFindings[] = {
    {Impl::CodeMachineType, CaldrixShaftString::MachineType},
    {Impl::CodeBearing, CaldrixShaftString::BearingMachine},
    {Impl::CodeFlangeFormat, CaldrixShaftString::FlangeFormat},
    {Impl::CodeBoltArrangement, CaldrixShaftString::BoltArrangement},
    {Impl::CodeFlangePlacement, CaldrixShaftString::FlangePlacement},
};

CMVString Loaded(unsigned id)
{
    CMVString text;
    text.LoadString(id);
    return text;
}

// A single space separates the parts, and an empty part still leaves its space: joining an empty
// string with "x" gives " x".
std::wstring Joined(const std::wstring& first, const std::wstring& second)
{
    CMVString text;
    text.Format(L"%s %s", first.c_str(), second.c_str());
    return text;
}

std::wstring Joined(const std::wstring& first, const std::wstring& second,
                    const std::wstring& third)
{
    CMVString text;
    text.Format(L"%s %s %s", first.c_str(), second.c_str(), third.c_str());
    return text;
}
} // namespace

CAxoCaldrixErrorImpl::CAxoCaldrixErrorImpl() = default;

CAxoCaldrixErrorImpl::~CAxoCaldrixErrorImpl() = default;

void CAxoCaldrixErrorImpl::SetLimits(CAxoTrainLimits* limits)
{
    m_limits = limits;
}

std::wstring CAxoCaldrixErrorImpl::GetText() const
{
    const CAxoError* error = GetError();
    if (!error)
        return {};
    const int code = error->ExGetResultCode();
    // The machine table is checked before the switch, so these codes never reach it.
    for (const SMachineFinding& finding : machineFindings)
    {
        if (finding.code == code)
            return Joined(Machine(), Loaded(finding.text));
    }
    switch (code)
    {
    case CodeMissingTrain:
        return Loaded(CaldrixShaftString::TrainMissing);
    case CodeBelowLimit:
    case CodeAboveLimit:
        // Both codes produce the same message; only the sub-code and the range decide the text,
        // not whether the value was below or above the limit.
        return LimitText();
    case CodeSinglePlane:
        return Joined(Coupling(), Loaded(CaldrixShaftString::SinglePlaneCoupling));
    case CodeFixedSupports:
        return Loaded(CaldrixShaftString::FixedSupports);
    case CodeToleranceType:
        return Joined(Coupling(), Loaded(CaldrixShaftString::ToleranceType));
    case CodeUnsupportedMeasurement:
        return Joined(Coupling(), Loaded(CaldrixShaftString::IncompatibleMeasurement));
    case CodeUnsupportedFunction:
    {
        // Code 715 has a message only for the machine-count function; any other sub-code gives an
        // empty text.
        if (subCode != SubMachineCount)
            return {};
        CMVString count;
        // limitCount fills the format of the too-many-machines text; a count of 4 puts 4 into that
        // text, which is then followed by the unsupported-function text.
        count.Format(Loaded(CaldrixShaftString::TooManyMachines).c_str(),
                     static_cast<int>(limitCount));
        return Joined(count, Loaded(CaldrixShaftString::UnsupportedFunction));
    }
    // Any other code, CodePictureSubtype included, gives an empty text.
    default:
        return {};
    }
}

std::wstring CAxoCaldrixErrorImpl::LimitText() const
{
    for (const SLimitFinding& finding : limitFindings)
    {
        if (finding.subCode != subCode)
            continue;
        // The table row decides whether the prefix names a machine or a coupling, not the error
        // code.
        const std::wstring where = finding.machine ? Machine() : Coupling();
        // Only the foot-count row has limit 0, so it is the only one without a range.
        if (finding.limitId == 0)
            return Joined(where, Loaded(finding.text));
        return Joined(where, Loaded(finding.text), Range(finding.limitId));
    }
    return {};
}

std::wstring CAxoCaldrixErrorImpl::Machine() const
{
    CMVString text;
    // machineIndex is added to the letter A, so index 2 puts C into the machine-letter format.
    text.Format(Loaded(CaldrixShaftString::MachineLetter).c_str(),
                static_cast<wchar_t>(L'A' + machineIndex));
    return text;
}

std::wstring CAxoCaldrixErrorImpl::Coupling() const
{
    CMVString text;
    // couplingIndex goes into the coupling format unchanged, with no offset added.
    text.Format(Loaded(CaldrixShaftString::CouplingNumber).c_str(),
                static_cast<int>(couplingIndex));
    return text;
}

std::wstring CAxoCaldrixErrorImpl::Range(int limitId) const
{
    // Without a limits table the range part is empty, but Joined still adds the space before it.
    if (!m_limits)
        return {};
    CMVString text;
    // Both bounds are cast to int, so any fractional part is dropped: a bound of 12.7 shows as 12.
    text.Format(Loaded(CaldrixShaftString::Range).c_str(),
                static_cast<int>(m_limits->GetMin(limitId)),
                static_cast<int>(m_limits->GetMax(limitId)));
    return text;
}
