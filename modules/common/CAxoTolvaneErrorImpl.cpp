/*
 * Turns a conversion error into a sentence for the user. The result code picks a fixed text, a
 * shaft limit sentence built from the quantity table, a Hollin limit sentence or a coupling
 * message. Limit sentences end with the broken limit's range, taken from the train limits given
 * through SetLimits. The range is empty when no limits were set or the limit id is not known. A
 * shaft sentence names a machine by letter, index 0 being A, or a coupling by number.
 */
#include "CAxoTolvaneErrorImpl.h"

#include "CAxoError.h"
#include "CAxoTrainLimits.h"
#include "CAxoValue.h"
#include "CMVString.h"
#include "TolvaneStringIds.h"

namespace
{
// The shaft engine's limit ids.
enum EShaftLimit : int
{
    // Passed to RangeText, which looks them up in the train limits.
    LimitCouplingDiameter = 1,
    LimitCouplingDistance = 2,
    LimitRpm = 3,
    LimitVShapeAngle = 8,
    LimitMachineDistance = 9,
    LimitFixationPosition = 10,
    LimitFixationCount = 17
};

// What a shaft finding tested: the quantity's text, the limit it broke, and
// whether it names a machine (else a coupling).
struct SShaftQuantity
{
    int subCode;
    unsigned text;
    int limitId;
    bool machine;
};

// Both machine distances share limit 9 and both V angles share limit 8, so each pair shows the
// same range under different texts.
constexpr SShaftQuantity shaftQuantities[] = {
    {CAxoTolvaneErrorImpl::SubFixationPosition, TolvaneString::FixationPosition,
     LimitFixationPosition, true},
    {CAxoTolvaneErrorImpl::SubDistanceRight, TolvaneString::MachineDistanceRight,
     LimitMachineDistance, true},
    {CAxoTolvaneErrorImpl::SubDistanceLeft, TolvaneString::MachineDistanceLeft,
     LimitMachineDistance, true},
    {CAxoTolvaneErrorImpl::SubCouplingDistance, TolvaneString::CouplingDistance,
     LimitCouplingDistance, false},
    {CAxoTolvaneErrorImpl::SubCouplingDiameter, TolvaneString::CouplingDiameter,
     LimitCouplingDiameter, false},
    {CAxoTolvaneErrorImpl::SubCouplingRpm, TolvaneString::CouplingRpm, LimitRpm, false},
    {CAxoTolvaneErrorImpl::SubVShapeLeft, TolvaneString::VShapeAngleLeft, LimitVShapeAngle, true},
    {CAxoTolvaneErrorImpl::SubVShapeRight, TolvaneString::VShapeAngleRight, LimitVShapeAngle,
     true},
    {CAxoTolvaneErrorImpl::SubFixationCount, TolvaneString::FixationCount, LimitFixationCount,
     true},
};

// The Hollin route's limit ids and the texts that name their quantity.
struct SHollinQuantity
{
    int limitId;
    unsigned text;
};

// Searched in GetLimitText by subCode, which on this route is the limit id itself.
constexpr SHollinQuantity hollinQuantities[] = {
    {23, TolvaneString::BoreShims},         {18, TolvaneString::BoreCorrectionPoints},
    {26, TolvaneString::BoreElementDistance}, {27, TolvaneString::BoreDiameter},
    {28, TolvaneString::BoreLength},        {29, TolvaneString::BoreLaserDrift},
    {30, TolvaneString::BorePreset},        {25, TolvaneString::BoreManualValues},
    {19, TolvaneString::BoreName},
};

CMVString Loaded(unsigned id)
{
    CMVString text;
    text.LoadString(id);
    return text;
}

// A bound with the digits its limit shows it with.
std::wstring BoundText(float bound, const CAxoDimLimit& limit)
{
    const CAxoValue value(bound, limit.GetValueType(), limit.GetValueSize(), 4);
    return value.GetText();
}
}

CAxoTolvaneErrorImpl::CAxoTolvaneErrorImpl() = default;

CAxoTolvaneErrorImpl::~CAxoTolvaneErrorImpl() = default;

void CAxoTolvaneErrorImpl::SetLimits(CAxoTrainLimits* limits)
{
    m_limits = limits;
}

std::wstring CAxoTolvaneErrorImpl::GetText() const
{
    const CAxoError* error = GetError();
    // With no error, and for any code not listed below, the text is empty.
    if (!error)
        return {};
    const int code = error->ExGetResultCode();
    switch (code)
    {
    case CodeMissingTrain:
        return Loaded(TolvaneString::TrainMissing);
    case CodeSeveralElements:
        return Loaded(TolvaneString::TrainSeveralElements);
    case CodeNoElement:
        return Loaded(TolvaneString::TrainNoElement);
    case CodeBelowLimit:
    case CodeAboveLimit:
        // A below- or above-limit finding that carries detail text takes the Hollin layout;
        // without detail text it takes the shaft table.
        return detailText.empty() ? ShaftLimitText() : GetLimitText();
    case CodeHollinFunction:
        return GetLimitText();
    case CodeUnsupportedMeasurement:
    {
        CMVString coupling;
        // For couplingIndex 2, the coupling pattern's %d takes 2, and the incompatible measurement
        // text follows after a space.
        coupling.Format(Loaded(TolvaneString::CouplingNumber).c_str(), couplingIndex);
        CMVString text;
        text.Format(L"%s %s", coupling.c_str(),
                    Loaded(TolvaneString::IncompatibleMeasurement).c_str());
        return text;
    }
    default:
        return {};
    }
}

std::wstring CAxoTolvaneErrorImpl::ShaftLimitText() const
{
    for (const SShaftQuantity& quantity : shaftQuantities)
    {
        if (quantity.subCode != subCode)
            continue;
        CMVString where;
        if (quantity.machine)
            where.Format(Loaded(TolvaneString::MachineLetter).c_str(),
                         static_cast<wchar_t>(L'A' + machineIndex));
        else
            where.Format(Loaded(TolvaneString::CouplingNumber).c_str(), couplingIndex);
        CMVString text;
        text.Format(L"%s %s %s", where.c_str(), Loaded(quantity.text).c_str(),
                    RangeText(quantity.limitId).c_str());
        return text;
    }
    // A quantity this table does not know still reads as a sentence.
    return Loaded(TolvaneString::UnknownError);
}

std::wstring CAxoTolvaneErrorImpl::GetLimitText() const
{
    unsigned textId = TolvaneString::UnknownError;
    std::wstring range;
    // A subCode of 0 means no limit; then machineIndex picks an unsupported-function text instead.
    if (subCode != 0)
    {
        for (const SHollinQuantity& quantity : hollinQuantities)
        {
            // The loop has no break, so the last match wins. An id missing from the table keeps
            // the unknown-error text but still gets a range.
            if (quantity.limitId == subCode)
                textId = quantity.text;
        }
        range = RangeText(subCode);
    }
    else if (machineIndex >= 1 && machineIndex <= TolvaneString::UnsupportedFunctionCount)
    {
        // For example, machineIndex 3 gives UnsupportedFunctionBase + 3. Outside 1 to the count,
        // the unknown-error text stays.
        textId = TolvaneString::UnsupportedFunctionBase + static_cast<unsigned>(machineIndex);
    }
    CMVString text;
    // Each pattern gets the detail text first and the range second.
    text.Format(Loaded(textId).c_str(), detailText.c_str(), range.c_str());
    return text;
}

std::wstring CAxoTolvaneErrorImpl::RangeText(int limitId) const
{
    // Without limits, or for an id the limits do not know, the range is empty and the sentence
    // ends at the quantity.
    const CAxoDimLimit* limit = m_limits ? m_limits->GetLimit(limitId) : nullptr;
    if (!limit)
        return {};
    CMVString text;
    text.Format(Loaded(TolvaneString::Range).c_str(), BoundText(limit->GetMin(), *limit).c_str(),
                BoundText(limit->GetMax(), *limit).c_str());
    return text;
}
