#include "CBOCircularGrid.h"

#include "CBArchive.h"
#include "CBOCircularPoint.h"
#include "CBORay.h"
#include "CBORectangularGrid.h"
#include "CBORing.h"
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
constexpr char insertRingWhere[] = "CBOCircularGrid::InsertNewRing( unsigned int a_iIndex )";
constexpr char insertRayWhere[] = "CBOCircularGrid::InsertNewRay( unsigned int a_iIndex )";
constexpr char serializeWhere[] = "CBOCircularGrid::Serialize";
constexpr double fullTurn = 360.0;

// Per kind of line (rays, rings): the refusal of its removal.
struct SRemoval
{
    const char* where;
    int missing;
};
constexpr SRemoval removals[2] = {
    {"CBOCircularGrid::RemoveRay", FlatnessTextId::RayMissing},
    {"CBOCircularGrid::RemoveRing", FlatnessTextId::RingMissing},
};

void SetDisplayAngle(CBValue& value, double display)
{
    value.SetValueType(CBBaseValue::TypeAngle);
    value.SetDisplayValue(display, QLatin1String(""));
}
} // namespace

CBOCircularGrid::CBOCircularGrid(QObject* parent, const char* name) : CBOGrid(parent, name)
{
}

CBOCircularGrid::CBOCircularGrid(const CBOCircularGrid& source, QObject* parent,
                                 const char* name)
    : CBOGrid(&source, parent, name)
{
    m_outer = source.m_outer;
    m_inner = source.m_inner;
    SetAutoNaming(false);
    CopyRays(source);
    SetAutoNaming(source.IsAutoNaming());
    RecountFixedPoints();
}

CBOCircularGrid::~CBOCircularGrid()
{
    DeleteLines(Rays);
    DeleteLines(Rings);
}

CBOCircularGrid& CBOCircularGrid::operator=(const CBOCircularGrid& source)
{
    if (&source == this)
        return *this;
    DeleteAllPoints();
    DeleteLines(Rays);
    DeleteLines(Rings);
    CBOGrid::operator=(source);
    m_inner = source.m_inner;
    m_outer = source.m_outer;
    const bool naming = IsAutoNaming();
    SetAutoNaming(false);
    CopyRays(source);
    // The new lines are named as a copy's are.
    SetAutoNaming(naming);
    // The copied points bring their fixed flags, not the source's count.
    RecountFixedPoints();
    emit signalModified();
    return *this;
}

void CBOCircularGrid::CopyRays(const CBOCircularGrid& source)
{
    for (const CBOPointAggregator* ray : source.m_lines[Rays])
    {
        QList<CBOPoint*> copies;
        for (CBOPoint* point : ray->GetPoints())
        {
            auto* copy = new CBOCircularPoint(static_cast<CBOCircularPoint*>(point), this);
            FollowPoint(copy);
            copies.append(copy);
        }
        AddLine(Rays, copies, false);
    }
    m_nameOffset[Rings] = source.m_nameOffset[Rings];
    m_nameOffset[Rays] = source.m_nameOffset[Rays];
}

void CBOCircularGrid::DeleteLines(int lines)
{
    qDeleteAll(std::exchange(m_lines[lines], {}));
}

int CBOCircularGrid::GetClassId()
{
    return ClassId::CBOCircularGrid;
}

int CBOCircularGrid::GetGridType()
{
    return GridType::Circular;
}

CBOPointAggregator* CBOCircularGrid::Line(int lines, qsizetype index) const
{
    return m_lines[lines].value(index, nullptr);
}

double CBOCircularGrid::DisplayOf(int lines, qsizetype index) const
{
    return m_lines[lines][index]->GetCoordinate().GetDisplayValue();
}

CBOPoint* CBOCircularGrid::GetPoint(int column, int row)
{
    const CBOPointAggregator* ring = Line(Rings, column);
    return ring ? ring->GetPoints().value(row, nullptr) : nullptr;
}

CBOPointAggregator* CBOCircularGrid::GetColumn(int index)
{
    return Line(Rings, index);
}

CBOPointAggregator* CBOCircularGrid::GetRow(int index)
{
    return Line(Rays, index);
}

unsigned int CBOCircularGrid::GetColumnCount()
{
    return unsigned(m_lines[Rings].size());
}

unsigned int CBOCircularGrid::GetRowCount()
{
    return unsigned(m_lines[Rays].size());
}

void CBOCircularGrid::RenameAll()
{
    UpdateExtents();
    NameLines(Rings, 0, m_lines[Rings].size() - 1);
    NameLines(Rays, 0, m_lines[Rays].size() - 1);
}

CBOPointAggregator* CBOCircularGrid::NewLine(int lines)
{
    if (lines == Rays)
    {
        auto* ray = new CBORay(this, "CBORay");
        connect(ray, &CBOPointAggregator::signalMoved, this, &CBOCircularGrid::slotRayMoved);
        return ray;
    }
    auto* ring = new CBORing(this, "CBORing");
    connect(ring, &CBOPointAggregator::signalMoved, this, &CBOCircularGrid::slotRingMoved);
    return ring;
}

const CBValue* CBOCircularGrid::CoordinateOf(int lines, CBOPoint* point)
{
    return lines == Rays ? point->GetAngle() : point->GetDiameter();
}

void CBOCircularGrid::GiveCoordinate(int lines, CBOPoint* point, const CBValue& value)
{
    auto* circular = qobject_cast<CBOCircularPoint*>(point);
    if (!circular)
        return;
    if (lines == Rays)
        circular->SetAngle(value);
    else
        circular->SetDiameter(value);
}

bool CBOCircularGrid::AddRay(QList<CBOPoint*>& points, bool defaultSpacing)
{
    return AddLine(Rays, points, defaultSpacing);
}

bool CBOCircularGrid::AddRing(QList<CBOPoint*>& points, bool defaultSpacing)
{
    return AddLine(Rings, points, defaultSpacing);
}

bool CBOCircularGrid::AddLine(int lines, QList<CBOPoint*>& points, bool defaultSpacing)
{
    if (points.isEmpty())
        return false;
    const int crossing = Crossing(lines);
    const int index = m_lines[lines].isEmpty()
                          ? 0
                          : FindLineIndex(lines, CoordinateOf(lines, points[0])->GetValue());
    const bool firstLine = m_lines[crossing].isEmpty();
    if (!firstLine && points.size() != m_lines[crossing].size())
        return false;
    CBOPointAggregator* line = NewLine(lines);
    line->SetPoints(points);
    m_lines[lines].insert(index, line);
    for (CBOPoint* point : std::as_const(points))
        AppendPoint(point);
    // A new ring announces its place, which arranges the rings; a new ray
    // does not.
    const bool was = line->blockSignals(lines == Rays);
    line->SetCoordinate(*CoordinateOf(lines, points[0]));
    if (firstLine)
    {
        AddFirstCrossing(lines, points, defaultSpacing);
    }
    else
    {
        for (int k = 0; k < points.size(); ++k)
            m_lines[crossing][k]->AddPoint(points[k], false);
    }
    line->blockSignals(was);
    return true;
}

void CBOCircularGrid::AddFirstCrossing(int lines, QList<CBOPoint*>& points, bool defaultSpacing)
{
    const int crossing = Crossing(lines);
    const qsizetype n = points.size();
    const double ringStep =
        m_ringStep.IsDefined() ? m_ringStep.GetDisplayValue() : DefaultRingSpacing();
    for (qsizetype k = 0; k < n; ++k)
    {
        CBOPointAggregator* cross = NewLine(crossing);
        if (defaultSpacing)
        {
            CBValue coordinate;
            // Rings are kept largest first, so the first point's ring is
            // the outermost.
            if (crossing == Rings)
                SetDisplayLength(coordinate, double(n - k) * ringStep);
            else
                SetDisplayAngle(coordinate, double(k) * fullTurn / double(n));
            cross->SetCoordinate(coordinate);
        }
        cross->AddPoint(points[k], !defaultSpacing);
        m_lines[crossing].append(cross);
    }
}

bool CBOCircularGrid::AddNewRay(const CBValue& angle, unsigned int count)
{
    return AddNewLine(Rays, angle, count);
}

bool CBOCircularGrid::AddNewRing(const CBValue& diameter, unsigned int count)
{
    return AddNewLine(Rings, diameter, count);
}

bool CBOCircularGrid::AddNewLine(int lines, const CBValue& value, unsigned int count)
{
    if (!value.IsDefined())
        return false;
    CBValue coordinate;
    coordinate = value;
    if (lines == Rays)
    {
        if (coordinate.GetValue() > fullTurn)
            coordinate.SubtractDisplayValue(fullTurn);
        else if (coordinate.GetValue() < 0)
            coordinate.AddDisplayValue(fullTurn);
    }
    const int crossing = Crossing(lines);
    const bool firstLine = m_lines[crossing].isEmpty();
    unsigned int n = unsigned(m_lines[crossing].size());
    if (firstLine)
        n = count == 0 ? 1 : count;
    else if (count != 0 && count != n)
        return false;
    const bool wasBlocked = signalsBlocked();
    bool added = false;
    {
        const QSignalBlocker block(this);
        QList<CBOPoint*> points;
        for (unsigned int k = 0; k < n; ++k)
        {
            auto* point = new CBOCircularPoint(this);
            GiveCoordinate(lines, point, coordinate);
            FollowPoint(point);
            points.append(point);
        }
        added = AddLine(lines, points, firstLine);
        if (!added)
            qDeleteAll(points);
    }
    if (added && !wasBlocked)
        emit signalModified();
    return added;
}

bool CBOCircularGrid::InsertNewRing(unsigned int a_iIndex)
{
    const qint64 rings = m_lines[Rings].size();
    const qint64 rays = m_lines[Rays].size();
    QString message;
    const bool fits =
        CheckPointCount((rings + 1) * rays, MAX_POINTS, message) &&
        CheckLineCount(rings + 1, MAX_RINGS, message, FlatnessTextId::NoRing,
                       FlatnessTextId::RingLimit);
    if (!fits)
    {
        RaiseRefusal(*this, insertRingWhere, message);
        return false;
    }
    if (a_iIndex > rings && rings > 0)
        return false;
    bool added = false;
    {
        const QSignalBlocker block(this);
        if (rings == 0)
            a_iIndex = 0;
        double d = 0;
        if (rings == 0)
        {
            d = m_ringStep.IsDefined() ? m_ringStep.GetDisplayValue() : DefaultRingSpacing();
        }
        else if (a_iIndex == 0)
        {
            const double outer = DisplayOf(Rings, 0);
            d = rings > 1 ? outer + (outer - DisplayOf(Rings, 1)) : 2 * outer;
        }
        else if (a_iIndex == rings)
        {
            const double outer = DisplayOf(Rings, 0);
            const double inner = DisplayOf(Rings, rings - 1);
            double t = rings >= 2 ? inner - DisplayOf(Rings, rings - 2) : inner;
            t -= outer;
            d = t > 0 ? t : inner * 0.5;
        }
        else
        {
            d = (DisplayOf(Rings, a_iIndex) + DisplayOf(Rings, a_iIndex - 1)) * 0.5;
        }
        CBValue diameter;
        SetDisplayLength(diameter, d);
        added = AddNewRing(diameter, 0);
        if (added)
        {
            NameLines(Rings, a_iIndex, m_lines[Rings].size() - 1);
            if (rays == 0)
            {
                NameLines(Rays, a_iIndex, m_lines[Rays].size() - 1);
                UpdateExtents();
            }
        }
    }
    if (added)
        emit signalModified();
    return added;
}

bool CBOCircularGrid::InsertNewRay(unsigned int a_iIndex)
{
    const qint64 rays = m_lines[Rays].size();
    const qint64 rings = m_lines[Rings].size();
    QString message;
    if (!CheckPointCount((rays + 1) * rings, MAX_POINTS, message))
    {
        RaiseRefusal(*this, insertRayWhere, message);
        return false;
    }
    if (a_iIndex > rays && rays > 0)
        return false;
    bool added = false;
    {
        const QSignalBlocker block(this);
        CBValue angle;
        if (rays == 0)
        {
            a_iIndex = 0;
            SetDisplayAngle(angle, 0);
            added = AddNewRay(angle, 1);
        }
        else
        {
            // Round the turn at either end: between the last ray and the first.
            const bool round = a_iIndex == 0 || a_iIndex == rays;
            const double previous = DisplayOf(Rays, a_iIndex == 0 ? rays - 1 : a_iIndex - 1);
            const double next = DisplayOf(Rays, a_iIndex == rays ? 0 : a_iIndex);
            SetDisplayAngle(angle, (previous + (round ? fullTurn : 0.0) + next) * 0.5);
            added = AddNewRay(angle, 0);
            UpdateExtents();
        }
        if (added)
        {
            NameLines(Rays, a_iIndex, m_lines[Rays].size() - 1);
            if (rings == 0)
            {
                NameLines(Rings, a_iIndex, m_lines[Rings].size() - 1);
                UpdateExtents();
            }
        }
    }
    if (added)
        emit signalModified();
    return added;
}

bool CBOCircularGrid::RemoveRing(int index)
{
    return RemoveLine(Rings, index);
}

bool CBOCircularGrid::RemoveRay(int index)
{
    return RemoveLine(Rays, index);
}

bool CBOCircularGrid::RemoveLine(int lines, int index)
{
    CBOPointAggregator* line = Line(lines, index);
    if (!line)
    {
        RaiseRefusal(*this, removals[lines].where, RefusalText(removals[lines].missing));
        return false;
    }
    const bool edge = index == 0 || index == m_lines[lines].size() - 1;
    const QList<CBOPoint*> points = line->GetPoints();
    for (CBOPoint* point : points)
        DeletePoint(point);
    m_lines[lines].removeAt(index);
    delete line;
    if (m_lines[lines].isEmpty())
        DeleteLines(Crossing(lines));
    if (edge)
        UpdateExtents();
    {
        const QSignalBlocker block(this);
        NameLines(lines, index, m_lines[lines].size() - 1);
    }
    emit signalModified();
    return true;
}

const CBValue& CBOCircularGrid::GetRingCoordinate(unsigned int index) const
{
    const CBOPointAggregator* ring = Line(Rings, index);
    return ring ? ring->GetCoordinate() : NoValue();
}

const CBValue& CBOCircularGrid::GetRayCoordinate(unsigned int index) const
{
    const CBOPointAggregator* ray = Line(Rays, index);
    return ray ? ray->GetCoordinate() : NoValue();
}

int CBOCircularGrid::SetRingCoordinate(int index, const CBValue& diameter)
{
    return SetLineCoordinate(Rings, index, diameter);
}

int CBOCircularGrid::SetRayCoordinate(int index, const CBValue& angle)
{
    return SetLineCoordinate(Rays, index, angle);
}

int CBOCircularGrid::SetLineCoordinate(int lines, int index, const CBValue& value)
{
    CBOPointAggregator* line = Line(lines, index);
    if (!line)
        return -1;
    line->SetCoordinate(value);
    return int(m_lines[lines].indexOf(line));
}

int CBOCircularGrid::FindRingIndex(double diameter) const
{
    return FindLineIndex(Rings, diameter);
}

int CBOCircularGrid::FindRayIndex(double angle) const
{
    return FindLineIndex(Rays, angle);
}

int CBOCircularGrid::FindLineIndex(int lines, double value) const
{
    const QList<CBOPointAggregator*>& list = m_lines[lines];
    if (list.isEmpty())
        return -1;
    for (int i = 0; i < list.size(); ++i)
    {
        if (!Before(lines, list[i]->GetCoordinate().GetValue(), value))
            return i;
    }
    return int(list.size());
}

void CBOCircularGrid::ShiftRingsToZero()
{
    if (!IsAutoNaming() || m_lines[Rings].isEmpty())
        return;
    const QSignalBlocker block(this);
    const CBValue& smallest = m_lines[Rings].last()->GetCoordinate();
    if (!smallest.IsDefined())
        return;
    const double a = smallest.GetDisplayValue();
    if (!(a < 0))
        return;
    for (CBOPointAggregator* ring : std::as_const(m_lines[Rings]))
    {
        CBValue diameter;
        SetDisplayLength(diameter, ring->GetCoordinate().GetDisplayValue() - a);
        const QSignalBlocker quiet(ring);
        ring->SetCoordinate(diameter);
    }
}

void CBOCircularGrid::UpdateExtents()
{
    if (!IsAutoNaming())
        return;
    if (m_lines[Rings].isEmpty())
    {
        m_outer.SetUndefined();
        m_inner.SetUndefined();
        return;
    }
    m_inner = m_lines[Rings].last()->GetCoordinate();
    m_outer = m_lines[Rings].first()->GetCoordinate();
    if (m_inner.IsDefined() && m_inner.GetValue() != 0)
        m_ringStep = m_inner;
}

void CBOCircularGrid::NameRings(unsigned int from, unsigned int to)
{
    NameLines(Rings, from, to);
}

void CBOCircularGrid::NameRays(unsigned int from, unsigned int to)
{
    NameLines(Rays, from, to);
}

void CBOCircularGrid::NameLines(int lines, qint64 from, qint64 to)
{
    if (!IsAutoNaming())
        return;
    for (qint64 i = from; i <= to && i < m_lines[lines].size(); ++i)
    {
        const qint64 number = qint64(m_nameOffset[lines]) + i + 1;
        m_lines[lines][i]->SetName(lines == Rays ? QString::number(number)
                                                 : CBORectangularGrid::ColumnName(number));
    }
}

void CBOCircularGrid::slotRayMoved(CBOPointAggregator* ray)
{
    LineMoved(Rays, ray);
}

void CBOCircularGrid::slotRingMoved(CBOPointAggregator* ring)
{
    LineMoved(Rings, ring);
}

void CBOCircularGrid::LineMoved(int lines, CBOPointAggregator* line)
{
    if (!IsAutoNaming() || !line)
        return;
    QList<CBOPointAggregator*>& list = m_lines[lines];
    const int from = int(list.indexOf(line));
    if (from < 0)
        return;
    const double v = line->GetCoordinate().GetValue();
    int to = from;
    while (to > 0 && Before(lines, v, list[to - 1]->GetCoordinate().GetValue()))
        --to;
    if (to == from)
    {
        while (to + 1 < list.size() && Before(lines, list[to + 1]->GetCoordinate().GetValue(), v))
            ++to;
    }
    if (to != from)
    {
        list.move(from, to);
        for (CBOPointAggregator* cross : std::as_const(m_lines[Crossing(lines)]))
            cross->MovePoint(unsigned(from), unsigned(to));
        NameLines(lines, std::min(from, to), std::max(from, to));
    }
    const int last = int(list.size()) - 1;
    const bool atFront = from == 0 || to == 0;
    const bool atEnd = from == last || to == last;
    if (lines == Rays)
    {
        if (atFront || atEnd)
            UpdateExtents();
    }
    else if (atFront)
    {
        UpdateExtents();
    }
    else if (atEnd)
    {
        ShiftRingsToZero();
        UpdateExtents();
    }
}

bool CBOCircularGrid::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, ClassId::CBOCircularGrid))
        return ar.IsOk();
    bool whole = CBOGrid::Serialize(ar);
    if (ar.IsReading())
    {
        whole = ReadPoints(ar) && whole;
    }
    else
    {
        ar << m_outer << m_inner << quint32(m_lines[Rays].size())
           << quint32(m_lines[Rings].size());
        for (const CBOPointAggregator* ray : std::as_const(m_lines[Rays]))
        {
            for (CBOPoint* point : ray->GetPoints())
                whole = point->Serialize(ar) && whole;
        }
        ar << qint32(m_nameOffset[Rings]) << qint32(m_nameOffset[Rays]);
    }
    EndObject(ar, ClassId::CBOCircularGrid);
    return whole && ar.IsOk();
}

bool CBOCircularGrid::ReadPoints(CBArchive& ar)
{
    DeleteAllPoints();
    DeleteLines(Rays);
    DeleteLines(Rings);
    quint32 rays = 0;
    quint32 rings = 0;
    ar >> m_outer >> m_inner >> rays >> rings;
    // Rays without rings, or rings without rays, hold no points: no grid.
    if ((rays == 0) != (rings == 0))
    {
        ar.RaiseReadError(serializeWhere);
        return false;
    }
    if (!ar.CheckCount(qint64(rays) * rings, CBArchive::FRAME_HEAD_BYTES, serializeWhere))
        return false;
    SetAutoNaming(false);
    bool whole = true;
    for (quint32 y = 0; whole && y < rays; ++y)
    {
        QList<CBOPoint*> points;
        for (quint32 r = 0; whole && r < rings; ++r)
        {
            auto* point = new CBOCircularPoint(this);
            FollowPoint(point);
            points.append(point);
            whole = point->Serialize(ar);
        }
        if (!whole || !AddLine(Rays, points, false))
        {
            qDeleteAll(points);
            whole = false;
        }
    }
    ar >> m_nameOffset[Rings] >> m_nameOffset[Rays];
    SetAutoNaming(true);
    RecountFixedPoints();
    return whole;
}

void CBOCircularGrid::Dump()
{
    const auto number = [](double v) { return QString::number(v, 'g', 6); };
    QString line = QStringLiteral("\t");
    for (const CBOPointAggregator* ring : std::as_const(m_lines[Rings]))
        line += QLatin1Char('\t') + ring->GetCoordinate().Format(true);
    qDebug().noquote() << line;
    line = QStringLiteral("\t");
    for (const CBOPointAggregator* ring : std::as_const(m_lines[Rings]))
        line += QLatin1Char('\t') + ring->GetName();
    qDebug().noquote() << line;
    for (const CBOPointAggregator* ray : std::as_const(m_lines[Rays]))
        qDebug().noquote() << ray->GetName() + QLatin1Char(' ') + ray->GetCoordinate().Format(true);
    // One line per ray: the points taken through the ray, or through the
    // rings, or the names.
    const auto rows = [&](auto field, bool byRay)
    {
        for (int r = 0; r < m_lines[Rays].size(); ++r)
        {
            QString text;
            for (int c = 0; c < m_lines[Rings].size(); ++c)
            {
                CBOPoint* point = byRay ? m_lines[Rays][r]->GetPoints().value(c) : GetPoint(c, r);
                if (point)
                    text += QLatin1Char('\t') + field(point);
            }
            qDebug().noquote() << text;
        }
    };
    const auto listing = [&](const char* heading, auto field)
    {
        qDebug().noquote() << heading;
        qDebug().noquote() << "By Ray";
        rows(field, true);
        qDebug().noquote() << "By Ring";
        rows(field, false);
    };
    listing("Angles", [&](CBOPoint* p) { return number(p->GetAngle()->GetValue()); });
    listing("Diameters", [&](CBOPoint* p) { return number(p->GetDiameter()->GetValue()); });
    qDebug().noquote() << "Names By Ring";
    rows([](CBOPoint* p) { return p->GetName(); }, false);
}
