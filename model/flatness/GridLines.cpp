/*
 * Keeps two crossing lists of lines, kind 0 and kind 1. Each point sits on one line of each kind,
 * and its entry in a line of one kind matches the index of its line of the other kind. Add inserts
 * a line and either extends the existing crossing lines or, for the first line, creates them.
 * Resort and Remove keep the lists ordered by m_before and the entries aligned. Lines are owned
 * and deleted here, while points go to caller callbacks for adoption and deletion.
 */
#include "GridLines.h"

#include "CBOPoint.h"
#include "CBOPointAggregator.h"
#include "CBValue.h"
#include "NoValue.h"

#include <QDebug>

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
    // Unlike Line and Coordinate, this indexes without a check, so index must be valid.
    return m_lines[kind][index]->GetCoordinate().GetDisplayValue();
}

void GridLines::DeleteAll(int kind)
{
    qDeleteAll(std::exchange(m_lines[kind], {}));
}

bool GridLines::NewLineSize(int kind, unsigned int count, unsigned int& n) const
{
    // Example: with 3 crossing lines, count 0 or 3 gives n = 3 and true, while count 5 gives n = 3
    // and false; with none, count 0 gives n = 1.
    const qsizetype crossing = m_lines[Crossing(kind)].size();
    if (crossing == 0)
    {
        n = count == 0 ? 1 : count;
        return true;
    }
    n = unsigned(crossing);
    return count == 0 || count == n;
}

bool GridLines::Add(int kind, QList<CBOPoint*>& points, bool defaultSpacing,
                    const SLineMaker& maker, EEqual equal)
{
    if (points.isEmpty() || !std::all_of(points.cbegin(), points.cend(), maker.accepts))
        return false;
    const int crossing = Crossing(kind);
    const bool firstLine = m_lines[crossing].isEmpty();
    if (!firstLine && points.size() != m_lines[crossing].size())
        return false;
    CBOPointAggregator* line = maker.newLine(kind);
    const CBValue& coordinate = *maker.coordinateOf(kind, points[0]);
    // Placed by the coordinate it will hold: a ray brings its angle into
    // a turn first.
    const double held = line->HeldValue(coordinate);
    int index = 0;
    if (!m_lines[kind].isEmpty())
        index = equal == EEqual::Before ? Find(kind, held) : FindAfterEqual(kind, held);
    line->SetPoints(points);
    m_lines[kind].insert(index, line);
    m_lastAdded = index;
    for (CBOPoint* point : std::as_const(points))
        maker.adopt(point);
    // Only the kind named by maker.announced may signal while its coordinate is set; a new line of
    // the other kind stays silent until the crossing lines are filled.
    const bool was = line->blockSignals(kind != maker.announced);
    line->SetCoordinate(coordinate);
    for (qsizetype k = 0; k < points.size(); ++k)
    {
        if (!firstLine)
        {
            // Each existing crossing line gains the new point at the same index the new line took,
            // which keeps entries aligned with line indices.
            m_lines[crossing][k]->InsertPoint(points[k], index, false);
            continue;
        }
        CBOPointAggregator* cross = maker.newLine(crossing);
        if (defaultSpacing)
        {
            CBValue spaced;
            maker.spaced(crossing, k, points.size(), spaced);
            cross->SetCoordinate(spaced);
        }
        cross->AddPoint(points[k], !defaultSpacing);
        m_lines[crossing].append(cross);
    }
    line->blockSignals(was);
    return true;
}

// Example, if m_before means less-than: coordinates 1, 3, 3, 5 and value 3 give 1 here and 3 in
// FindAfterEqual.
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

int GridLines::FindAfterEqual(int kind, double value) const
{
    const QList<CBOPointAggregator*>& list = m_lines[kind];
    for (int i = 0; i < list.size(); ++i)
    {
        if (m_before(kind, value, list[i]->GetCoordinate().GetValue()))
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
    // The index is looked up after setting rather than reusing index, so it stays right if the
    // list was reordered meanwhile.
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
    // Moves toward the front first; only when that finds nothing does it look toward the back, and
    // equal neighbours are not passed. Example with less-than ordering: in 1, 4, 6, 8, changing
    // the second to 7 gives from 1 and to 2.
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
        // Every crossing line moves its entry the same way, so entries keep matching line indices.
        for (CBOPointAggregator* cross : std::as_const(m_lines[Crossing(kind)]))
            cross->MovePoint(unsigned(from), unsigned(to));
    }
    return true;
}

void GridLines::Name(int kind, qint64 from, qint64 to, const std::function<QString(qint64)>& name)
{
    // The range is inclusive and clipped to the end of the list.
    for (qint64 i = from; i <= to && i < m_lines[kind].size(); ++i)
        m_lines[kind][i]->SetName(name(i));
}

bool GridLines::Remove(int kind, qsizetype index, const std::function<void(CBOPoint*)>& deletePoint)
{
    QList<CBOPointAggregator*>& list = m_lines[kind];
    // Whether the line was first or last is decided before removal, while the size still counts
    // it.
    const bool edge = index == 0 || index == list.size() - 1;
    CBOPointAggregator* line = list.takeAt(index);
    const QList<CBOPoint*> points = line->GetPoints();
    for (CBOPoint* point : points)
        deletePoint(point);
    delete line;
    // With the last line gone the crossing lines go too, so the next Add starts afresh and creates
    // them.
    if (list.isEmpty())
        DeleteAll(Crossing(kind));
    return edge;
}

void GridLines::Dump(const SDumpTexts& texts, const std::function<double(CBOPoint*)>& value1,
                     const std::function<double(CBOPoint*)>& value2) const
{
    QString head = QStringLiteral("\t");
    QString names = QStringLiteral("\t");
    for (const CBOPointAggregator* line : m_lines[1])
    {
        head += QLatin1Char('\t') + line->GetCoordinate().Format(true);
        names += QLatin1Char('\t') + line->GetName();
    }
    qDebug().noquote() << head;
    qDebug().noquote() << names;
    for (const CBOPointAggregator* line : m_lines[0])
        qDebug().noquote() << line->GetName() + QLatin1Char(' ') +
                                  line->GetCoordinate().Format(true);
    // One text per line of kind 0: the points taken through that line, or
    // through the lines of kind 1.
    const auto rows = [&](const std::function<QString(CBOPoint*)>& field, bool byLine0)
    {
        for (qsizetype r = 0; r < m_lines[0].size(); ++r)
        {
            QString text;
            for (qsizetype c = 0; c < m_lines[1].size(); ++c)
            {
                // Reading the same table through lines of kind 0 and through lines of kind 1 shows
                // whether both agree on each point; missing points are skipped.
                if (CBOPoint* point = byLine0 ? Point(0, r, c) : Point(1, c, r))
                    text += QLatin1Char('\t') + field(point);
            }
            qDebug().noquote() << text;
        }
    };
    const std::pair<const char*, const std::function<double(CBOPoint*)>*> values[] = {
        {texts.value1, &value1}, {texts.value2, &value2}};
    for (const auto& listed : values)
    {
        const std::function<double(CBOPoint*)>& value = *listed.second;
        const auto number = [&value](CBOPoint* p) { return QString::number(value(p), 'g', 6); };
        qDebug().noquote() << listed.first;
        qDebug().noquote() << texts.byLine0;
        rows(number, true);
        qDebug().noquote() << texts.byLine1;
        rows(number, false);
    }
    qDebug().noquote() << texts.names;
    rows([](CBOPoint* p) { return p->GetName(); }, false);
}
