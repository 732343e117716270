#pragma once

#include "CAxoValue.h"

#include <cstdint>

class CAxoErrorImpl;
class CAxoErrorSink;
class CAxoFlatPositionPlane;

// What an instrument can hold of a host flatness or straightness plane: its
// limits, and checks of the plane against them. A check that fails hands an
// error to the sink the host set (none until then) and answers false. The
// host calls a validator only through this interface and ends one it was
// given with Release.
class CRestrictionValidator
{
public:
    // Two 16-bit numbers: the minimum, then the maximum.
    struct SRange
    {
        std::uint16_t minimum;
        std::uint16_t maximum;

        bool operator==(const SRange&) const = default;
    };

    // The plane may be null; it is not owned and must outlive the validator.
    explicit CRestrictionValidator(CAxoFlatPositionPlane* plane);
    CRestrictionValidator(const CRestrictionValidator&) = delete;
    CRestrictionValidator& operator=(const CRestrictionValidator&) = delete;
    virtual ~CRestrictionValidator();

    virtual bool CheckPlane() = 0;
    virtual bool IsSplittable() = 0;
    virtual bool CheckPlaneType() = 0;
    virtual bool CheckMeasurementCount() = 0;
    virtual bool CheckPointCount() = 0;
    virtual bool CheckRowCount() = 0;
    virtual bool CheckColumnCount() = 0;
    virtual SRange GetColumnRange() const = 0;
    virtual SRange GetRowRange() const = 0;
    virtual SRange GetPointRange() const = 0;
    virtual SRange GetFixedPointRange() const = 0;
    virtual CAxoValue GetMaximumWidth() const = 0;
    virtual CAxoValue GetMaximumLength() const = 0;
    virtual int GetExtraLimit() const = 0;
    // Deletes the validator.
    virtual void Release() = 0;
    // The text object of the errors the checks add; null here.
    virtual CAxoErrorImpl* CreateErrorImpl();

    // Inline: the host sets it without linking the module. The sink is not
    // owned and must outlive the validator; null takes the errors nowhere.
    void SetErrorSink(CAxoErrorSink* sink) { m_errorSink = sink; }

protected:
    CAxoFlatPositionPlane* GetPlane() const;
    // With a sink and a code other than 0: a new error of the code (severity
    // error, facility module) with CreateErrorImpl's text object goes to the
    // sink. The text object, which lives as long as the sink keeps the
    // error, or null.
    CAxoErrorImpl* AddError(int code);

private:
    CAxoFlatPositionPlane* m_plane;
    CAxoErrorSink* m_errorSink = nullptr;
};
