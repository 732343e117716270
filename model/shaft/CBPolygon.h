#pragma once

#include "CBBasePoint.h"
#include "CBErrorHandler.h"
#include "CBPolygonLine.h"
#include "CBTrain.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>

#include <array>
#include <memory>
#include <vector>

class CBCoupling;
class CBMachine;

// The centre line of a whole train for display, seen from the side
// (DIRECTION_X, coupling results of orientation 0) and from the top
// (DIRECTION_Y, orientation 1): one line per train element in train order.
// Built from the current train on request and never stored; a failed build
// leaves no lines.
class CBPolygon : public QObject, public CBErrorHandler
{
    Q_OBJECT

public:
    // What one calculation carries from line to line.
    struct State
    {
        // The end of the previous machine line, where the next one starts
        // before the coupling between them moves it.
        CBBasePoint startSide{0.0, 0.0};
        CBBasePoint startTop{0.0, 0.0};
        // {offset, angle} of the last coupling's result, per orientation.
        double couplingResult0[2] = {0.0, 0.0};
        double couplingResult1[2] = {0.0, 0.0};
        int couplingType = 0;
        double couplingLength = 0.0;
        // The spacer corrections of the last coupling, in the second pass.
        double spacerSide = 0.0;
        double spacerTop = 0.0;
        double angleSide = 0.0;
        double angleTop = 0.0;
        int staticLine = -1;
        int spacerCount = 0;
        // Machines with any fixation fixed, and with all of them fixed.
        int anyFixedCount = 0;
        int allFixedCount = 0;
        int lastAllFixedLine = -1;
        bool secondPass = false;
    };

    // Indexes into GetExtents' answer; the top view's follow at
    // EXTENTS_TOP + the same index.
    enum EExtent : int
    {
        EXTENT_MAX_X = 0,
        EXTENT_MIN_X = 1,
        EXTENT_MAX_Y = 2,
        EXTENT_MIN_Y = 3,
        EXTENTS_TOP = 4
    };
    // The values the extents start from, so an empty range answers them.
    static constexpr double EXTENT_START_MAX = -1e10;
    static constexpr double EXTENT_START_MIN = 1e10;

    explicit CBPolygon(CBTrain* train);
    ~CBPolygon() override;
    CBPolygon(const CBPolygon&) = delete;
    CBPolygon& operator=(const CBPolygon&) = delete;

    const char* className() const override;

    // Rebuilds every line for the coupling results of resultType.
    bool Calculate(int resultType);
    // The line of element elementIndex, built on state. An index below 0
    // counts as 0; one at or beyond the element count changes nothing.
    bool RecalculateLine(int resultType, int elementIndex, State& state);
    // Levels both views on the fixed fixations, or on the first and last
    // plane of line reference when it is a line index.
    void FitBaseline(int reference);
    // The heights that the machines behind spacer couplings (type 2) need
    // so that their fixations follow on from the machine of line reference.
    void BuildSpacerCorrections(int reference);
    // The angle of every machine line becomes the slope from its first to
    // its last plane.
    void ComputeMachineSlopes();

    int GetLineCount() const;
    // Null without train or out of range.
    CBPolygonLine* GetLine(int index) const;
    // A new line at the end, or first when append is false.
    CBPolygonLine* AddPolygonLine(bool append);
    void RemoveLinesFrom(int index);
    void DeleteAllLines();
    // The x and y of line's last plane in both views; both (0, 0) and false
    // for a null line or a line without planes.
    bool GetLastPlainCoordinates(CBPolygonLine* line, CBBasePoint& side, CBBasePoint& top);
    // {max x, min x, max y, min y} of the side view, then of the top view,
    // over the planes of lines fromLine to toLine.
    std::array<double, 8> GetExtents(int fromLine, int toLine) const;
    // Every plane's height loses the line's height at the plane's x.
    void SubtractLine(double slopeSide, double interceptSide, double slopeTop, double interceptTop);
    // 0.0 when element elementIndex has none in that view.
    double GetSpacerCorrection(int elementIndex, int view) const;
    void DumpAll() const;

private:
    bool RecalculateCouplingLine(int resultType, int elementIndex, CBCoupling* coupling,
                                 State& state, CBPolygonLine* line);
    bool RecalculateMachineLine(int elementIndex, CBMachine* machine, State& state,
                                CBPolygonLine* line);
    // The interior planes of every machine line, or only the fixed ones.
    QList<const CBPolygonPlane*> FixationPlanes(bool fixedOnly) const;
    double MachineLineLength(CBMachine* machine, int elementIndex) const;
    bool CalculatePass(int resultType, State& state);
    int SpacerReference(const State& state) const;
    bool Failed();

    std::vector<std::unique_ptr<CBPolygonLine>> m_lines;
    QPointer<CBTrain> m_train; // not owned
    QMap<int, double> m_spacerSide;
    QMap<int, double> m_spacerTop;
};
