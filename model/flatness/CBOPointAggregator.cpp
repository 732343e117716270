/*
 * Keeps a line's list of points, which it does not own, in step with their lifetime and with the
 * line's coordinate. Follow connects a point's destroyed signal to slotPointDestroyed so a dying
 * point leaves the list, and Forget undoes that and has the point drop its link. SetCoordinate and
 * StoreCoordinate push a changed value to every point through the subclass's GivePoint and emit
 * signalMoved. AddPoint and InsertPoint place a point by the subclass's SortKey and either hand it
 * the line's coordinate or take the point's coordinate for the whole line.
 */
#include "CBOPointAggregator.h"

#include "CBOPoint.h"

#include <cmath>
#include <utility>

CBOPointAggregator::CBOPointAggregator(QObject* parent, const char* name) : QObject(parent)
{
    if (name && *name)
        setObjectName(QLatin1String(name));
}

CBOPointAggregator::CBOPointAggregator(const CBOPointAggregator*, QObject* parent, const char* name)
    : CBOPointAggregator(parent, name)
{
}

CBOPointAggregator::~CBOPointAggregator()
{
    // Each point is disconnected and detached, so no point keeps a link to a destroyed line.
    for (CBOPoint* point : std::as_const(m_points))
        Forget(point);
}

CBOPointAggregator& CBOPointAggregator::operator=(const CBOPointAggregator& other)
{
    if (&other != this)
        m_coordinate = other.m_coordinate;
    return *this;
}

bool CBOPointAggregator::Follow(CBOPoint* point)
{
    // False only when Qt refuses the connection.
    return bool(connect(point, &QObject::destroyed, this, &CBOPointAggregator::slotPointDestroyed));
}

void CBOPointAggregator::Forget(CBOPoint* point)
{
    disconnect(point, &QObject::destroyed, this, &CBOPointAggregator::slotPointDestroyed);
    // The point clears whichever of its links points at this line.
    point->DetachAggregator(this);
}

bool CBOPointAggregator::SetPoints(const QList<CBOPoint*>& points)
{
    // The old points are forgotten before the list is emptied, so none keeps a link to this line.
    for (CBOPoint* point : std::as_const(m_points))
        Forget(point);
    m_points.clear();
    for (CBOPoint* point : points)
    {
        // Null entries are skipped and never enter the list.
        if (!point)
            continue;
        m_points.append(point);
        // The point is already in the list when Follow fails, and the points after it are not
        // added.
        if (!Follow(point))
            return false;
        AttachPoint(point);
    }
    return true;
}

const QString& CBOPointAggregator::GetName() const
{
    return m_name;
}

void CBOPointAggregator::SetName(const QString& name)
{
    m_name = name;
    // Each point decides on its own whether its name follows; hand-named points keep theirs.
    for (CBOPoint* point : std::as_const(m_points))
        point->OnAggregatorNameChanged(name, this);
}

void CBOPointAggregator::RemovePoint(CBOPoint* point)
{
    if (point)
        m_points.removeOne(point);
}

void CBOPointAggregator::MovePoint(unsigned int from, unsigned int to)
{
    // A from beyond the list, or equal to to, changes nothing.
    if (from >= unsigned(m_points.size()) || from == to)
        return;
    // To is clamped to the last index: with 3 points, MovePoint(0, 9) moves the first point to
    // index 2.
    m_points.move(qsizetype(from), qsizetype(qMin(to, unsigned(m_points.size() - 1))));
}

void CBOPointAggregator::slotPointDestroyed(QObject* point)
{
    // The point is half gone by now: it is told apart by its address only.
    const void* gone = point;
    // Every entry with that address is removed, duplicates included.
    m_points.removeIf([gone](CBOPoint* p) { return static_cast<const void*>(p) == gone; });
}

bool CBOPointAggregator::IsSameNumber(double a, double b)
{
    // NaN never compares equal to itself, so two NaNs need their own test.
    return a == b || (std::isnan(a) && std::isnan(b));
}

void CBOPointAggregator::SetCoordinate(const CBValue& value)
{
    // An equal value, or NaN on both sides, stores nothing and emits no signalMoved.
    if (!IsSameNumber(m_coordinate.GetValue(), value.GetValue()))
        StoreCoordinate(value);
}

void CBOPointAggregator::StoreCoordinate(const CBValue& value)
{
    m_coordinate = value;
    for (CBOPoint* point : std::as_const(m_points))
        GivePoint(point, m_coordinate);
    emit signalMoved(this);
}

bool CBOPointAggregator::AddPoint(CBOPoint* point, bool takeCoordinate)
{
    // A null point returns false before SortKey is asked.
    return point && InsertPoint(point, FindInsertIndex(SortKey(point)->GetValue()), takeCoordinate);
}

bool CBOPointAggregator::InsertPoint(CBOPoint* point, int index, bool takeCoordinate)
{
    if (!point)
        return false;
    // An out-of-range index is clamped to 0..count, so -1 inserts first and a large index appends.
    m_points.insert(qBound(0, index, int(m_points.size())), point);
    // SetCoordinate reaches every point, this one included, and emits signalMoved only if the
    // value differs; otherwise only this point gets the line's value.
    if (takeCoordinate)
        SetCoordinate(*PointValue(point));
    else
        GivePoint(point, m_coordinate);
    AttachPoint(point);
    return Follow(point);
}

int CBOPointAggregator::FindInsertIndex(double key) const
{
    const bool descending = IsDescending();
    for (int i = 0; i < m_points.size(); ++i)
    {
        const double v = SortKey(m_points[i])->GetValue();
        // Ascending keys 0, 10, 20 with key 10 give index 1, so a point goes before those with an
        // equal key; descending keys 20, 10, 0 with key 10 also give index 1.
        if (descending ? !(v > key) : !(v < key))
            return i;
    }
    return int(m_points.size());
}
