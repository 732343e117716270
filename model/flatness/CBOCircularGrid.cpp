/*
 * Keeps a circular measuring grid as two crossing families of lines in m_lines: rays, set by
 * angle, and rings, set by diameter, with rings kept largest first. Rays serve as rows and rings
 * as columns, and each point is a CBOCircularPoint. Adding, inserting and removing lines go
 * through AddLine, AddNewLine and RemoveLine, which keep the auto names (an offset plus the
 * position) and the extents m_outer, m_inner and m_ringStep in step. A line whose coordinate
 * changes reports through slotRayMoved or slotRingMoved, which resort its family and rename the
 * places that changed. Serialize writes the extents, both counts, each ray's points and the name
 * offsets, and ReadPoints rebuilds the grid ray by ray from that stream.
 */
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
#include "Refusal.h"

#include <QDebug>
#include <QSignalBlocker>

#include <algorithm>
#include <utility>

namespace
{
// Places named in the refusals and read errors raised below.
constexpr char insertRingWhere[] = "CBOCircularGrid::InsertNewRing( unsigned int a_iIndex )";
constexpr char insertRayWhere[] = "CBOCircularGrid::InsertNewRay( unsigned int a_iIndex )";
constexpr char serializeWhere[] = "CBOCircularGrid::Serialize";
// Degrees in a full turn; ray angles are wrapped and averaged with it.
constexpr double fullTurn = 360.0;

// Per kind of line (rays, rings): the refusal of its removal.
struct SRemoval
{
    const char* where;
    int missing;
};
// RemoveLine indexes this array directly by the kind of line, so the order of its entries must
// follow the kind values, with the rays' entry first.
constexpr SRemoval removals[2] = {
    {"CBOCircularGrid::RemoveRay", FlatnessTextId::RayMissing},
    {"CBOCircularGrid::RemoveRing", FlatnessTextId::RingMissing},
};

// Gives value the angle type and the display angle, with an empty unit text.
void SetDisplayAngle(CBValue& value, double display)
{
    value.SetValueType(CBBaseValue::TypeAngle);
    value.SetDisplayValue(display, QLatin1String(""));
}
} // namespace

CBOCircularGrid::CBOCircularGrid(QObject* parent, const char* name) : CBOGrid(parent, name) {}

// Copies the source's lines and points with auto naming off, so that CopyRays renames nothing. The
// grid then takes the source's naming flag, and the fixed-point count is rebuilt from the copied
// points.
CBOCircularGrid::CBOCircularGrid(const CBOCircularGrid& source, QObject* parent, const char* name)
    : CBOGrid(&source, parent, name)
{
    m_outer = source.m_outer;
    m_inner = source.m_inner;
    SetAutoNaming(false);
    CopyRays(source);
    SetAutoNaming(source.IsAutoNaming());
    RecountFixedPoints();
}

CBOCircularGrid::~CBOCircularGrid() = default;

// Deletes this grid's points and both line families first. It then copies as the copy constructor
// does, but keeps this grid's own auto-naming flag instead of the source's.
CBOCircularGrid& CBOCircularGrid::operator=(const CBOCircularGrid& source)
{
    if (&source == this)
        return *this;
    DeleteAllPoints();
    m_lines.DeleteAll(Rays);
    m_lines.DeleteAll(Rings);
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

// Copies the grid ray by ray. Each source ray's points are copied, followed and added as one new
// ray, without default spacing and with EEqual::After. When the ray cannot be added, its copies
// are deleted here. The name offsets come over after the lines.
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
        if (!AddLine(Rays, copies, false, GridLines::EEqual::After))
            qDeleteAll(copies);
    }
    m_nameOffset[Rings] = source.m_nameOffset[Rings];
    m_nameOffset[Rays] = source.m_nameOffset[Rays];
}

int CBOCircularGrid::GetClassId()
{
    return ClassId::CBOCircularGrid;
}

int CBOCircularGrid::GetGridType()
{
    return GridType::Circular;
}

// Rings are the columns and rays the rows, so column picks the ring and row the point on it.
CBOPoint* CBOCircularGrid::GetPoint(int column, int row)
{
    return m_lines.Point(Rings, column, row);
}

CBOPointAggregator* CBOCircularGrid::GetColumn(int index)
{
    return m_lines.Line(Rings, index);
}

CBOPointAggregator* CBOCircularGrid::GetRow(int index)
{
    return m_lines.Line(Rays, index);
}

unsigned int CBOCircularGrid::GetColumnCount()
{
    return unsigned(m_lines[Rings].size());
}

unsigned int CBOCircularGrid::GetRowCount()
{
    return unsigned(m_lines[Rays].size());
}

// Updates the extents first, then names every ring and ray from index 0.
void CBOCircularGrid::RenameAll()
{
    UpdateExtents();
    NameLines(Rings, 0, m_lines[Rings].size() - 1);
    NameLines(Rays, 0, m_lines[Rays].size() - 1);
}

// Any kind other than Rays makes a ring. Each new line's signalMoved goes to the slot of its
// family, which resorts and renames the family after the line's coordinate changes.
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

// A ray's coordinate is a point's angle; a ring's coordinate is the point's diameter.
const CBValue* CBOCircularGrid::CoordinateOf(int lines, CBOPoint* point)
{
    return lines == Rays ? point->GetAngle() : point->GetDiameter();
}

// Points that are not CBOCircularPoint are left unchanged.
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

// Builds the line maker that m_lines.Add uses: only circular points are accepted, new lines come
// from NewLine, and with defaultSpacing the coordinates are spread evenly. The ring step is
// m_ringStep when it is defined, else the default spacing; UpdateExtents sets m_ringStep to the
// innermost diameter.
bool CBOCircularGrid::AddLine(int lines, QList<CBOPoint*>& points, bool defaultSpacing,
                              GridLines::EEqual equal)
{
    const double ringStep =
        m_ringStep.IsDefined() ? m_ringStep.GetDisplayValue() : DefaultRingSpacing();
    // Spacing example: for rings, n = 3 with a step of 10 gives k = 0, 1, 2 diameters 30, 20, 10;
    // for rays, n = 4 gives angles 0, 90, 180, 270.
    const GridLines::SLineMaker maker{
        [](CBOPoint* point) { return qobject_cast<CBOCircularPoint*>(point) != nullptr; },
        [this](int kind) { return NewLine(kind); }, &CoordinateOf,
        [ringStep](int kind, qsizetype k, qsizetype n, CBValue& coordinate)
        {
            // Rings are kept largest first, so the first point's ring is the
            // outermost.
            if (kind == Rings)
                SetDisplayLength(coordinate, double(n - k) * ringStep);
            else
                SetDisplayAngle(coordinate, double(k) * fullTurn / double(n));
        },
        [this](CBOPoint* point) { AppendPoint(point); },
        // A new ring announces its place, which arranges the rings.
        Rings};
    return m_lines.Add(lines, points, defaultSpacing, maker, equal);
}

bool CBOCircularGrid::AddNewRay(const CBValue& angle, unsigned int count)
{
    return AddNewLine(Rays, angle, count);
}

bool CBOCircularGrid::AddNewRing(const CBValue& diameter, unsigned int count)
{
    return AddNewLine(Rings, diameter, count);
}

// Undefined values are refused. A ray angle is brought into the turn once: 370 becomes 10 and -30
// becomes 330, while 360 stays 360 and 750 only drops to 390.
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
    // Default spacing is asked for only when no line of the crossing family exists yet.
    const bool firstLine = m_lines[GridLines::Crossing(lines)].isEmpty();
    unsigned int n = 0;
    // NewLineSize turns count into the number of points n, or refuses the line.
    if (!m_lines.NewLineSize(lines, count, n))
        return false;
    return AddPointLine(
        n,
        [&]
        {
            auto* point = new CBOCircularPoint(this);
            GiveCoordinate(lines, point, coordinate);
            return point;
        },
        [&](QList<CBOPoint*>& points) { return AddLine(lines, points, firstLine); });
}

// Picks a diameter for a new ring at a_iIndex (0 is the outermost), adds it through AddNewRing and
// renames from where it landed. The size limits are checked in 64 bits before anything changes and
// raise a refusal when exceeded; an index past the end only answers false.
bool CBOCircularGrid::InsertNewRing(unsigned int a_iIndex)
{
    const qint64 rings = m_lines[Rings].size();
    const qint64 rays = m_lines[Rays].size();
    QString message;
    const bool fits = CheckPointCount((rings + 1) * rays, MAX_POINTS, message) &&
                      CheckLineCount(rings + 1, MAX_RINGS, message, FlatnessTextId::NoRing,
                                     FlatnessTextId::RingLimit);
    if (!fits)
    {
        RaiseRefusal(*this, insertRingWhere, message);
        return false;
    }
    // With no rings, any index is accepted and becomes 0.
    if (a_iIndex > rings && rings > 0)
        return false;
    bool added = false;
    {
        const QSignalBlocker block(this);
        if (rings == 0)
            a_iIndex = 0;
        // Worked diameters for rings 30, 20, 10: index 0 gives 30 + (30 - 20) = 40; index 1 gives
        // (20 + 30) / 2 = 25; index 3 gives t = 10 - 20 - 30 = -40, so half the innermost ring, 5.
        // A single ring of 30 at index 0 gives 60.
        double d = 0;
        if (rings == 0)
        {
            d = m_ringStep.IsDefined() ? m_ringStep.GetDisplayValue() : DefaultRingSpacing();
        }
        else if (a_iIndex == 0)
        {
            const double outer = m_lines.Display(Rings, 0);
            d = rings > 1 ? outer + (outer - m_lines.Display(Rings, 1)) : 2 * outer;
        }
        else if (a_iIndex == rings)
        {
            const double outer = m_lines.Display(Rings, 0);
            const double inner = m_lines.Display(Rings, rings - 1);
            double t = rings >= 2 ? inner - m_lines.Display(Rings, rings - 2) : inner;
            t -= outer;
            d = t > 0 ? t : inner * 0.5;
        }
        else
        {
            d = (m_lines.Display(Rings, a_iIndex) + m_lines.Display(Rings, a_iIndex - 1)) * 0.5;
        }
        CBValue diameter;
        SetDisplayLength(diameter, d);
        added = AddNewRing(diameter, 0);
        if (added)
        {
            // A ring of another's diameter goes before it, which may be
            // before a_iIndex.
            a_iIndex = std::min<unsigned int>(a_iIndex, unsigned(m_lines.LastAdded()));
            NameLines(Rings, a_iIndex, m_lines[Rings].size() - 1);
            // When there were no rays before, the rays are named from the same index and the
            // extents are updated as well.
            if (rays == 0)
            {
                NameLines(Rays, a_iIndex, m_lines[Rays].size() - 1);
                UpdateExtents();
            }
        }
    }
    // Emitted only after the blocker has ended, so listeners hear a single change.
    if (added)
        emit signalModified();
    return added;
}

// Works like InsertNewRing but with angles; only the total number of points is limited, not the
// number of rays.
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
        // The first ray sits at 0 degrees and is added with count 1.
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
            // Worked angles for rays 0, 90, 180, 270: index 1 gives 45, and index 0 or 4 gives
            // (270 + 360 + 0) / 2 = 315. For rays 20 and 350, index 2 gives 365, which AddNewLine
            // wraps to 5 at the front.
            const double previous = m_lines.Display(Rays, a_iIndex == 0 ? rays - 1 : a_iIndex - 1);
            const double next = m_lines.Display(Rays, a_iIndex == rays ? 0 : a_iIndex);
            SetDisplayAngle(angle, (previous + (round ? fullTurn : 0.0) + next) * 0.5);
            added = AddNewRay(angle, 0);
            UpdateExtents();
        }
        if (added)
        {
            // Past the turn the new ray comes round to the front, and a ray
            // of another's angle goes before it: either may stand before
            // a_iIndex, and every ray after it moves up one place.
            a_iIndex = std::min<unsigned int>(a_iIndex, unsigned(m_lines.LastAdded()));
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

// A missing line raises the refusal of its kind. Otherwise m_lines.Remove deletes the line's
// points through DeletePoint, and the extents are updated only when Remove answers true. The lines
// from index on are then renamed with signals blocked, and signalModified is emitted in any case.
bool CBOCircularGrid::RemoveLine(int lines, int index)
{
    if (!m_lines.Line(lines, index))
    {
        RaiseRefusal(*this, removals[lines].where, RefusalText(removals[lines].missing));
        return false;
    }
    if (m_lines.Remove(lines, index, [this](CBOPoint* p) { DeletePoint(p); }))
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
    return m_lines.Coordinate(Rings, index);
}

const CBValue& CBOCircularGrid::GetRayCoordinate(unsigned int index) const
{
    return m_lines.Coordinate(Rays, index);
}

int CBOCircularGrid::SetRingCoordinate(int index, const CBValue& diameter)
{
    return m_lines.SetCoordinate(Rings, index, diameter);
}

int CBOCircularGrid::SetRayCoordinate(int index, const CBValue& angle)
{
    return m_lines.SetCoordinate(Rays, index, angle);
}

int CBOCircularGrid::FindRingIndex(double diameter) const
{
    return m_lines.Find(Rings, diameter);
}

int CBOCircularGrid::FindRayIndex(double angle) const
{
    return m_lines.Find(Rays, angle);
}

// Runs only with auto naming. When the smallest ring (the last one, since rings are largest first)
// has a negative diameter, every ring is shifted by the same amount so that the smallest becomes
// 0: rings 20, 5, -10 become 30, 15, 0.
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
        // Blocks the ring's own signals, so its new coordinate does not reach slotRingMoved and
        // start another resort.
        const QSignalBlocker quiet(ring);
        ring->SetCoordinate(diameter);
    }
}

// Runs only with auto naming. m_inner is taken from the last ring and m_outer from the first. A
// defined, non-zero inner diameter also becomes m_ringStep, the spacing AddLine uses, so rings 30,
// 20, 10 give a step of 10.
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

// Names lines only with auto naming, from offset + i + 1: with offset 0 the first ray is named 1,
// and rings get CBORectangularGrid's column name for that number.
void CBOCircularGrid::NameLines(int lines, qint64 from, qint64 to)
{
    if (!IsAutoNaming())
        return;
    const qint64 offset = m_nameOffset[lines];
    m_lines.Name(lines, from, to,
                 [&](qint64 i)
                 {
                     return lines == Rays ? QString::number(offset + i + 1)
                                          : CBORectangularGrid::ColumnName(offset + i + 1);
                 });
}

void CBOCircularGrid::slotRayMoved(CBOPointAggregator* ray)
{
    LineMoved(Rays, ray);
}

void CBOCircularGrid::slotRingMoved(CBOPointAggregator* ring)
{
    LineMoved(Rings, ring);
}

// Resort reports the old and new places of the moved line, and the span between them is renamed. A
// ray at either end updates the extents. A ring at the front (the outermost) updates them; a ring
// at the end (the innermost) first shifts the rings so that none is negative.
void CBOCircularGrid::LineMoved(int lines, CBOPointAggregator* line)
{
    int from = 0;
    int to = 0;
    if (!IsAutoNaming() || !line || !m_lines.Resort(lines, line, from, to))
        return;
    if (to != from)
        NameLines(lines, std::min(from, to), std::max(from, to));
    const int last = int(m_lines[lines].size()) - 1;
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

// Handles the base part first, then the points. When reading, ReadPoints comes before the && and
// so runs even after a base failure; when writing, every point is written even after one fails.
// The frame is closed either way, and the answer is false if any part failed or the archive is not
// ok.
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
        // ReadPoints mirrors this layout: outer, inner, ray count, ring count, each ray's points
        // in order, then the ring and the ray name offsets.
        ar << m_outer << m_inner << quint32(m_lines[Rays].size()) << quint32(m_lines[Rings].size());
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

// Discards the whole grid before reading. Rays are read one at a time, each holding rings points,
// and reading stops at the first ray that fails.
bool CBOCircularGrid::ReadPoints(CBArchive& ar)
{
    DeleteAllPoints();
    m_lines.DeleteAll(Rays);
    m_lines.DeleteAll(Rings);
    quint32 rays = 0;
    quint32 rings = 0;
    ar >> m_outer >> m_inner >> rays >> rings;
    // Rays without rings, or rings without rays, hold no points: no grid.
    if ((rays == 0) != (rings == 0))
    {
        ar.RaiseReadError(serializeWhere);
        return false;
    }
    // The rays alone first: their product with the rings then stays far
    // within 64 bits.
    if (!ar.CheckCount(rays, CBArchive::FRAME_HEAD_BYTES, serializeWhere) ||
        !ar.CheckCount(qint64(rays) * rings, CBArchive::FRAME_HEAD_BYTES, serializeWhere))
        return false;
    // Turns auto naming off while rays are added, so that nothing is named and no extents are
    // updated midway; it is turned back on afterwards, whatever it was before.
    SetAutoNaming(false);
    bool whole = true;
    for (quint32 y = 0; whole && y < rays; ++y)
    {
        whole = ReadPointLine(
            ar, rings, [this] { return new CBOCircularPoint(this); },
            [this](QList<CBOPoint*>& points)
            { return AddLine(Rays, points, false, GridLines::EEqual::After); },
            serializeWhere);
    }
    // Read even after a failed ray, in the order Serialize writes them.
    ar >> m_nameOffset[Rings] >> m_nameOffset[Rays];
    SetAutoNaming(true);
    RecountFixedPoints();
    return whole;
}

// Debug listing of the lines through m_lines, with each point's angle and diameter.
void CBOCircularGrid::Dump()
{
    m_lines.Dump(
        {"By Ray", "By Ring", "Angles", "Diameters", "Names By Ring"},
        [](CBOPoint* p) { return p->GetAngle()->GetValue(); },
        [](CBOPoint* p) { return p->GetDiameter()->GetValue(); });
}
