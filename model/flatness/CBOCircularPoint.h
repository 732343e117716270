#pragma once

#include "CBOPoint.h"

// A point of a circular grid, placed by diameter (its ring's coordinate) and
// angle (its ray's, degrees); X and Y follow from them, angle 0 at
// (0, -diameter / 2) and 90 at (diameter / 2, 0). Named "ring:ray".
//
// In a file: frame 902000 holding the point's frame, then the angle, then
// the diameter; X and Y are computed again after reading.
class CBOCircularPoint : public CBOPoint
{
    Q_OBJECT

public:
    CBOCircularPoint(CBOGrid* grid, QObject* parent = nullptr, const char* name = nullptr);
    // A point of grid with other's state, place and line names; no lines.
    CBOCircularPoint(const CBOCircularPoint* other, CBOGrid* grid, QObject* parent = nullptr,
                     const char* name = nullptr);
    // Leaves its lines.
    ~CBOCircularPoint() override;
    // The point's state, place and line names; the lines are left; signals.
    CBOCircularPoint& operator=(const CBOCircularPoint& other);

    int GetClassId() override;
    bool Serialize(CBArchive& ar) override;

    CBValue* GetX() override { return &m_x; }
    CBValue* GetY() override { return &m_y; }
    CBValue* GetAngle() override { return &m_angle; }
    CBValue* GetDiameter() override { return &m_diameter; }
    // A different value is stored, signalled and handed to the ring (ray)
    // as its coordinate; X and Y follow.
    void SetDiameter(const CBValue& diameter);
    void SetAngle(const CBValue& angle);
    void SetRing(CBOPointAggregator* ring);
    void SetRay(CBOPointAggregator* ray);
    CBOPointAggregator* GetRing() const { return m_ring; }
    CBOPointAggregator* GetRay() const { return m_ray; }
    void DetachAggregator(CBOPointAggregator* aggregator) override;
    void UpdateName() override;
    void OnAggregatorNameChanged(const QString& name, CBOPointAggregator* sender) override;

private:
    void CopyPlace(const CBOCircularPoint& other);
    void UpdatePosition();

    CBValue m_diameter;
    CBValue m_angle;
    CBOPointAggregator* m_ring = nullptr;
    CBOPointAggregator* m_ray = nullptr;
    QString m_ringName;
    QString m_rayName;
    CBValue m_x;
    CBValue m_y;
    double m_sine = 0.0;
    double m_cosine = 1.0;
};
