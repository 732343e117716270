/*
 * Keeps rectangular points in rows that share a Y and columns that share an X, both held in
 * m_lines and indexed by the kind of line. Adding, inserting and removing lines goes through
 * m_lines. Each add is given an SLineMaker that tells it how to accept points, make a line, read a
 * coordinate and space new lines. After an edit, and only while auto-naming is on, the grid moves
 * its first row and column to zero, recomputes width and length, and names rows by number and
 * columns by letter. A line whose coordinate changes announces itself through signalMoved;
 * LineMoved then re-sorts it and renames the lines it passed.
 */
#include "CBORectangularGrid.h"

#include "CBArchive.h"
#include "CBOColumn.h"
#include "CBORectangularPoint.h"
#include "CBORow.h"
#include "ClassIds.h"
#include "DisplayLength.h"
#include "FlatnessTextIds.h"
#include "GridType.h"
#include "Refusal.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
// Per kind of line: the refusals of its edits.
struct SLineTexts
{
    // The place named in the refusal record of an insert.
    const char* insertWhere;
    const char* removeWhere;
    // The text id refusing removal of a line that does not exist.
    int removeMissing;
    // The text id refusing an insert that CheckExtent rejects beyond the last line.
    int extentLimit;
};

// Indexed by the kind of line, so the rows' entry must come first, at the index Rows, and the
// columns' entry at Columns.
constexpr SLineTexts lineTexts[2] = {
    {"CBORectangularGrid::InsertNewRow( unsigned int a_iIndex )", "CBORectangularGrid::RemoveRow",
     FlatnessTextId::RowMissing, FlatnessTextId::RowExtentLimit},
    {"CBORectangularGrid::InsertNewColumn( unsigned int a_iIndex )",
     "CBORectangularGrid::RemoveColumn", FlatnessTextId::ColumnMissing,
     FlatnessTextId::ColumnExtentLimit},
};

constexpr char serializeWhere[] = "CBORectangularGrid::Serialize";

constexpr int lettersInAlphabet = 26;

// Blocks the object's signals while it lives, as they were before.
class SignalBlock
{
public:
    // blockSignals returns the earlier state, which the destructor restores, so nested blocks keep
    // the outer one in force.
    explicit SignalBlock(QObject* object) : m_object(object), m_was(object->blockSignals(true)) {}
    ~SignalBlock() { m_object->blockSignals(m_was); }
    SignalBlock(const SignalBlock&) = delete;
    SignalBlock& operator=(const SignalBlock&) = delete;
    bool WasBlocked() const { return m_was; }

private:
    QObject* m_object;
    bool m_was;
};
} // namespace

CBORectangularGrid::CBORectangularGrid(QObject* parent, const char* name) : CBOGrid(parent, name)
{
    m_dimensionOffset[Columns].SetValue(0);
    m_dimensionOffset[Rows].SetValue(0);
}

CBORectangularGrid::CBORectangularGrid(const CBORectangularGrid& source, QObject* parent,
                                       const char* name)
    : CBOGrid(&source, parent, name)
{
    m_width = source.m_width;
    m_length = source.m_length;
    // With auto-naming off, adding the copied rows neither shifts nor renames lines.
    SetAutoNaming(false);
    // Only rows are walked; each source row's points are copied and added as one row.
    CopyRows(source);
    CopyFields(source);
    SetAutoNaming(true);
}

CBORectangularGrid::~CBORectangularGrid() = default;

CBORectangularGrid& CBORectangularGrid::operator=(const CBORectangularGrid& source)
{
    if (&source == this)
        return *this;
    // The old points go before the base assignment and the old lines after it; the copied rows
    // then build new lines.
    DeleteAllPoints();
    CBOGrid::operator=(source);
    m_width = source.m_width;
    m_length = source.m_length;
    m_lines.DeleteAll(Rows);
    m_lines.DeleteAll(Columns);
    CopyRows(source);
    CopyFields(source);
    // The new lines are named as a copy's are.
    RenameAll();
    emit signalModified();
    return *this;
}

void CBORectangularGrid::CopyRows(const CBORectangularGrid& source)
{
    for (const CBOPointAggregator* row : source.m_lines[Rows])
    {
        QList<CBOPoint*> copies;
        for (CBOPoint* point : row->GetPoints())
        {
            // Each copy is parented to this grid and takes the source point's state.
            auto* copy = new CBORectangularPoint(static_cast<CBORectangularPoint*>(point), this);
            FollowPoint(copy);
            copies.append(copy);
        }
        // EEqual::After is the same choice ReadPoints makes when it adds rows.
        AddLine(Rows, copies, false, GridLines::EEqual::After);
    }
}

void CBORectangularGrid::CopyFields(const CBORectangularGrid& source)
{
    m_nameOffset[Columns] = source.m_nameOffset[Columns];
    m_nameOffset[Rows] = source.m_nameOffset[Rows];
    m_dimensionOffset[Columns] = source.m_dimensionOffset[Columns];
    m_dimensionOffset[Rows] = source.m_dimensionOffset[Rows];
}

int CBORectangularGrid::GetClassId()
{
    return ClassId::CBORectangularGrid;
}

int CBORectangularGrid::GetGridType()
{
    return GridType::Rectangular;
}

CBOPoint* CBORectangularGrid::GetPoint(int column, int row)
{
    return m_lines.Point(Columns, column, row);
}

CBOPointAggregator* CBORectangularGrid::GetColumn(int index)
{
    return m_lines.Line(Columns, index);
}

CBOPointAggregator* CBORectangularGrid::GetRow(int index)
{
    return m_lines.Line(Rows, index);
}

unsigned int CBORectangularGrid::GetColumnCount()
{
    return unsigned(m_lines[Columns].size());
}

unsigned int CBORectangularGrid::GetRowCount()
{
    return unsigned(m_lines[Rows].size());
}

void CBORectangularGrid::RenameAll()
{
    ShiftToZero();
    UpdateExtents();
    // An empty kind gives to = -1.
    NameLines(Columns, 0, m_lines[Columns].size() - 1);
    NameLines(Rows, 0, m_lines[Rows].size() - 1);
}

CBOPointAggregator* CBORectangularGrid::NewLine(int lines)
{
    if (lines == Rows)
    {
        // Each new line's signalMoved is connected so that a later coordinate change re-sorts and
        // renames it.
        auto* row = new CBORow(this, "CBORow");
        connect(row, &CBOPointAggregator::signalMoved, this, &CBORectangularGrid::slotRowMoved);
        return row;
    }
    auto* column = new CBOColumn(this, "CBOColumn");
    connect(column, &CBOPointAggregator::signalMoved, this, &CBORectangularGrid::slotColumnMoved);
    return column;
}

const CBValue* CBORectangularGrid::CoordinateOf(int lines, CBOPoint* point)
{
    return lines == Rows ? point->GetY() : point->GetX();
}

void CBORectangularGrid::GiveCoordinate(int lines, CBOPoint* point, const CBValue& value)
{
    // A point that is not rectangular gets nothing.
    auto* rectangular = qobject_cast<CBORectangularPoint*>(point);
    if (!rectangular)
        return;
    if (lines == Rows)
        rectangular->SetY(value);
    else
        rectangular->SetX(value);
}

bool CBORectangularGrid::AddRow(QList<CBOPoint*>& points, bool defaultSpacing)
{
    return AddLine(Rows, points, defaultSpacing);
}

bool CBORectangularGrid::AddColumn(QList<CBOPoint*>& points, bool defaultSpacing)
{
    return AddLine(Columns, points, defaultSpacing);
}

bool CBORectangularGrid::AddLine(int lines, QList<CBOPoint*>& points, bool defaultSpacing,
                                 GridLines::EEqual equal)
{
    // The maker accepts only rectangular points, makes lines through NewLine and reads their
    // coordinates through CoordinateOf. Its spacing function sets a coordinate to k default
    // spacings from zero, so k = 0, 1, 2 give 0, s and 2s. Each point it hands over is appended to
    // the grid.
    const GridLines::SLineMaker maker{
        [](CBOPoint* point) { return qobject_cast<CBORectangularPoint*>(point) != nullptr; },
        [this](int kind) { return NewLine(kind); }, &CoordinateOf,
        [](int, qsizetype k, qsizetype, CBValue& coordinate)
        { SetDisplayLength(coordinate, double(k) * GetDefaultSpacing()); },
        [this](CBOPoint* point) { AppendPoint(point); },
        // A new column announces its place, which arranges the grid; a new
        // row does not.
        Columns};
    return m_lines.Add(lines, points, defaultSpacing, maker, equal);
}

bool CBORectangularGrid::AddNewRow(const CBValue& y, unsigned int count)
{
    return AddNewLine(Rows, y, count);
}

bool CBORectangularGrid::AddNewColumn(const CBValue& x, unsigned int count)
{
    return AddNewLine(Columns, x, count);
}

bool CBORectangularGrid::AddNewLine(int lines, const CBValue& value, unsigned int count)
{
    // With no crossing line yet, the new points found the crossing lines, so AddLine is asked to
    // space those by default.
    const bool firstLine = m_lines[Crossing(lines)].isEmpty();
    unsigned int n = 0;
    // NewLineSize settles the number of points into n; a false answer ends the add.
    if (!m_lines.NewLineSize(lines, count, n))
        return false;
    return AddPointLine(
        n,
        [&]
        {
            auto* point = new CBORectangularPoint(this);
            // Every point carries the line's coordinate before the line is added.
            GiveCoordinate(lines, point, value);
            return point;
        },
        [&](QList<CBOPoint*>& points) { return AddLine(lines, points, firstLine); });
}

bool CBORectangularGrid::InsertNewColumn(unsigned int a_iIndex)
{
    return InsertNewLine(Columns, a_iIndex);
}

bool CBORectangularGrid::InsertNewRow(unsigned int a_iIndex)
{
    return InsertNewLine(Rows, a_iIndex);
}

bool CBORectangularGrid::InsertNewLine(int lines, unsigned int index)
{
    const int crossing = Crossing(lines);
    const SLineTexts& texts = lineTexts[lines];
    const qint64 c = m_lines[lines].size();
    const qint64 r = m_lines[crossing].size();
    // With c at least 0, the product is below 1 only when r is 0: with no crossing line, index is
    // forced to 0.
    if ((c + 1) * r < 1)
        index = 0;
    QString message;
    // The limits are checked on the grid as it would be: 10 columns by 20 rows, inserting a
    // column, tests 11 * 20 = 220 points and 11 lines.
    const bool fits = CheckPointCount((c + 1) * r, MAX_POINTS, message) &&
                      CheckLineCount(c + 1, MAX_LINES, message);
    if (!fits)
    {
        RaiseRefusal(*this, texts.insertWhere, message);
        return false;
    }
    // An index past the end returns false without a record.
    if (index > c)
        return false;
    bool added = false;
    {
        // The grid's own signals are held back while the line is built, so signalModified goes out
        // once, after the block ends.
        const SignalBlock block(this);
        CBValue coordinate;
        // The first line of its kind stands at zero.
        if (c == 0)
        {
            coordinate.SetValue(0);
        }
        else if (c == 1)
        {
            // Square spacing: the new line stands as far off as the crossing
            // line after index.
            const CBOPointAggregator* next =
                r >= 2 ? m_lines.Line(crossing, int(index) + 1) : nullptr;
            // One column at 0 with rows at 0 and 30, inserted at index 0, gives a column at 30.
            // With fewer than two crossing lines, or no crossing line after index, the default
            // spacing is used.
            SetDisplayLength(coordinate,
                             next ? next->GetCoordinate().GetDisplayValue() : GetDefaultSpacing());
        }
        else if (index >= c - 1)
        {
            // Index c - 1 has no line after it to pair with, so it is extrapolated too: lines at
            // 30 and 40 give 50.
            const double last = m_lines[lines][c - 1]->GetCoordinate().GetDisplayValue();
            const double before = m_lines[lines][c - 2]->GetCoordinate().GetDisplayValue();
            const double x = 2 * last - before;
            if (!CheckExtent(x, Extent(lines).GetDisplayValue(), texts.extentLimit, message))
            {
                RaiseRefusal(*this, texts.insertWhere, message);
                return false;
            }
            SetDisplayLength(coordinate, x);
        }
        else
        {
            // Between index and the next line: lines at 10 and 20 with index 0 give 15.
            SetDisplayLength(coordinate,
                             (m_lines[lines][index]->GetCoordinate().GetDisplayValue() +
                              m_lines[lines][index + 1]->GetCoordinate().GetDisplayValue()) *
                                 0.5);
        }
        // Only the very first line asks for a single point; otherwise count 0 is passed to
        // NewLineSize.
        added = AddNewLine(lines, coordinate, c == 0 ? 1 : 0);
        if (added)
        {
            // A line at the coordinate of others goes before them, which
            // may be before index.
            NameLines(lines, std::min<qint64>(index, m_lines.LastAdded()),
                      m_lines[lines].size() - 1);
            if (r == 0)
                NameLines(crossing, index, m_lines[crossing].size() - 1);
            // Whichever line came, the extents follow it.
            UpdateExtents();
        }
    }
    if (added)
        emit signalModified();
    return added;
}

bool CBORectangularGrid::RemoveRow(int index)
{
    return RemoveLine(Rows, index);
}

bool CBORectangularGrid::RemoveColumn(int index)
{
    return RemoveLine(Columns, index);
}

bool CBORectangularGrid::RemoveLine(int lines, int index)
{
    // A missing index is refused with a record before m_lines is touched.
    if (!m_lines.Line(lines, index))
    {
        RaiseRefusal(*this, lineTexts[lines].removeWhere,
                     RefusalText(lineTexts[lines].removeMissing));
        return false;
    }
    // Remove deletes the line's points through DeletePoint; its answer decides whether the extents
    // are recomputed.
    const bool edge = m_lines.Remove(lines, index, [this](CBOPoint* p) { DeletePoint(p); });
    if (index == 0)
        ShiftToZero();
    if (edge)
        UpdateExtents();
    // Every line from index on moved up one place and is renamed.
    NameLines(lines, index, m_lines[lines].size() - 1);
    emit signalModified();
    return true;
}

const CBValue& CBORectangularGrid::GetRowCoordinate(unsigned int index) const
{
    return m_lines.Coordinate(Rows, index);
}

const CBValue& CBORectangularGrid::GetColumnCoordinate(unsigned int index) const
{
    return m_lines.Coordinate(Columns, index);
}

int CBORectangularGrid::SetRowCoordinate(int index, const CBValue& y)
{
    return m_lines.SetCoordinate(Rows, index, y);
}

int CBORectangularGrid::SetColumnCoordinate(int index, const CBValue& x)
{
    return m_lines.SetCoordinate(Columns, index, x);
}

int CBORectangularGrid::FindRowIndex(double y) const
{
    return m_lines.Find(Rows, y);
}

int CBORectangularGrid::FindColumnIndex(double x) const
{
    return m_lines.Find(Columns, x);
}

void CBORectangularGrid::ShiftToZero()
{
    // Nothing moves while auto-naming is off or while either kind of line is empty.
    if (!IsAutoNaming() || m_lines[Columns].isEmpty() || m_lines[Rows].isEmpty())
        return;
    ShiftLines(Columns);
    ShiftLines(Rows);
}

void CBORectangularGrid::ShiftLines(int lines)
{
    // A copy, so that reversing it leaves the grid's order alone.
    QList<CBOPointAggregator*> list = m_lines[lines];
    const double first = list[0]->GetCoordinate().GetDisplayValue();
    if (first == 0)
        return;
    // Away from the lines still to move, so that no two meet on the way.
    if (first < 0)
        std::reverse(list.begin(), list.end());
    for (CBOPointAggregator* line : std::as_const(list))
    {
        CBValue coordinate;
        SetDisplayLength(coordinate, line->GetCoordinate().GetDisplayValue() - first);
        // With the line's signals blocked, no signalMoved re-sorts or renames while the lines
        // shift.
        const SignalBlock block(line);
        line->SetCoordinate(coordinate);
    }
}

void CBORectangularGrid::UpdateExtents()
{
    if (!IsAutoNaming())
        return;
    // With either kind empty, both extents become undefined.
    if (m_lines[Columns].isEmpty() || m_lines[Rows].isEmpty())
    {
        m_width.SetUndefined();
        m_length.SetUndefined();
        return;
    }
    for (const int lines : {Rows, Columns})
    {
        CBValue& extent = Extent(lines);
        // The span from the first line to the last: rows at 0 and 120 give 120.
        extent = m_lines[lines].last()->GetCoordinate();
        extent.SubtractDisplayValue(m_lines[lines].first()->GetCoordinate().GetDisplayValue());
    }
}

void CBORectangularGrid::NameRows(unsigned int from, unsigned int to)
{
    NameLines(Rows, from, to);
}

void CBORectangularGrid::NameColumns(unsigned int from, unsigned int to)
{
    NameLines(Columns, from, to);
}

QString CBORectangularGrid::ColumnName(qint64 n)
{
    QString name;
    while (n > 0)
    {
        --n;
        // Letters count from 1 with no zero digit: 1 gives A, 26 gives Z, 27 gives AA and 28 gives
        // AB; 0 gives an empty name.
        name.prepend(QChar(char16_t(u'A' + n % lettersInAlphabet)));
        n /= lettersInAlphabet;
    }
    return name;
}

QString CBORectangularGrid::LineName(int lines, int index) const
{
    // Rows with offset 0 at index 0 are named 1; columns with offset 2 at index 0 get number 3,
    // named C.
    const qint64 number = qint64(m_nameOffset[lines]) + index + 1;
    return lines == Rows ? QString::number(number) : ColumnName(number);
}

void CBORectangularGrid::NameLines(int lines, qint64 from, qint64 to)
{
    if (!IsAutoNaming())
        return;
    m_lines.Name(lines, from, to, [&](qint64 i) { return LineName(lines, int(i)); });
}

void CBORectangularGrid::slotRowMoved(CBOPointAggregator* row)
{
    LineMoved(Rows, row);
}

void CBORectangularGrid::slotColumnMoved(CBOPointAggregator* column)
{
    LineMoved(Columns, column);
}

void CBORectangularGrid::LineMoved(int lines, CBOPointAggregator* line)
{
    int from = 0;
    int to = 0;
    // Nothing happens while auto-naming is off, for null, or when Resort answers false.
    if (!IsAutoNaming() || !line || !m_lines.Resort(lines, line, from, to))
        return;
    // Only the lines between the old and the new place changed index and need new names.
    if (to != from)
        NameLines(lines, std::min(from, to), std::max(from, to));
    const int last = int(m_lines[lines].size()) - 1;
    // A move at the first place may change the zero line and both extents; a move at the last
    // place only the extents.
    if (to == 0 || from == 0)
    {
        ShiftToZero();
        UpdateExtents();
    }
    else if (to == last || from == last)
    {
        UpdateExtents();
    }
}

bool CBORectangularGrid::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, ClassId::CBORectangularGrid))
        return ar.IsOk();
    bool whole = CBOGrid::Serialize(ar);
    if (ar.IsReading())
    {
        // The points are read even when the base part failed, and its failure still decides the
        // answer.
        whole = ReadPoints(ar) && whole;
    }
    else
    {
        // The order is length, width, row count, column count, the points row by row, the name
        // offsets and then the dimension offsets; ReadPoints reads the same order.
        ar << m_length << m_width << quint32(m_lines[Rows].size())
           << quint32(m_lines[Columns].size());
        for (const CBOPointAggregator* row : std::as_const(m_lines[Rows]))
        {
            for (CBOPoint* point : row->GetPoints())
                whole = point->Serialize(ar) && whole;
        }
        ar << qint32(m_nameOffset[Columns]) << qint32(m_nameOffset[Rows])
           << m_dimensionOffset[Columns] << m_dimensionOffset[Rows];
    }
    EndObject(ar, ClassId::CBORectangularGrid);
    return whole && ar.IsOk();
}

bool CBORectangularGrid::ReadPoints(CBArchive& ar)
{
    // The old points and lines are gone before anything is read, so a failed read leaves no mix of
    // old and new.
    DeleteAllPoints();
    m_lines.DeleteAll(Rows);
    m_lines.DeleteAll(Columns);
    quint32 rows = 0;
    quint32 columns = 0;
    ar >> m_length >> m_width >> rows >> columns;
    // Rows without points would be no rows at all.
    if (rows > 0 && columns == 0)
    {
        // The read fails with the archive's read error.
        ar.RaiseReadError(serializeWhere);
        return false;
    }
    // Each row holds a point frame per column; rows times columns may pass
    // even 64 bits, so the rows are counted in bytes per row.
    if (!ar.CheckCount(rows, qint64(columns) * CBArchive::FRAME_HEAD_BYTES, serializeWhere))
        return false;
    // With auto-naming off, no shift, extent or name is worked out while the rows arrive; the
    // offsets are read after them.
    SetAutoNaming(false);
    bool whole = true;
    // Reading stops at the first row that fails.
    for (quint32 r = 0; whole && r < rows; ++r)
    {
        whole = ReadPointLine(
            ar, columns, [this] { return new CBORectangularPoint(this); },
            [this](QList<CBOPoint*>& points)
            { return AddLine(Rows, points, false, GridLines::EEqual::After); },
            serializeWhere);
    }
    // The offsets are read even after a failed row.
    ar >> m_nameOffset[Columns] >> m_nameOffset[Rows] >> m_dimensionOffset[Columns] >>
        m_dimensionOffset[Rows];
    SetAutoNaming(true);
    // The fixed points are counted anew, since the read points bring their own fixed flags.
    RecountFixedPoints();
    return whole;
}

void CBORectangularGrid::Dump()
{
    // The labels name the sections of the dump; points are keyed by Y and by X.
    m_lines.Dump(
        {"By Row", "By Column", "Widths", "Lengths", "Names By Column"},
        [](CBOPoint* p) { return p->GetY()->GetValue(); },
        [](CBOPoint* p) { return p->GetX()->GetValue(); });
}
