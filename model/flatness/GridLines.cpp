#include "GridLines.h"

#include "CBOPointAggregator.h"
#include "NoValue.h"

#include <utility>

GridLines::~GridLines()
{
    DeleteAll(0);
    DeleteAll(1);
}

CBOPointAggregator* GridLines::Line(int kind, qsizetype index) const
{
    return m_lines[kind].value(index, nullptr);
}

CBOPoint* GridLines::Point(int kind, qsizetype index, qsizetype entry) const
{
    const CBOPointAggregator* line = Line(kind, index);
    return line ? line->GetPoints().value(entry, nullptr) : nullptr;
}

const CBValue& GridLines::Coordinate(int kind, qsizetype index) const
{
    const CBOPointAggregator* line = Line(kind, index);
    return line ? line->GetCoordinate() : NoValue();
}

double GridLines::Display(int kind, qsizetype index) const
{
    return m_lines[kind][index]->GetCoordinate().GetDisplayValue();
}

void GridLines::DeleteAll(int kind)
{
    qDeleteAll(std::exchange(m_lines[kind], {}));
}

int GridLines::Find(int kind, double value) const
{
    const QList<CBOPointAggregator*>& list = m_lines[kind];
    if (list.isEmpty())
        return -1;
    for (int i = 0; i < list.size(); ++i)
    {
        if (!m_before(kind, list[i]->GetCoordinate().GetValue(), value))
            return i;
    }
    return int(list.size());
}

int GridLines::SetCoordinate(int kind, int index, const CBValue& value)
{
    CBOPointAggregator* line = Line(kind, index);
    if (!line)
        return -1;
    line->SetCoordinate(value);
    return int(m_lines[kind].indexOf(line));
}

bool GridLines::Resort(int kind, CBOPointAggregator* line, int& from, int& to)
{
    QList<CBOPointAggregator*>& list = m_lines[kind];
    from = int(list.indexOf(line));
    to = from;
    if (from < 0)
        return false;
    const double v = line->GetCoordinate().GetValue();
    while (to > 0 && m_before(kind, v, list[to - 1]->GetCoordinate().GetValue()))
        --to;
    if (to == from)
    {
        while (to + 1 < list.size() && m_before(kind, list[to + 1]->GetCoordinate().GetValue(), v))
            ++to;
    }
    if (to != from)
    {
        list.move(from, to);
        for (CBOPointAggregator* cross : std::as_const(m_lines[Crossing(kind)]))
            cross->MovePoint(unsigned(from), unsigned(to));
    }
    return true;
}

void GridLines::Name(int kind, qint64 from, qint64 to, const std::function<QString(qint64)>& name)
{
    for (qint64 i = from; i <= to && i < m_lines[kind].size(); ++i)
        m_lines[kind][i]->SetName(name(i));
}
