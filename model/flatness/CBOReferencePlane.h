#pragma once

#include "CBObject.h"

#include <QList>
#include <QPointer>

#include <array>

class CBArchive;
class CBOGrid;
class CBOPoint;

// The plane (or, for points on one line, the line) that a grid's results
// are taken against, per result axis: height = a x + b y + c. It is fitted
// lazily and forgotten whenever the grid changes; nothing of it is stored.
//
// In a file: an empty frame 918000.
class CBOReferencePlane : public CBObject
{
    Q_OBJECT

public:
    explicit CBOReferencePlane(QObject* parent = nullptr, const char* name = nullptr);
    // The grid (without listening to it) and the coefficients of source
    // (which may be null); both axes are to be fitted again.
    CBOReferencePlane(const CBOReferencePlane* source, QObject* parent = nullptr,
                      const char* name = nullptr);
    // Stops listening to the grid.
    ~CBOReferencePlane() override;
    // As the copy constructor, then signals.
    CBOReferencePlane& operator=(const CBOReferencePlane& source);

    int GetClassId() override;
    bool Serialize(CBArchive& ar) override;

    // Listens to grid's changes and destruction instead of the previous grid's.
    void SetGrid(CBOGrid* grid);
    CBOGrid* GetGrid() const { return m_grid.data(); }
    // Whether the plane of the axis (0 or 1) is up to date.
    bool IsValid(int axis) const { return m_valid[axis == 0 ? 0 : 1]; }
    // a, b, c of the axis (0 or 1) as last fitted.
    const std::array<double, 3>& GetPlane(int axis) const { return m_plane[axis == 0 ? 0 : 1]; }

    // The height of the axis's plane at point, the results taken in
    // resultMode; fits the plane first when it is out of date. Only a
    // single-line grid has a plane of axis 0: other grids answer axis 1.
    // Under two usable points the answer is the one point's result, or 0.
    // -999.666 where the plane has no finite height.
    double GetPlaneValue(CBOPoint* point, int resultMode, int axis);

    // Fits the current axis by the number of usable fixed points: a free
    // fit without one, through them for one to three, the fixed points'
    // own fit beyond three. A record without grid.
    void Init();
    // The steps of Init. The working list takes the grid's usable points:
    // used, with a measurement to average and a defined result; without
    // all, only the fixed ones. A record without grid.
    void FillWithPoints(bool all);
    void ZeroFixedPoints(bool all);
    void OneFixedPoint();
    void TwoFixedPoints(CBOPoint* first, CBOPoint* second);
    void ThreeFixedPoints();
    // Empties the working list; both axes are to be fitted again.
    void Reset();

protected slots:
    void slotOnGridModified();
    void slotOnGridDestroyed();

private:
    static constexpr int AXES = 2;

    // How a line through two points is held: the dependent coordinate as
    // slope * free + intercept.
    enum ELineForm
    {
        FormYofX = 0, // positions: y of x
        FormZofX = 1, // results: z of x
        FormZofY = 2, // results: z of y
        FormXofY = 3  // positions: x of y
    };
    // The forms of the lines through two points: along y when they differ
    // in y, else along x.
    struct SForms
    {
        int position;
        int result;
    };
    // A point as the fit sees it: position and result on the current axis.
    struct SSample
    {
        double x = 0;
        double y = 0;
        double z = 0;
        bool fixed = false;
    };

    void CopyFit(const CBOReferencePlane& source);
    void Unlisten();

    // False for a point the fit cannot take (not used, nothing to average,
    // an undefined position or result); else its sample.
    bool Sample(const CBOPoint* point, SSample& sample) const;
    SSample SampleAt(qsizetype index) const;
    // The working list lost a point that was deleted meanwhile.
    bool HasLostPoint() const;
    int GetMode() const;
    int CountFixedPoints() const;
    int NextFixedIndex(int from) const;
    // The smallest difference of two coordinates that tells them apart:
    // rounding leaves traces like 1e-14 where a circular grid's point lies
    // on an axis.
    void UpdatePositionTolerance();
    bool SameCoordinate(double a, double b) const;
    // numerator / difference of two coordinates; 0 for coordinates that
    // count as the same.
    double PositionQuotient(double numerator, double difference) const;
    static double Coordinate(const SSample& sample, int form, bool dependent);
    static SForms FormsAlong(bool alongY);
    void LineThroughPoints(const SSample& p1, const SSample& p2, int form);
    // The line of the form through p1 and p2 becomes the current line;
    // whether every point of the working list lies on it.
    bool LineHoldsAll(const SSample& p1, const SSample& p2, int form);
    // TwoFixedPoints with the first two fixed points of the working list;
    // false when it holds fewer.
    bool TwoFirstFixedPoints();
    bool AllPointsOnLine(double slope, double intercept, int form) const;
    void PlaneFromLine(int form);
    void SetPlane(double a, double b, double c);
    void ZeroAxisOne();
    void ZeroAll();
    void FitLine(int form);
    void FitLineThroughPoint(int form);
    void FitPlane();
    void FitPlaneThroughPoint();
    void FitPlaneThroughTwoPoints(const SSample& p1, const SSample& p2);
    void PlaneThroughThreePoints(const SSample& p1, const SSample& p2, const SSample& p3);
    // Under least points in the working list: a record at where, and the
    // coefficients of axis 1 (axisOneOnly) or of both axes become 0.
    bool TooFewPoints(qsizetype least, const char* where, bool axisOneOnly);
    void RaiseNoGrid(const char* where);
    int CurrentIndex() const { return m_currentAxis ? 1 : 0; }

    // A copy holds its source's grid without listening to it: the guard
    // forgets a grid that goes meanwhile.
    QPointer<CBOGrid> m_grid;
    std::array<std::array<double, 3>, AXES> m_plane{}; // a, b, c per axis
    std::array<std::array<double, 2>, AXES> m_line{};  // slope, intercept per axis
    bool m_valid[AXES] = {};
    int m_currentAxis = 1;
    // Guarded: a grid may delete its points without telling anyone.
    QList<QPointer<CBOPoint>> m_points;
    int m_resultMode = 2;
    double m_positionTolerance = 0;
};
