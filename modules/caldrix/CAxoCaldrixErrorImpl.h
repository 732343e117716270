#pragma once

#include "CAxoErrorImpl.h"

#include <cstdint>
#include <string>

class CAxoTrainLimits;

// The message of a finding of the Caldrix shaft analysis, composed from the
// module's texts, its owning error's code and the context the check fills
// in after AddError or AddWarning.
class CAxoCaldrixErrorImpl : public CAxoErrorImpl
{
public:
    // Which check of a limit finding, or which function of code 715.
    enum ESubCode : std::uint32_t
    {
        SubFixationPosition = 1,
        SubDistanceRight = 2,
        SubDistanceLeft = 3,
        SubCouplingDistance = 4,
        SubCouplingDiameter = 5,
        SubThermalGrowth = 7,
        SubCouplingRpm = 8,
        SubFlangeSize = 9,
        SubBoltDistance = 10,
        SubBoltCount = 11,
        SubVShapeLeft = 12,
        SubVShapeRight = 13,
        SubFootCount = 14,
        SubMachineCount = 20
    };

    // Result codes with a message of their own.
    enum ECode : int
    {
        CodeMissingTrain = 1,
        CodeBelowLimit = 12,
        CodeAboveLimit = 13,
        CodeSinglePlane = 32,
        CodeMachineType = 605,
        CodePictureSubtype = 701,
        CodeFixedSupports = 706,
        CodeBearing = 708,
        CodeFlangeFormat = 709,
        CodeToleranceType = 711,
        CodeBoltArrangement = 713,
        CodeUnsupportedMeasurement = 714,
        CodeUnsupportedFunction = 715,
        CodeFlangePlacement = 716
    };

    CAxoCaldrixErrorImpl();
    ~CAxoCaldrixErrorImpl() override;

    // The table whose bounds the range text shows; not owned, and it must
    // outlive the error.
    void SetLimits(CAxoTrainLimits* limits);
    // Empty while no error owns the object, and for a code or sub-code
    // without a message.
    std::wstring GetText() const override;

    std::uint32_t subCode = 0;
    // The number code 715 shows.
    std::uint32_t limitCount = 0;
    // Shown as a letter, A for 0.
    std::int32_t machineIndex = 0;
    // The position of the host element that carries the coupling.
    std::uint32_t couplingIndex = 0;

private:
    std::wstring LimitText() const;
    std::wstring Machine() const;
    std::wstring Coupling() const;
    // Text 1309 with the whole-number bounds of the limit; empty without a table.
    std::wstring Range(int limitId) const;

    CAxoTrainLimits* m_limits = nullptr;
};
