/*
 * Keeps a one-dimensional grid of rectangular points, each wrapped in its own CBOColumn position,
 * with m_positions sorted by X. Points enter through PlacePosition, from adding, copying or
 * reading. It finds the sorted slot, creates the column and connects its signalMoved to
 * slotColumnMoved. That slot re-sorts a moved position, renames the affected range and, when the
 * first or last position changes, shifts the line to start at zero and recomputes m_length.
 * Naming, shifting, length upkeep and the slot all pause while auto naming is off, which CopyLine
 * and ReadPoints use while rebuilding. Row queries answer zero or null.
 */
#include "CBOSingleLineGrid.h"

#include "CBArchive.h"
#include "CBOColumn.h"
#include "CBORectangularPoint.h"
#include "ClassIds.h"
#include "DisplayLength.h"
#include "FlatnessTextIds.h"
#include "GridType.h"
#include "NoValue.h"
#include "Refusal.h"

#include <QDebug>
#include <QSignalBlocker>

#include <algorithm>
#include <utility>

namespace
{
// The instrument's own location texts, named after the rectangular grid.
constexpr char insertCountWhere[] = "CBORectangularGrid::InsertNewColumn( unsigned int a_iIndex )";
constexpr char insertExtentWhere[] = "CBORectangularGrid::InsertNewPoint( unsigned int a_iIndex )";
constexpr char removeWhere[] = "CBORectangularGrid::RemovePoint";
constexpr char serializeWhere[] = "CBOSingleLineGrid::Serialize";
} // namespace

CBOSingleLineGrid::CBOSingleLineGrid(QObject* parent, const char* name) : CBOGrid(parent, name)
{
    m_length.SetValue(0);
    m_dimensionOffset.SetValue(0);
}

CBOSingleLineGrid::CBOSingleLineGrid(const CBOSingleLineGrid& source, QObject* parent,
                                     const char* name)
    : CBOGrid(&source, parent, name)
{
    m_length.SetValue(0);
    m_dimensionOffset.SetValue(0);
    CopyLine(source);
}

CBOSingleLineGrid::~CBOSingleLineGrid()
{
    DeleteAllPositions();
}

CBOSingleLineGrid& CBOSingleLineGrid::operator=(const CBOSingleLineGrid& source)
{
    if (&source != this)
    {
        CBOGrid::operator=(source);
        CopyLine(source);
    }
    return *this;
}

void CBOSingleLineGrid::CopyLine(const CBOSingleLineGrid& source)
{
    // Order matters: old points go first, and auto naming stays off while copies are placed, so
    // neither slotColumnMoved nor the shift and length helpers alter the copied coordinates or
    // length.
    DeleteAllPoints();
    m_length = source.m_length;
    m_dimensionOffset = source.m_dimensionOffset;
    m_descendingNames = source.m_descendingNames;
    m_nameOffset = source.m_nameOffset;
    DeleteAllPositions();
    SetAutoNaming(false);
    for (const CBOPointAggregator* position : source.m_positions)
    {
        for (CBOPoint* point : position->GetPoints())
        {
            auto* copy = new CBORectangularPoint(static_cast<CBORectangularPoint*>(point), this);
            FollowPoint(copy);
            // afterEqual keeps the source order among equal X: with source X values 0, 10, 10, the
            // second copy at 10 is placed after the first.
            PlacePosition(copy, true);
        }
    }
    SetAutoNaming(true);
    // The old points took their fixed flags along, the copies brought theirs.
    RecountFixedPoints();
}

int CBOSingleLineGrid::GetClassId()
{
    return ClassId::CBOSingleLineGrid;
}

int CBOSingleLineGrid::GetGridType()
{
    return GridType::SingleLine;
}

int CBOSingleLineGrid::GetMaxFixedPoints()
{
    return MAX_FIXED_POINTS;
}

CBOPointAggregator* CBOSingleLineGrid::Position(qsizetype index) const
{
    // QList::value yields nullptr for any index outside the list, negative ones included, so
    // callers can test the result.
    return m_positions.value(index, nullptr);
}

double CBOSingleLineGrid::DisplayOf(qsizetype index) const
{
    // Unlike Position, this indexes without a check; each caller here has already bounded index by
    // the list size.
    return m_positions[index]->GetCoordinate().GetDisplayValue();
}

CBOPoint* CBOSingleLineGrid::GetPoint(int column, int)
{
    const CBOPointAggregator* position = Position(column);
    // PlacePosition gives each position a single point, so the row argument is ignored.
    return position ? position->GetPoints().value(0, nullptr) : nullptr;
}

CBValue& CBOSingleLineGrid::GetWidth()
{
    return NoValue();
}

CBOPointAggregator* CBOSingleLineGrid::GetColumn(int index)
{
    return Position(index);
}

CBOPointAggregator* CBOSingleLineGrid::GetRow(int)
{
    return nullptr;
}

unsigned int CBOSingleLineGrid::GetColumnCount()
{
    return unsigned(m_positions.size());
}

unsigned int CBOSingleLineGrid::GetRowCount()
{
    return 0;
}

void CBOSingleLineGrid::RenameAll()
{
    ShiftPositionsToZero();
    UpdateLength();
    // On an empty line, size minus one wraps to the largest unsigned; NamePositions tolerates this
    // because its loop also stops at the list size.
    NamePositions(0, unsigned(m_positions.size()) - 1);
}

void CBOSingleLineGrid::NamePositions(unsigned int from, unsigned int to)
{
    if (!IsAutoNaming())
        return;
    const qint64 points = GetPointCount();
    for (qint64 i = from; i <= qint64(to) && i < m_positions.size(); ++i)
    {
        // With offset 0 and 4 points, ascending names run 1, 2, 3, 4 and descending ones 4, 3, 2,
        // 1; a nonzero offset is added to each.
        const qint64 number = m_descendingNames ? m_nameOffset + points - i : m_nameOffset + i + 1;
        m_positions[i]->SetName(QString::number(number));
    }
}

void CBOSingleLineGrid::NameAfterChange(unsigned int from)
{
    // Descending names depend on the point count, so an insert or removal renames every position;
    // ascending names change only from from onward.
    NamePositions(m_descendingNames ? 0 : from, unsigned(m_positions.size()) - 1);
}

void CBOSingleLineGrid::ShiftPositionsToZero()
{
    if (!IsAutoNaming() || m_positions.isEmpty())
        return;
    const CBValue& first = m_positions.first()->GetCoordinate();
    if (!first.IsDefined())
        return;
    const double a = first.GetDisplayValue();
    // Only a defined, negative first coordinate shifts the line, and a NaN fails this test too:
    // positions at -5, 0 and 10 become 0, 5 and 15.
    if (!(a < 0))
        return;
    // From the end, away from the positions still to move.
    for (qsizetype i = m_positions.size() - 1; i >= 0; --i)
    {
        CBValue x;
        SetDisplayLength(x, DisplayOf(i) - a);
        // Blocking the column keeps SetCoordinate from emitting signalMoved, which would re-enter
        // slotColumnMoved in the middle of the shift.
        const QSignalBlocker quiet(m_positions[i]);
        m_positions[i]->SetCoordinate(x);
    }
}

void CBOSingleLineGrid::UpdateLength()
{
    if (!IsAutoNaming())
        return;
    if (m_positions.isEmpty())
    {
        m_length.SetUndefined();
        return;
    }
    // Computed from stored values, not display ones: a first position at 0 and a last at 30 give
    // 30.
    m_length.SetValue(m_positions.last()->GetCoordinate().GetValue() -
                      m_positions.first()->GetCoordinate().GetValue());
}

void CBOSingleLineGrid::DeleteAllPositions()
{
    // std::exchange empties the list before deletion starts, so m_positions never holds a deleted
    // column.
    qDeleteAll(std::exchange(m_positions, {}));
}

bool CBOSingleLineGrid::InsertPosition(CBOPoint* point)
{
    return PlacePosition(point, false);
}

bool CBOSingleLineGrid::PlacePosition(CBOPoint* point, bool afterEqual)
{
    if (!qobject_cast<CBORectangularPoint*>(point))
        return false;
    const double x = point->GetX()->GetValue();
    // FindPositionIndex answers -1 for an empty list, hence the explicit 0.
    qsizetype index = m_positions.isEmpty() ? 0 : FindPositionIndex(x);
    // With afterEqual, positions whose X equals x are passed over, so the new one lands after
    // them; without it, the new one lands before them.
    while (afterEqual && index < m_positions.size() &&
           !(x < m_positions[index]->GetCoordinate().GetValue()))
        ++index;
    auto* position = new CBOColumn(this, "CBOColumn");
    // Connected before the coordinate is set below, so that announcement already reaches
    // slotColumnMoved.
    connect(position, &CBOPointAggregator::signalMoved, this, &CBOSingleLineGrid::slotColumnMoved);
    position->SetPoints({point});
    m_positions.insert(index, position);
    AppendPoint(point);
    // Announced: a new first position shifts the line, a new last one
    // measures it.
    position->SetCoordinate(*point->GetX());
    return true;
}

bool CBOSingleLineGrid::AddPoint(const CBValue& x)
{
    // One point per line: the first lambda builds a rectangular point at x, and the second places
    // it through InsertPosition.
    return AddPointLine(
        1,
        [&]
        {
            auto* point = new CBORectangularPoint(this);
            point->SetX(x);
            return point;
        },
        [this](QList<CBOPoint*>& points) { return InsertPosition(points[0]); });
}

bool CBOSingleLineGrid::InsertNewPoint(unsigned int a_iIndex)
{
    const qint64 positions = m_positions.size();
    // An empty grid ignores the requested index and inserts at 0.
    if (GetPointCount() == 0)
        a_iIndex = 0;
    QString message;
    // The count limit is checked before the index, so a full grid raises a refusal even for an
    // out-of-range index, while an index beyond the end on its own just returns false.
    if (!CheckPointCount(positions + 1, MAX_POINTS, message))
    {
        RaiseRefusal(*this, insertCountWhere, message);
        return false;
    }
    if (a_iIndex > positions)
        return false;
    // Used only when exactly one position exists: the new position then sits one spacing after it.
    const double s = GetDefaultSpacing();
    bool added = false;
    {
        // The grid's signals stay blocked through the insertion, including the early return on
        // refusal, so at most one signalModified follows.
        const QSignalBlocker block(this);
        CBValue x;
        if (positions == 0)
        {
            x.SetValue(0);
            added = AddPoint(x);
        }
        else if (positions == 1)
        {
            SetDisplayLength(x, DisplayOf(0) + s);
            added = AddPoint(x);
        }
        else if (a_iIndex >= positions - 1)
        {
            // Extrapolates the last spacing: last two positions at 10 and 25 give 2*25 - 10 = 40,
            // which CheckExtent then weighs against the current length.
            const double next = 2 * DisplayOf(positions - 1) - DisplayOf(positions - 2);
            if (!CheckExtent(next, m_length.GetDisplayValue(), FlatnessTextId::PositionExtentLimit,
                             message))
            {
                RaiseRefusal(*this, insertExtentWhere, message);
                return false;
            }
            SetDisplayLength(x, next);
            added = AddPoint(x);
            UpdateLength();
        }
        else
        {
            // Takes the midpoint of the neighbours: positions at 10 and 20 with a_iIndex 0 put the
            // new one at 15.
            SetDisplayLength(x, (DisplayOf(a_iIndex) + DisplayOf(a_iIndex + 1)) * 0.5);
            added = AddPoint(x);
        }
        // A position at the X of others goes before them, which may be
        // before a_iIndex.
        if (added)
            NameAfterChange(std::min(a_iIndex, unsigned(FindPositionIndex(x.GetValue()))));
    }
    if (added)
        emit signalModified();
    return added;
}

bool CBOSingleLineGrid::RemovePoint(int index)
{
    CBOPointAggregator* position = Position(index);
    if (!position)
    {
        RaiseRefusal(*this, removeWhere, RefusalText(FlatnessTextId::PositionMissing));
        return false;
    }
    const QList<CBOPoint*> points = position->GetPoints();
    // A copy of the list is iterated, so deleting points doesn't rely on the position's own list
    // staying unchanged.
    for (CBOPoint* point : points)
        DeletePoint(point);
    m_positions.removeAt(index);
    delete position;
    // The length is updated first, then names from the removed index onward, or all of them when
    // descending.
    UpdateLength();
    NameAfterChange(unsigned(index));
    emit signalModified();
    return true;
}

const CBValue& CBOSingleLineGrid::GetColumnCoordinate(unsigned int index) const
{
    const CBOPointAggregator* position = Position(index);
    return position ? position->GetCoordinate() : NoValue();
}

int CBOSingleLineGrid::SetColumnCoordinate(int index, const CBValue& x)
{
    CBOPointAggregator* position = Position(index);
    if (!position)
        return -1;
    position->SetCoordinate(x);
    // Setting the coordinate may re-sort through slotColumnMoved, so the position's new index is
    // returned: with 0, 10, 20, moving index 0 to 15 returns 1.
    return int(m_positions.indexOf(position));
}

int CBOSingleLineGrid::FindPositionIndex(double x) const
{
    if (m_positions.isEmpty())
        return -1;
    for (int i = 0; i < m_positions.size(); ++i)
    {
        // Returns the first index whose coordinate is not below x: with 0, 10, 20, x = 10 gives 1,
        // and x = 25 gives 3, the list size.
        if (!(m_positions[i]->GetCoordinate().GetValue() < x))
            return i;
    }
    return int(m_positions.size());
}

void CBOSingleLineGrid::SetDescendingNames(bool on)
{
    if (on == m_descendingNames)
        return;
    m_descendingNames = on;
    NamePositions(0, unsigned(m_positions.size()) - 1);
    emit signalModified();
}

void CBOSingleLineGrid::slotColumnMoved(CBOPointAggregator* position)
{
    if (!IsAutoNaming() || !position)
        return;
    const int from = int(m_positions.indexOf(position));
    if (from < 0)
        return;
    const double v = position->GetCoordinate().GetValue();
    int to = from;
    // Moves left past larger neighbours first, and tries moving right past smaller ones only if it
    // didn't move left. Equal neighbours are never passed: with 0, 10, 20, 30 and index 1 set to
    // 25, the position ends at index 2.
    while (to > 0 && m_positions[to - 1]->GetCoordinate().GetValue() > v)
        --to;
    if (to == from)
    {
        while (to + 1 < m_positions.size() && m_positions[to + 1]->GetCoordinate().GetValue() < v)
            ++to;
    }
    if (to != from)
    {
        m_positions.move(from, to);
        NamePositions(unsigned(std::min(from, to)), unsigned(std::max(from, to)));
    }
    const int last = int(m_positions.size()) - 1;
    // A change at the front can leave the line starting away from zero, so it is shifted and
    // remeasured; a change at the end alters only the length.
    if (from == 0 || to == 0)
    {
        ShiftPositionsToZero();
        UpdateLength();
    }
    else if (from == last || to == last)
    {
        UpdateLength();
    }
}

bool CBOSingleLineGrid::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, ClassId::CBOSingleLineGrid))
        return ar.IsOk();
    // Failures accumulate in whole instead of stopping, so the frame is still closed below.
    bool whole = CBOGrid::Serialize(ar);
    if (ar.IsReading())
    {
        whole = ReadPoints(ar) && whole;
    }
    else
    {
        // Write order: length, position count, each position's point, name offset, dimension
        // offset, then the descending flag as 0 or 1; ReadPoints reads the same sequence.
        ar << m_length << quint32(m_positions.size());
        for (int i = 0; i < m_positions.size(); ++i)
        {
            if (CBOPoint* point = GetPoint(i, 0))
                whole = point->Serialize(ar) && whole;
        }
        ar << qint32(m_nameOffset) << m_dimensionOffset << qint32(m_descendingNames ? 1 : 0);
    }
    EndObject(ar, ClassId::CBOSingleLineGrid);
    return whole && ar.IsOk();
}

bool CBOSingleLineGrid::ReadPoints(CBArchive& ar)
{
    DeleteAllPoints();
    DeleteAllPositions();
    quint32 count = 0;
    ar >> m_length >> count;
    // A refused count returns before auto naming is switched off, leaving the line empty.
    if (!ar.CheckCount(count, CBArchive::FRAME_HEAD_BYTES, serializeWhere))
        return false;
    SetAutoNaming(false);
    bool whole = true;
    // The first point line that fails ends the loop.
    for (quint32 i = 0; whole && i < count; ++i)
    {
        whole = ReadPointLine(
            ar, 1, [this] { return new CBORectangularPoint(this); },
            [this](QList<CBOPoint*>& points) { return PlacePosition(points[0], true); },
            serializeWhere);
    }
    qint32 descending = 0;
    ar >> m_nameOffset >> m_dimensionOffset >> descending;
    // Any nonzero value reads as descending.
    m_descendingNames = descending != 0;
    SetAutoNaming(true);
    // As in CopyLine, the fixed-point count is rebuilt from the points just placed.
    RecountFixedPoints();
    return whole;
}

void CBOSingleLineGrid::Dump()
{
    // Both lines begin with an extra tab, so each position's coordinate and name fall in the same
    // tab column.
    QString coordinates = QStringLiteral("\t");
    QString names = QStringLiteral("\t");
    for (const CBOPointAggregator* position : std::as_const(m_positions))
    {
        coordinates += QLatin1Char('\t') + position->GetCoordinate().Format(true);
        names += QLatin1Char('\t') + position->GetName();
    }
    qDebug().noquote() << coordinates;
    qDebug().noquote() << names;
}
