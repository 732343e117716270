#pragma once

#include "CAxoErrorImpl.h"

#include <string>

class CAxoTrainLimits;

// The message of a conversion finding, composed from its owning error's code
// and the context the engine fills in after AddError or AddWarning.
class CAxoTolvaneErrorImpl : public CAxoErrorImpl
{
public:
    // The shaft engine's quantities: what a limit finding tested.
    enum ESubCode : int
    {
        SubFixationPosition = 1,
        SubDistanceRight = 2,
        SubDistanceLeft = 3,
        SubCouplingDistance = 4,
        SubCouplingDiameter = 5,
        SubCouplingRpm = 8,
        SubVShapeLeft = 12,
        SubVShapeRight = 13,
        SubFixationCount = 20
    };

    // Result codes with a message of their own.
    enum ECode : int
    {
        CodeMissingTrain = 1,
        CodeBelowLimit = 12,
        CodeAboveLimit = 13,
        CodeSeveralElements = 400, // a bore train of more than one element
        CodeNoElement = 401,       // a bore train without element
        CodeUnsupportedMeasurement = 714,
        CodeHollinFunction = 812
    };

    CAxoTolvaneErrorImpl();
    ~CAxoTolvaneErrorImpl() override;

    // The table the finding was tested against; not owned, and it must
    // outlive the error.
    void SetLimits(CAxoTrainLimits* limits);
    std::wstring GetText() const override;
    // The Hollin route's message: the quantity of the limit id in subCode (or
    // the unsupported function in machineIndex) for detailText, with the range.
    std::wstring GetLimitText() const;

    // Which quantity failed: a shaft ESubCode, or the Hollin route's limit id
    // (0 for an unsupported function).
    int subCode = 0;
    // The shaft machine (printed as a letter, A for 0), or the Hollin
    // unsupported-function index (0 to 24).
    int machineIndex = 0;
    // The shaft coupling (1-based), or the Hollin device-function id.
    int couplingIndex = 0;
    // The display name of the Hollin element concerned; empty for shaft findings.
    std::wstring detailText;

private:
    // The shaft engine's limit finding: the machine or coupling, the quantity
    // and the range it must keep.
    std::wstring ShaftLimitText() const;
    // The range of that limit as its bounds show; empty without a table or
    // without that limit.
    std::wstring RangeText(int limitId) const;

    CAxoTrainLimits* m_limits = nullptr;
};
