#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class CBOGrid;
class CBOPoint;
class CBOReferencePlane;
class CBOResultsParameters;
class CBOTolerance;
class CBValue;

// The results of a grid per result axis (0 the x, 1 the y component of a
// point's result): count, extremes, mean and root-mean-square deviation of
// the raw results and of their deviations from the reference plane, and
// from them what the instrument shows: extremes and mean after the zero
// mode, flatness, each point's value and tolerance class. Figures are
// computed on the first query after the grid or the results parameters
// changed; nothing of them is stored. -999.666 is undefined, and a figure
// taken from an undefined one is undefined too.
class CBOResultsCalculator : public QObject
{
    Q_OBJECT

public:
    // With a grid, the modes come from its work's results parameters.
    CBOResultsCalculator(CBOGrid* grid, CBOReferencePlane* plane);
    ~CBOResultsCalculator() override;
    // Follows other's grid and plane instead, all figures to compute anew.
    CBOResultsCalculator& operator=(const CBOResultsCalculator& other);

    // No parameters, axis selection 1, every figure undefined and changed.
    void Reset();
    // Takes the modes from the grid's work's results parameters, else from
    // the parameters given last; answers the grid type (1 without any).
    int ReadParameters();
    void SetParameters(CBOResultsParameters* parameters);
    // The axis the grid shows: 0, 1 or 2 for both; 1 unless the grid is a
    // single line.
    int GetAxisSelection() const { return m_axisSelection; }
    // The axis selection a calculator of grid would read from parameters,
    // or from the grid's work's results parameters when they are null.
    static int ReadAxisSelection(CBOGrid* grid, const CBOResultsParameters* parameters = nullptr);

    void Compute(int axis);
    double GetMinimum(int axis);
    double GetMaximum(int axis);
    double GetFlatness(int axis);
    double GetMean(int axis);
    double GetDeviation(int axis);
    // The larger size of minimum and maximum.
    double GetMaxAbsolute(int axis);
    int GetPointCount() const { return m_pointCount; }

    // The figures changed since the automatic limits were last taken.
    bool HasChanged() const { return m_changed[0] || m_changed[1]; }
    // GetMaxAbsolute, taken for the automatic limit of the axis.
    double TakeMaxAbsolute(int axis);

    // The value the point shows on the axis; false without grid, for a
    // point not used or without a result. True with an undefined value
    // where the plane has no height.
    virtual bool GetPointValue(CBOPoint* point, double& out, int axis);
    // The same as a fine length, undefined when it fails.
    virtual bool GetPointValueAsCBValue(CBOPoint* point, CBValue& out, int axis);
    bool GetPointValueAt(int column, int row, double& out, int axis);
    bool GetPointValueAsCBValueAt(int column, int row, CBValue& out, int axis);
    // The value as shown, "---" when there is none.
    bool GetPointText(CBOPoint* point, QString& out, int axis);
    bool GetPointTextAt(int column, int row, QString& out, int axis);

    // A fine length in its display unit with the unit's decimals, one more
    // for mm when the settings ask for it; "---" when undefined or without
    // settings.
    static QString FormatValue(const CBValue& value);
    // A length in mm shown in the settings' unit system: mm with 2
    // decimals, mils with 1; one more when the settings ask for it.
    static QString FormatLength(double mm);

    // The class of the grid's selected tolerance; -1 without one, without
    // grid, or for an axis the grid does not show.
    int GetPointToleranceClass(CBOPoint* point, int axis);
    int GetPointToleranceClassAt(int column, int row, int axis);
    int GetValueToleranceClass(double value, int axis);
    int GetValuesToleranceClass(double y, double x);

public slots:
    void slotGridDeleted();
    void slotGridChanged();
    void slotParamsChanged();

private:
    static constexpr int AXES = 2;
    static int Index(int axis) { return axis == 0 ? 0 : 1; }

    void Follow(CBOGrid* grid, CBOReferencePlane* plane);
    void Unfollow();
    void ListenToParameters(CBOResultsParameters* parameters);
    void TakeModes(const CBOResultsParameters& parameters);
    // The results parameters of the grid's work; null without one.
    static CBOResultsParameters* WorkParameters(CBOGrid* grid);
    void EnsureComputed(int axis);
    void Invalidate();
    // The figures the getters start from: relative under reference mode 2.
    double Minimum(int axis) const;
    double Maximum(int axis) const;
    double Mean(int axis) const;
    // What the zero mode takes off every figure: the minimum in mode 2,
    // the maximum in mode 3, else nothing. A figure less an undefined
    // offset is undefined.
    double ZeroOffset(int axis) const;
    double AfterZeroMode(int axis, double figure) const;
    // The selected tolerance of the grid; null without one.
    CBOTolerance* SelectedTolerance() const;

    QPointer<CBOGrid> m_grid;
    QPointer<CBOReferencePlane> m_plane;
    int m_pointResultMode = 2;
    int m_referenceMode = 1;
    int m_zeroMode = 1;
    bool m_computed[AXES] = {};
    double m_maximum[AXES];
    double m_minimum[AXES];
    double m_relativeMaximum[AXES];
    double m_relativeMinimum[AXES];
    double m_relativeDeviation[AXES];
    double m_deviation[AXES];
    double m_mean[AXES];
    double m_relativeMean[AXES];
    int m_pointCount = 0;
    QPointer<CBOResultsParameters> m_parameters;
    int m_axisSelection = 1;
    bool m_changed[AXES] = {};
};
