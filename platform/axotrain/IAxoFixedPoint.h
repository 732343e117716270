#pragma once

// The host's interface of a point that can be held fixed: a fixed point
// keeps its place when the host fits a reference through the points.
class IAxoFixedPoint
{
public:
    virtual ~IAxoFixedPoint() = default;

    virtual void SetFixed(bool fixed) = 0;
    virtual bool IsFixed() const = 0;
};
