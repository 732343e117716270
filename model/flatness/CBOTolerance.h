#pragma once

#include "CBObject.h"
#include "CBValue.h"

#include <QString>

class CBArchive;
class CBOGrid;
class QColor;

// A named tolerance of a flatness grid: per result axis (0 the x, 1 the y
// component of a point result) a manual and an automatic limit, a switch
// that says which of them is active, and the thresholds that follow the
// active limit: the limit, its half, quarter and tenth, and -1.
//
// In a file: frame 925000 holding the name, the manual and automatic limit
// of axis 1, the switch, the manual and automatic limit of axis 0.
class CBOTolerance : public CBObject
{
    Q_OBJECT

public:
    static constexpr int AXES = 2;
    static constexpr int THRESHOLDS = 5;
    // Limits and distances below the single-precision epsilon count as 0.
    static constexpr double EPSILON = 1.1920928955078125e-07;
    // Added to the class of a negative value (classes 0 to 3).
    static constexpr int NEGATIVE = 0x100;

    explicit CBOTolerance(QObject* parent = nullptr, const char* name = nullptr);
    // Name, limits and switch of source (which may be null); no grid.
    CBOTolerance(const CBOTolerance* source, QObject* parent = nullptr, const char* name = nullptr);
    // As the copy constructor, then signals.
    CBOTolerance& operator=(const CBOTolerance& source);

    int GetClassId() override;
    bool Serialize(CBArchive& ar) override;

    const QString& GetName() const { return m_name; }
    void SetName(const QString& name);
    CBOGrid* GetGrid() const { return m_grid; }
    void SetGrid(CBOGrid* grid);

    bool IsAutomatic() const { return m_automatic; }
    // Makes the automatic (true) or the manual limits active.
    void SetAutomatic(bool automatic);
    // The active limit of the axis (0, 1; 2 the one that decides for both);
    // null for another axis.
    CBValue* GetActiveLimit(int axis);
    const CBValue& GetManualLimit(int axis) const { return m_manualLimit[Axis(axis)]; }
    const CBValue& GetAutomaticLimit(int axis) const { return m_automaticLimit[Axis(axis)]; }
    // Changes the active limit of axis 0 or 1.
    void SetLimit(const CBValue& limit, int axis);
    void SetLimitValue(double limit, int axis);
    void SetManualLimit(const CBValue& limit, int axis);
    void SetManualLimitValue(double limit, int axis);
    void SetAutomaticLimitValue(double limit, int axis);
    // Threshold index (0..4) of the axis (0 or 1).
    double GetThreshold(int axis, int index) const { return m_thresholds[Axis(axis)][index]; }

    // The class of value on the axis: 0 beyond the limit, 1 within it, 2
    // within half, 3 within a quarter, 4 within a tenth; NEGATIVE added for
    // a negative value of class 0 to 3. -1 for an undefined value or limit.
    // Axis 2 classes the value on both axes.
    int GetToleranceClass(double value, int axis);
    // Axis 0 the class of x, axis 2 the worse of x on axis 0 and y on axis
    // 1 (an unclassed one takes no part), any other the class of y.
    int GetToleranceClassXy(double y, double x, int axis);
    // The colour a class is shown in, NEGATIVE ignored; grey for -1.
    static const QColor& GetClassColor(int toleranceClass);

    // Takes the automatic limits from the grid's results once they changed:
    // the largest size of a result, on axis 0 only for a single line. A grid
    // whose results were never asked for keeps the limits it has (those of
    // its file).
    void UpdateAutomaticLimits();
    void ComputeThresholds();

private:
    // Axes outside 0..1 are taken as axis 1, the flatness axis.
    static int Axis(int axis) { return axis == 0 ? 0 : 1; }
    static bool IsAxis(int axis) { return axis == 0 || axis == 1; }
    void Assign(const CBOTolerance& source);

    QString m_name;
    CBValue m_manualLimit[AXES];
    CBValue m_automaticLimit[AXES];
    CBValue* m_activeLimit[AXES];
    bool m_automatic = true;
    double m_thresholds[AXES][THRESHOLDS];
    CBOGrid* m_grid = nullptr;
};
