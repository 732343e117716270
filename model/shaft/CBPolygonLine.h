#pragma once

#include "CBErrorHandler.h"
#include "CBPolygonPlane.h"

#include <QObject>

#include <memory>
#include <vector>

class CBBasePoint;
class CBMachine;

// The centre line of one train element in both views: for a machine its
// planes from the left end over the fixations to the right end, for a
// coupling the coupling's offset and angle. Not stored in files.
class CBPolygonLine : public QObject, public CBErrorHandler
{
    Q_OBJECT

public:
    enum ELineType : int
    {
        LineMachine = 0,
        LineCoupling = 1
    };

    // What a machine line reaches beyond a machine at a train end, which
    // has no coupling to measure from: its first fixation stands this far
    // from the line's start, and its line is this much longer.
    static constexpr double TRAIN_END_MARGIN = 100.0;

    CBPolygonLine() = default;
    ~CBPolygonLine() override;
    CBPolygonLine(const CBPolygonLine&) = delete;
    CBPolygonLine& operator=(const CBPolygonLine&) = delete;

    const char* className() const override;

    int GetPlaneCount() const;
    // Null out of range.
    CBPolygonPlane* GetPlane(int index) const;
    // A new plane at the end, or first when append is false.
    CBPolygonPlane* AddPolygonPlane(bool append);
    void RemovePlanesFrom(int index);
    void DeleteAllPlanes();
    // The planes of machine from the start points on, with the line's length
    // and angles; the start points become the line's right end. Answers
    // false, without planes, for a missing fixation or plane (with an
    // error) and for an undefined length, angle, start or fixation position.
    bool GeneratePlanes(CBMachine* machine, CBBasePoint& startSide, CBBasePoint& startTop,
                        bool firstElement, bool lastElement);

    // Offset and angle of a view (CBPolygonPlane::EDirection); -999.666 and
    // nothing set for an unknown view.
    double GetOffset(int view) const;
    void SetOffset(double offset, int view);
    double GetAngle(int view) const;
    void SetAngle(double angle, int view);
    double GetLength() const;
    void SetLength(double length);
    int GetLineType() const;
    void SetLineType(int type);
    bool HasVShape() const;
    // Radians.
    double GetVShapeAngleLeft() const;
    double GetVShapeAngleRight() const;
    void SetVShape(bool vShape, double angleLeft, double angleRight);
    void Dump() const;

private:
    static bool IsView(int view);
    bool MatchPlaneCount(int count);
    bool PlaceFixation(CBMachine* machine, int index, double start, const CBBasePoint& startSide,
                       const CBBasePoint& startTop);
    void PlacePlane(CBPolygonPlane* plane, double position, const CBBasePoint& startSide,
                    const CBBasePoint& startTop) const;
    bool Fail(int errorCode, int messageId, const char* where);

    double m_offset[2] = {0.0, 0.0};
    double m_angle[2] = {0.0, 0.0};
    double m_length = 0.0;
    std::vector<std::unique_ptr<CBPolygonPlane>> m_planes;
    int m_lineType = LineMachine;
    bool m_vShape = false;
    double m_vShapeAngleLeft = 0.0;
    double m_vShapeAngleRight = 0.0;
};
