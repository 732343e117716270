#pragma once

#include "CBErrorHandler.h"
#include "Undefined.h"

// One point of a train's centre line, seen from the side and from the top:
// a line end or a fixation of a machine line. Not stored in files.
class CBPolygonPlane : public CBErrorHandler
{
public:
    // The two views of the centre line; the coupling results of orientation
    // 0 and 1.
    enum EDirection : int
    {
        DIRECTION_X = 0, // from the side
        DIRECTION_Y = 1  // from the top
    };

    enum EPlaneType : int
    {
        PlaneUndefined = 0,
        PlaneTrainFirst = 1,  // left end of the first machine
        PlaneTrainLast = 2,   // right end of the last machine
        PlaneFoot = 3,        // fixation type 0
        PlaneBearing = 4,     // fixation type 2
        PlaneFlange = 5,      // fixation type 1
        PlaneMachineLeft = 6, // left end of any other machine
        PlaneMachineRight = 7 // right end of any other machine
    };

    CBPolygonPlane() = default;

    const char* className() const override;

    int GetType() const;
    void SetType(int type);
    // An unknown view answers -999.666 and sets nothing.
    double GetX(int view) const;
    void SetX(double x, int view);
    double GetY(int view) const;
    void SetY(double y, int view);
    bool IsFixed() const;
    void SetFixed(bool fixed);
    double GetU() const;
    double GetV() const;
    // The heights of a V-shape machine's fixation along the two V faces,
    // with A the left and B the right V angle.
    void SetVShapeProjection(double sinA, double cosA, double sinB, double cosB);
    void Dump() const;

private:
    static bool IsView(int view);

    double m_x[2] = {UNDEFINED_DOUBLE, UNDEFINED_DOUBLE};
    double m_y[2] = {UNDEFINED_DOUBLE, UNDEFINED_DOUBLE};
    int m_type = PlaneUndefined;
    bool m_fixed = false;
    double m_u = 0.0;
    double m_v = 0.0;
};
