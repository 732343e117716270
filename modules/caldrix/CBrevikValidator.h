#pragma once

#include "CRestrictionValidator.h"

namespace Diagnostics
{
class CSwitch;
}

// The limits of the Ostrel Brevik instrument: a single line or a
// rectangular plane of one row of at most 100 points, at most 3 fixed
// points and 3 measurements a point, 40 m wide and long. Every range of a
// circular plane is empty, so that only an empty one passes. Each validator
// holds a lock on the module while it lives.
//
// The errors it adds are 800 to 809, with CAxoFlatnessErrorImpl's texts;
// its trace lines are Info lines of the switch "CBrevikValidator".
class CBrevikValidator : public CRestrictionValidator
{
public:
    // The result codes of its errors; the host raises the others itself.
    enum EErrorCode : int
    {
        ErrorTooManyPoints = 800,
        ErrorTooManyRows = 801,
        ErrorTooFewRows = 802,
        ErrorTooManyColumns = 803,
        ErrorTooFewColumns = 804,
        ErrorTooManyCircles = 805,
        ErrorTooFewCircles = 806,
        ErrorTooManySegments = 807,
        ErrorTooFewSegments = 808,
        ErrorTooManyMeasurements = 809,
        ErrorTooManyFixedPoints = 810,
        ErrorTooFewFixedPoints = 811
    };

    explicit CBrevikValidator(CAxoFlatPositionPlane* plane);
    ~CBrevikValidator() override;

    // The point, row and column checks, all four even after one failed;
    // the measurement check is not among them.
    bool CheckPlane() override;
    // Only a rectangular plane of at least one row and one column can be
    // split; any other plane, and none, counts as splittable.
    bool IsSplittable() override;
    bool CheckPlaneType() override;
    // At most 3 measurements at each point; false without a plane.
    bool CheckMeasurementCount() override;
    bool CheckPointCount() override;
    bool CheckRowCount() override;
    bool CheckColumnCount() override;
    SRange GetColumnRange() const override;
    SRange GetRowRange() const override;
    SRange GetPointRange() const override;
    SRange GetFixedPointRange() const override;
    CAxoValue GetMaximumWidth() const override;
    CAxoValue GetMaximumLength() const override;
    // The most fixed points of a single line.
    int GetExtraLimit() const override;
    void Release() override;
    // A new CAxoFlatnessErrorImpl.
    CAxoErrorImpl* CreateErrorImpl() override;

    static Diagnostics::CSwitch& GetTraceSwitch();

private:
    // The plane's type; -1 without a plane.
    int GetPlaneType() const;
    // A count within the range passes; else the error of a count below or
    // above it, the line traced, false.
    bool CheckCount(int count, SRange range, int errorBelow, int errorAbove, const wchar_t* line);
    // Traces the line and answers false.
    static bool Refuse(const wchar_t* line);
};
