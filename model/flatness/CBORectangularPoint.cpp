/*
 * Implements a rectangular point that knows its column and row aggregators. Setting X or Y hands
 * the new value to that line through SetCoordinate, the destructor removes the point from both
 * lines, and the name follows the lines as "column:row". The grid links the lines with SetColumn
 * and SetRow, and a line that goes away clears itself through DetachAggregator. Copies, by
 * constructor or assignment, take the coordinates and cached line names but never the line links.
 * Serialization handles the base point's frame, then Y, then X, in the same order for reading and
 * writing.
 */
#include "CBORectangularPoint.h"

#include "CBArchive.h"
#include "CBOPointAggregator.h"
#include "ClassIds.h"
#include "NoValue.h"

CBORectangularPoint::CBORectangularPoint(CBOGrid* grid, QObject* parent, const char* name)
    : CBOPoint(grid, parent, name)
{
    // Both coordinates start at 0, so a new point sits at the origin until its lines place it.
    m_x.SetValue(0);
    m_y.SetValue(0);
}

CBORectangularPoint::CBORectangularPoint(const CBORectangularPoint* other, CBOGrid* grid,
                                         QObject* parent, const char* name)
    : CBOPoint(other, grid, parent, name)
{
    m_x.SetValue(0);
    m_y.SetValue(0);
    // other may be null: the point then stays at 0, 0 with empty cached line names.
    if (other)
        CopyPlace(*other);
}

CBORectangularPoint::~CBORectangularPoint()
{
    // Each line keeps this point in its list; leaving both here means neither is left pointing at
    // a destroyed point.
    if (m_column)
        m_column->RemovePoint(this);
    if (m_row)
        m_row->RemovePoint(this);
}

void CBORectangularPoint::CopyPlace(const CBORectangularPoint& other)
{
    m_y = other.m_y;
    m_x = other.m_x;
    m_columnName = other.m_columnName;
    m_rowName = other.m_rowName;
}

CBORectangularPoint& CBORectangularPoint::operator=(const CBORectangularPoint& other)
{
    if (&other == this)
        return *this;
    // The base state comes first, then the place; the line links are cleared rather than copied,
    // and the grid links lines again with SetColumn and SetRow.
    CBOPoint::operator=(other);
    CopyPlace(other);
    m_column = nullptr;
    m_row = nullptr;
    emit signalModified();
    return *this;
}

int CBORectangularPoint::GetClassId()
{
    return ClassId::CBORectangularPoint;
}

bool CBORectangularPoint::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, ClassId::CBORectangularPoint))
        return false;
    // The base result is held until the end, so EndObject still closes this frame when the base
    // part fails.
    const bool point = CBOPoint::Serialize(ar);
    // Y before X in both directions, matching the stored layout.
    if (ar.IsReading())
        ar >> m_y >> m_x;
    else
        ar << m_y << m_x;
    EndObject(ar, ClassId::CBORectangularPoint);
    return point && ar.IsOk();
}

CBValue* CBORectangularPoint::GetAngle()
{
    return &NoValue();
}

CBValue* CBORectangularPoint::GetDiameter()
{
    return &NoValue();
}

void CBORectangularPoint::SetX(const CBValue& x)
{
    // An equal value returns early: no signal is sent and the column is not asked to move.
    if (m_x == x)
        return;
    m_x = x;
    emit signalModified();
    if (m_column)
        m_column->SetCoordinate(m_x);
}

void CBORectangularPoint::SetY(const CBValue& y)
{
    if (m_y == y)
        return;
    m_y = y;
    emit signalModified();
    if (m_row)
        m_row->SetCoordinate(m_y);
}

void CBORectangularPoint::SetColumn(CBOPointAggregator* column)
{
    m_column = column;
}

void CBORectangularPoint::SetRow(CBOPointAggregator* row)
{
    m_row = row;
}

// Called with the line that is going; only a matching link is cleared, and an aggregator that is
// both column and row clears both.
void CBORectangularPoint::DetachAggregator(CBOPointAggregator* aggregator)
{
    if (m_column == aggregator)
        m_column = nullptr;
    if (m_row == aggregator)
        m_row = nullptr;
}

// With column B and row 3 the name is "B:3"; with only a column it is the column's name, with only
// a row the row's name, and with neither line the current name stays and nothing is set.
void CBORectangularPoint::UpdateName()
{
    QString name = GetName();
    if (m_column)
        name = m_column->GetName();
    if (m_row)
    {
        if (m_column)
            name += QLatin1Char(':');
        name += m_row->GetName();
    }
    if (m_column || m_row)
        SetAutomaticName(name);
}

void CBORectangularPoint::OnAggregatorNameChanged(const QString& name, CBOPointAggregator* sender)
{
    // Nothing changes when FollowLineName answers false; it is handed both lines and both cached
    // names to update from name and sender.
    if (!FollowLineName(name, sender, m_column, m_columnName, m_row, m_rowName))
        return;
    // A name set by hand is kept. Otherwise the cached names form "column:row", or the column name
    // alone while no row name is cached; the signal goes out either way.
    if (!IsNameSetByHand())
        SetAutomaticName(m_rowName.isEmpty() ? m_columnName
                                             : m_columnName + QLatin1Char(':') + m_rowName);
    emit signalModified();
}
