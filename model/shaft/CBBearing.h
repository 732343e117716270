#pragma once

#include "CBFixation.h"
#include "CBSupportPoint.h"
#include "CBValue.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class CBArchive;

// The fixation of a machine that lies in bearings: support points around
// the shaft, kept sorted by angle and free of equal angles when they are
// added or moved. A half bearing counts only the points from 90 to 270
// degrees, a full bearing all of them. A shaft move becomes the move at
// each support point.
//
// In a file: frame 304000 with the fixation frame, the bearing type, the
// bearing value and the support points (count and frames, in list order).
class CBBearing : public CBFixation
{
    Q_OBJECT

public:
    enum EBearingType
    {
        HalfBearing = 0, // the points from 90 to 270 degrees count
        FullBearing = 1  // every point counts
    };

    // Which ends of a range DeleteSupportPointsInRange includes.
    enum ERangeMode
    {
        RangeClosed = 0,   // from <= a <= to
        RangeOpenLow = 1,  // from < a <= to
        RangeOpen = 2,     // from < a < to
        RangeOpenHigh = 3  // from <= a < to
    };

    // Most support points whatever the settings allow.
    static constexpr int MAX_SUPPORT_POINTS = 60;

    // A half bearing with points at every 45 degrees from 0 to 315, as far
    // as the settings allow.
    explicit CBBearing(QObject* parent = nullptr, const char* name = nullptr);
    // The defaults, then, when other is given, its value, type and points.
    CBBearing(const CBBearing* other, QObject* parent = nullptr, const char* name = nullptr);
    ~CBBearing() override;

    int GetClassId() override;
    void SetModified(unsigned bits, bool deep) override;
    void ClearModified(bool deep) override;
    void ClearError(bool deep) override;
    // The bearing's own error, else the first support point's.
    int GetLastError(bool clear) override;
    bool Serialize(CBArchive& ar) override;
    int GetFixationType() const override;
    bool HasThermalGrowth() const override;
    virtual bool SerializeSupportPoints(CBArchive& ar);

    // Value, type, points and the fixation values, with one signal.
    CBBearing& operator=(const CBBearing& other);

    EBearingType GetBearingType() const;
    void SetBearingType(EBearingType type);
    CBValue& GetBearingValue();
    // Signals also when nothing changes.
    void SetBearingValue(double value, const QString& text);

    // The points that count for the bearing type, and the index-th of them.
    int GetSupportPointCount() const;
    CBSupportPoint* GetSupportPoint(int index) const;
    // -999.666 and false when there is no such point.
    bool GetSupportPointAngle(double* angle, int index) const;
    // Null, with the error on the bearing, beyond the limits or at an angle
    // already taken.
    CBSupportPoint* AddSupportPoint(double angle);
    // Moves the point at index (of the whole list) to a free angle.
    bool SetSupportPoint(int index, double angle);
    bool DeleteSupportPointAtAngle(double angle);
    // Answers whether a point was deleted; false for an unknown mode.
    bool DeleteSupportPointsInRange(double from, double to, int mode);
    void DeleteAllSupportPoints();
    bool CopyListOfSupportPoints(const CBBearing* other);
    // The move at the support point for a shaft move; -999.666 when there
    // is none.
    double GetSupportPointMove(int index, double horizontal, double vertical) const;
    QString GetSupportPointMoveText(int index, double horizontal, double vertical) const;
    // The validator side of a support point's angle: within the bearing's
    // range and, normalised, not the angle of another point.
    bool CheckSupportPointAngle(const double* value, const CBSupportPoint* point,
                                QString* message) const;

    // The move towards angle (degrees) of a shaft move; -999.666 when any
    // argument is undefined.
    static double ProjectMove(double angle, double horizontal, double vertical);
    // Into [0, 360) to the decimals of the angle unit; negative remainders
    // become 0.
    static double NormaliseAngle(double angle);
    static QString GetBearingTypeText(int type);
    static const QList<int>& GetBearingTypeList();

private:
    void Init();
    // Whether the point counts for the bearing type.
    bool Counts(const CBSupportPoint& point) const;
    // Where a point at angle goes: before the first point with a greater one.
    std::size_t InsertPosition(double angle) const;
    bool HasAngle(double angle) const;
    void DeletePoints();
    std::vector<CBSupportPoint*> Points() const;
    void CopyValues(const CBBearing& other);

    int m_bearingType = HalfBearing;
    CBValue m_bearingValue;
    std::vector<std::unique_ptr<CBSupportPoint>> m_points;
};
