#pragma once

#include "CBOGrid.h"
#include "CBValue.h"

#include <QList>

// One line of positions along X for a straightness measurement, one
// rectangular point per position; the points' Y plays no part. While auto
// naming is on the grid keeps the positions ascending, numbers them from
// the first (or, with descending names, from the last), shifts the line so
// that it does not start below 0 and keeps its length. At most 100
// positions and two fixed points.
//
// In a file: frame 928000 holding the grid frame, the length, a uint32
// point count, the points in position order, the int32 name offset, the
// dimension offset and the descending-names switch as int32 0 or 1.
class CBOSingleLineGrid : public CBOGrid
{
    Q_OBJECT

public:
    static constexpr int MAX_POINTS = 100;
    static constexpr int MAX_FIXED_POINTS = 2;

    explicit CBOSingleLineGrid(QObject* parent = nullptr, const char* name = nullptr);
    // Copies of source's points, arranged anew.
    CBOSingleLineGrid(const CBOSingleLineGrid& source, QObject* parent = nullptr,
                      const char* name = nullptr);
    ~CBOSingleLineGrid() override;
    // As the copy, into this grid.
    CBOSingleLineGrid& operator=(const CBOSingleLineGrid& source);

    int GetClassId() override;
    // Reading builds the line anew from the stored points.
    bool Serialize(CBArchive& ar) override;

    int GetGridType() override;
    int GetMaxFixedPoints() override;
    // The point of position column, whatever row is.
    CBOPoint* GetPoint(int column, int row) override;
    // The shared undefined value: a line has no width.
    CBValue& GetWidth() override;
    CBValue& GetLength() override { return m_length; }
    // Position index.
    CBOPointAggregator* GetColumn(int index) override;
    // Null: a line has no rows.
    CBOPointAggregator* GetRow(int index) override;
    unsigned int GetColumnCount() override;
    unsigned int GetRowCount() override;
    void RenameAll() override;
    // Names positions from to to (descending names count from the end).
    virtual void NamePositions(unsigned int from, unsigned int to);
    // Lifts the line when its first position is below 0.
    virtual void ShiftPositionsToZero();

    // A new position with a new point at x.
    bool AddPoint(const CBValue& x);
    // A new position for a point the caller made, sorted in by its X; the
    // grid takes the point over.
    bool InsertPosition(CBOPoint* point);
    // A new position after position a_iIndex: halfway to the next, one
    // spacing beyond the last. Refused with a record beyond the limits.
    bool InsertNewPoint(unsigned int a_iIndex);
    // Deletes the position and its point; the line is not shifted.
    bool RemovePoint(int index);

    // The shared undefined value outside the line.
    const CBValue& GetColumnCoordinate(unsigned int index) const;
    // Moves the position with its point; answers its index afterwards, -1
    // when there is no such position.
    int SetColumnCoordinate(int index, const CBValue& x);
    // -1 without positions; else the first position not below x, or the
    // count.
    int FindPositionIndex(double x) const;

    bool IsDescendingNames() const { return m_descendingNames; }
    // A change names every position again and signals.
    void SetDescendingNames(bool on);
    int GetNameOffset() const { return m_nameOffset; }
    void SetNameOffset(int offset) { m_nameOffset = offset; }
    // Kept for the host conversion; no grid operation uses it.
    CBValue& GetDimensionOffset() { return m_dimensionOffset; }
    void DeleteAllPositions();
    void UpdateLength();

    // The positions' coordinates and names as debug lines.
    void Dump();

protected slots:
    void slotColumnMoved(CBOPointAggregator* position);

private:
    CBOPointAggregator* Position(qsizetype index) const;
    double DisplayOf(qsizetype index) const;
    // Names from index on, or all of them with descending names.
    void NameAfterChange(unsigned int from);
    void CopyLine(const CBOSingleLineGrid& source);
    // InsertPosition; afterEqual places the point after the positions at
    // its X, so that points read or copied in their stored order keep it.
    bool PlacePosition(CBOPoint* point, bool afterEqual);
    bool ReadPoints(CBArchive& ar);

    CBValue m_length;
    QList<CBOPointAggregator*> m_positions; // ascending by X
    int m_nameOffset = 0;
    CBValue m_dimensionOffset;
    bool m_descendingNames = false;
};
