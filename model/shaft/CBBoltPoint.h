#pragma once

#include "CBPoint.h"
#include "CBShimmedPoint.h"

class CBArchive;

// A bolt of a flange: a shimmed point with its position relative to the
// shaft centre. In polar form the angle is in degrees from +y towards +x
// (clockwise), the radius from the shaft centre. A change of the position
// marks the bolt modified.
//
// In a file: frame 305000 with the shimmed-point frame and the position
// frame (315000).
class CBBoltPoint : public CBShimmedPoint, public CBPoint
{
    Q_OBJECT

public:
    explicit CBBoltPoint(QObject* parent = nullptr, const char* name = nullptr);
    // The shimmed point and the position of other, when given.
    CBBoltPoint(const CBBoltPoint* other, QObject* parent = nullptr, const char* name = nullptr);

    int GetClassId() override;
    bool Serialize(CBArchive& ar) override;
    // Shims and position.
    CBBoltPoint& operator=(const CBBoltPoint& other);

    // Polar from the cartesian position: angle in [0, 360) from +y
    // clockwise; both undefined when either coordinate was.
    void ToPolar() override;
    // Nothing when cartesian; else x = r sin(angle), y = r cos(angle), both
    // undefined when either polar value was.
    void ToCartesian() override;
    void OnChanged() override;
};
