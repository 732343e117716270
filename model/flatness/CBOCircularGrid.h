#pragma once

#include "CBOGrid.h"
#include "CBValue.h"
#include "GridLines.h"

#include <QList>

// Concentric rings crossed by rays, with a circular point where a ring meets
// a ray. Each ring fixes its points' diameter, each ray their angle. While
// auto naming is on the grid keeps the rays ascending by angle and the rings
// descending by diameter (the largest first), names them (rings A, B, ...,
// rays 1, 2, ...), lifts the rings so that the smallest is not below 0 and
// keeps its outer and inner diameter. It grows and shrinks by whole rings
// and rays, up to 5 rings and 140 points.
//
// In a file: frame 901000 holding the grid frame, the outer and the inner
// diameter, uint32 ray and ring counts, the points ray by ray (each from the
// outermost ring inwards) and the int32 ring and ray name offsets.
class CBOCircularGrid : public CBOGrid
{
    Q_OBJECT

public:
    static constexpr int MAX_POINTS = 140;
    static constexpr int MAX_RINGS = 5;

    explicit CBOCircularGrid(QObject* parent = nullptr, const char* name = nullptr);
    // Copies of source's rays with their points; auto naming as source's.
    CBOCircularGrid(const CBOCircularGrid& source, QObject* parent = nullptr,
                    const char* name = nullptr);
    ~CBOCircularGrid() override;
    // As the copy, into this grid; signals.
    CBOCircularGrid& operator=(const CBOCircularGrid& source);

    int GetClassId() override;
    // Reading builds the grid anew from the stored points.
    bool Serialize(CBArchive& ar) override;

    int GetGridType() override;
    // The point of ring column on ray row.
    CBOPoint* GetPoint(int column, int row) override;
    // Both the outer diameter: one and the same value.
    CBValue& GetWidth() override { return m_outer; }
    CBValue& GetLength() override { return m_outer; }
    // Ring index.
    CBOPointAggregator* GetColumn(int index) override;
    // Ray index.
    CBOPointAggregator* GetRow(int index) override;
    unsigned int GetColumnCount() override;
    unsigned int GetRowCount() override;
    void RenameAll() override;

    // A ray of points that the caller made and the grid takes over, sorted
    // in by the first point's angle, which all of them take. A first ray
    // makes the rings, largest first: at the points' diameters, or spaced by
    // the ring step. False for no points or another count than the rings'.
    bool AddRay(QList<CBOPoint*>& points, bool defaultSpacing);
    // A ring likewise by the first point's diameter; a first ring makes the
    // rays, spread evenly over the turn or at the points' angles.
    bool AddRing(QList<CBOPoint*>& points, bool defaultSpacing);
    // A new ray at angle (brought into one turn) of one point per ring
    // (count points, at least one, in an empty grid); false for an undefined
    // angle or a count other than 0 and the rings'.
    bool AddNewRay(const CBValue& angle, unsigned int count);
    bool AddNewRing(const CBValue& diameter, unsigned int count);

    // A new ring before ring a_iIndex: outside the outermost, halfway
    // between two, or inside the innermost. Refused with a record beyond
    // the limits.
    bool InsertNewRing(unsigned int a_iIndex);
    // A new ray halfway between ray a_iIndex - 1 and ray a_iIndex, round the
    // turn at either end.
    bool InsertNewRay(unsigned int a_iIndex);
    // Deletes the ring and its points; the last ring takes the rays along.
    bool RemoveRing(int index);
    bool RemoveRay(int index);

    // The shared undefined value outside the grid.
    const CBValue& GetRingCoordinate(unsigned int index) const;
    const CBValue& GetRayCoordinate(unsigned int index) const;
    // Moves the ring (ray) with its points; answers its index afterwards,
    // -1 when there is no such ring (ray).
    int SetRingCoordinate(int index, const CBValue& diameter);
    int SetRayCoordinate(int index, const CBValue& angle);
    // -1 without rings; else the first ring not larger than diameter, or
    // the count.
    int FindRingIndex(double diameter) const;
    // -1 without rays; else the first ray not below angle, or the count.
    int FindRayIndex(double angle) const;

    // The arrangement; nothing while auto naming is off.
    void ShiftRingsToZero();
    void UpdateExtents();
    void NameRings(unsigned int from, unsigned int to);
    void NameRays(unsigned int from, unsigned int to);

    const CBValue& GetInnerDiameter() const { return m_inner; }
    const CBValue& GetOuterDiameter() const { return m_outer; }
    // The last non-zero inner diameter: the spacing of rings made for a
    // first ray. Neither stored nor copied.
    const CBValue& GetRingStep() const { return m_ringStep; }
    int GetRingNameOffset() const { return m_nameOffset[Rings]; }
    int GetRayNameOffset() const { return m_nameOffset[Rays]; }
    void SetRingNameOffset(int offset) { m_nameOffset[Rings] = offset; }
    void SetRayNameOffset(int offset) { m_nameOffset[Rays] = offset; }

    // The grid's diameters, angles and names as debug lines.
    void Dump();

protected slots:
    void slotRayMoved(CBOPointAggregator* ray);
    void slotRingMoved(CBOPointAggregator* ring);

private:
    // The two kinds of line; each crosses the other.
    enum ELines
    {
        Rays = 0,
        Rings = 1
    };
    // Rays ascending by angle, rings descending by diameter.
    static bool Before(int lines, double a, double b) { return lines == Rays ? a < b : a > b; }

    CBOPointAggregator* NewLine(int lines);
    static const CBValue* CoordinateOf(int lines, CBOPoint* point);
    static void GiveCoordinate(int lines, CBOPoint* point, const CBValue& value);

    bool AddLine(int lines, QList<CBOPoint*>& points, bool defaultSpacing,
                 GridLines::EEqual equal = GridLines::EEqual::Before);
    bool AddNewLine(int lines, const CBValue& value, unsigned int count);
    bool RemoveLine(int lines, int index);
    void NameLines(int lines, qint64 from, qint64 to);
    void LineMoved(int lines, CBOPointAggregator* line);
    // Copies of source's points, ray by ray, as the grid's rays.
    void CopyRays(const CBOCircularGrid& source);
    bool ReadPoints(CBArchive& ar);

    GridLines m_lines{&Before};
    CBValue m_inner;
    CBValue m_outer;
    CBValue m_ringStep;
    int m_nameOffset[2] = {};
};
