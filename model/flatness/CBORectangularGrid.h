#pragma once

#include "CBOGrid.h"
#include "CBValue.h"
#include "GridLines.h"

#include <QList>

class CBOColumn;
class CBORow;

// Rows by columns of rectangular points. Each row fixes its points' Y, each
// column their X. While auto naming is on the grid keeps rows and columns
// sorted, names them (rows 1, 2, ...; columns A, B, ..., Z, AA, ...), shifts
// the first row and column to 0 and keeps its width (the rows' extent) and
// length (the columns'). It grows and shrinks by whole rows and columns, up
// to 99 of each and 144 points.
//
// In a file: frame 916000 holding the grid frame, the length, the width,
// uint32 row and column counts, the points row by row, the int32 column and
// row name offsets and the column and row dimension offsets.
class CBORectangularGrid : public CBOGrid
{
    Q_OBJECT

public:
    static constexpr int MAX_POINTS = 144;
    static constexpr int MAX_LINES = 99;

    explicit CBORectangularGrid(QObject* parent = nullptr, const char* name = nullptr);
    // Copies of source's rows with their points, arranged anew.
    CBORectangularGrid(const CBORectangularGrid& source, QObject* parent = nullptr,
                       const char* name = nullptr);
    ~CBORectangularGrid() override;
    // As the copy, into this grid; signals.
    CBORectangularGrid& operator=(const CBORectangularGrid& source);

    int GetClassId() override;
    // Reading builds the grid anew from the stored points.
    bool Serialize(CBArchive& ar) override;

    int GetGridType() override;
    CBOPoint* GetPoint(int column, int row) override;
    CBValue& GetWidth() override { return m_width; }
    CBValue& GetLength() override { return m_length; }
    CBOPointAggregator* GetColumn(int index) override;
    CBOPointAggregator* GetRow(int index) override;
    unsigned int GetColumnCount() override;
    unsigned int GetRowCount() override;
    void RenameAll() override;

    // A row of points that the caller made and the grid takes over, sorted
    // in by the first point's Y, which all of them take. A first row makes
    // the columns: at the points' X, or spaced by the default spacing.
    // False for no points, a point that is not a rectangular one, or another
    // count than the columns'.
    bool AddRow(QList<CBOPoint*>& points, bool defaultSpacing);
    bool AddColumn(QList<CBOPoint*>& points, bool defaultSpacing);
    // A new row at y of one point per column (count points, at least one,
    // in an empty grid); false for a count other than 0 and the columns'.
    bool AddNewRow(const CBValue& y, unsigned int count);
    bool AddNewColumn(const CBValue& x, unsigned int count);

    // A new column after column a_iIndex: halfway to the next, one spacing
    // beyond the last. Refused with a record beyond the limits.
    bool InsertNewColumn(unsigned int a_iIndex);
    bool InsertNewRow(unsigned int a_iIndex);
    // Deletes the row and its points; the last row takes the columns along.
    bool RemoveRow(int index);
    bool RemoveColumn(int index);

    // The shared undefined value outside the grid.
    const CBValue& GetRowCoordinate(unsigned int index) const;
    const CBValue& GetColumnCoordinate(unsigned int index) const;
    // Moves the row with its points; answers its index afterwards, -1 when
    // there is no such row.
    int SetRowCoordinate(int index, const CBValue& y);
    int SetColumnCoordinate(int index, const CBValue& x);
    // -1 without rows; else the first row not below y, or the count.
    int FindRowIndex(double y) const;
    int FindColumnIndex(double x) const;

    // The arrangement; nothing while auto naming is off.
    void ShiftToZero();
    void UpdateExtents();
    void NameRows(unsigned int from, unsigned int to);
    void NameColumns(unsigned int from, unsigned int to);

    int GetColumnNameOffset() const { return m_nameOffset[Columns]; }
    int GetRowNameOffset() const { return m_nameOffset[Rows]; }
    void SetColumnNameOffset(int offset) { m_nameOffset[Columns] = offset; }
    void SetRowNameOffset(int offset) { m_nameOffset[Rows] = offset; }
    // Kept for the host conversion; no grid operation uses them.
    CBValue& GetColumnDimensionOffset() { return m_dimensionOffset[Columns]; }
    CBValue& GetRowDimensionOffset() { return m_dimensionOffset[Rows]; }

    // The name of column number n (1 A, 26 Z, 27 AA); empty below 1.
    static QString ColumnName(qint64 n);

    // The grid's coordinates, names and extents as debug lines.
    void Dump();

protected slots:
    void slotRowMoved(CBOPointAggregator* row);
    void slotColumnMoved(CBOPointAggregator* column);

private:
    // The two kinds of line; each crosses the other.
    enum ELines
    {
        Rows = 0,
        Columns = 1
    };
    static int Crossing(int lines) { return GridLines::Crossing(lines); }
    // Both kinds ascending by coordinate.
    static bool Before(int, double a, double b) { return a < b; }

    CBOPointAggregator* NewLine(int lines);
    // The point's coordinate that the lines share, and its setter.
    static const CBValue* CoordinateOf(int lines, CBOPoint* point);
    static void GiveCoordinate(int lines, CBOPoint* point, const CBValue& value);
    CBValue& Extent(int lines) { return lines == Rows ? m_width : m_length; }
    QString LineName(int lines, int index) const;

    bool AddLine(int lines, QList<CBOPoint*>& points, bool defaultSpacing,
                 GridLines::EEqual equal = GridLines::EEqual::Before);
    bool AddNewLine(int lines, const CBValue& value, unsigned int count);
    bool InsertNewLine(int lines, unsigned int index);
    bool RemoveLine(int lines, int index);
    void NameLines(int lines, qint64 from, qint64 to);
    void LineMoved(int lines, CBOPointAggregator* line);
    void ShiftLines(int lines);
    // Copies of source's points, row by row, as the grid's rows.
    void CopyRows(const CBORectangularGrid& source);
    void CopyFields(const CBORectangularGrid& source);
    bool ReadPoints(CBArchive& ar);

    GridLines m_lines{&Before}; // rows and columns
    CBValue m_width;
    CBValue m_length;
    int m_nameOffset[2] = {};
    CBValue m_dimensionOffset[2];
};
