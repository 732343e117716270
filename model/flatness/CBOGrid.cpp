/*
 * Base of the flatness grids. It owns the points in m_points, deletes them with itself, and
 * re-emits each followed point's signalModified as its own. Derived grids build whole lines of
 * points through AddPointLine and ReadPointLine, which hand the new points to an add callback and
 * delete them all when the line is refused. The grid also holds the tolerance table, reference
 * plane, reference point and orientation that Serialize stores after the name. It provides the
 * checks that turn point, line and extent limits into refusal text.
 */
#include "CBOGrid.h"

#include "CBArchive.h"
#include "CBBusinessSettings.h"
#include "CBOPoint.h"
#include "CBOResultsCalculator.h"
#include "CBValidator.h"
#include "CQVUnit.h"
#include "ClassIds.h"
#include "FlatnessTextIds.h"
#include "Refusal.h"

#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
constexpr double metricSpacing = 100.0;
constexpr double imperialSpacing = 10.0;
} // namespace

CBOGrid::CBOGrid(QObject* parent, const char* name) : CBObject(parent, name)
{
    Wire();
}

CBOGrid::CBOGrid(const CBOGrid* source, QObject* parent, const char* name) : CBOGrid(parent, name)
{
    // Copying goes through operator=, which takes only the name, tolerance table, selected
    // tolerance and fixed count; no points are copied.
    if (source)
        *this = *source;
}

CBOGrid::~CBOGrid()
{
    m_resultsCalculator.reset();
    DeleteAllPoints();
}

void CBOGrid::Wire()
{
    m_toleranceTable.SetGrid(this);
    // A change inside the tolerance table is re-emitted as the grid's own signalModified.
    connect(&m_toleranceTable, &CBObject::signalChildModified, this, &CBObject::signalModified);
    m_referencePlane.SetGrid(this);
}

CBOGrid& CBOGrid::operator=(const CBOGrid& other)
{
    if (&other == this)
        return *this;
    m_name = other.m_name;
    m_toleranceTable = other.m_toleranceTable;
    m_selectedTolerance = other.m_selectedTolerance;
    m_fixedCount = other.m_fixedCount;
    return *this;
}

int CBOGrid::GetClassId()
{
    return ClassId::CBOGrid;
}

void CBOGrid::SetModified(unsigned bits, bool deep)
{
    CBObject::SetModified(bits, deep);
    if (deep)
    {
        for (CBOPoint* point : std::as_const(m_points))
            point->SetModified(bits, deep);
    }
}

void CBOGrid::ClearModified(bool deep)
{
    CBObject::ClearModified(deep);
    if (deep)
    {
        for (CBOPoint* point : std::as_const(m_points))
            point->ClearModified(deep);
    }
}

void CBOGrid::ClearError(bool deep)
{
    CBObject::ClearError(deep);
    if (deep)
        ClearChildErrors(m_points, deep);
}

int CBOGrid::GetLastError(bool clear)
{
    if (const int own = CBObject::GetLastError(clear))
        return own;
    return FirstChildError(m_points, clear);
}

bool CBOGrid::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, ClassId::CBOGrid) || !CBObject::Serialize(ar))
        return ar.IsOk();
    bool whole = true;
    if (ar.IsReading())
    {
        ar >> m_name;
        whole = m_toleranceTable.Serialize(ar);
        ar >> m_selectedTolerance;
    }
    else
    {
        ar << m_name;
        whole = m_toleranceTable.Serialize(ar);
        ar << m_selectedTolerance;
    }
    // Each part is serialized before its result is combined. With whole first, one failure would
    // skip the later parts and leave the archive out of step with the file.
    whole = m_referencePlane.Serialize(ar) && whole;
    whole = m_referencePoint.Serialize(ar) && whole;
    whole = m_orientation.Serialize(ar) && whole;
    EndObject(ar, ClassId::CBOGrid);
    return whole && ar.IsOk();
}

void CBOGrid::SetAutoNaming(bool on)
{
    if (on == m_autoNaming)
        return;
    m_autoNaming = on;
    // Switching on renames through RenameAll, which does nothing in this base; switching off keeps
    // the current names.
    if (on)
        RenameAll();
}

int CBOGrid::GetMaxFixedPoints()
{
    return 3;
}

void CBOGrid::RenameAll() {}

void CBOGrid::SetName(const QString& name)
{
    m_name = name;
    emit signalModified();
}

void CBOGrid::SetWork(QObject* work)
{
    if (m_work)
    {
        disconnect(m_work, nullptr, this, nullptr);
        m_work = nullptr;
    }
    if (!work)
        return;
    m_work = work;
    // A work destroyed elsewhere clears m_work, so the pointer does not outlive it.
    connect(work, &QObject::destroyed, this, &CBOGrid::slotWorkDestroyed);
}

void CBOGrid::slotWorkDestroyed()
{
    m_work = nullptr;
}

void CBOGrid::AppendPoint(CBOPoint* point)
{
    m_points.append(point);
}

void CBOGrid::FollowPoint(CBOPoint* point)
{
    connect(point, &CBObject::signalModified, this, &CBObject::signalModified);
}

void CBOGrid::DeletePoint(CBOPoint* point)
{
    m_points.removeOne(point);
    delete point;
}

void CBOGrid::DeleteAllPoints()
{
    // The list is emptied before any point is deleted.
    qDeleteAll(std::exchange(m_points, {}));
}

bool CBOGrid::SetSelectedTolerance(unsigned int index)
{
    // False, with no signal, for the index already selected and for any index past the table: with
    // 3 tolerances, index 3 is refused.
    if (index == m_selectedTolerance || index >= unsigned(m_toleranceTable.GetCount()))
        return false;
    m_selectedTolerance = index;
    emit signalModified();
    return true;
}

bool CBOGrid::CanAddFixedPoint()
{
    return m_fixedCount < GetMaxFixedPoints();
}

void CBOGrid::IncrementFixedCount()
{
    ++m_fixedCount;
}

void CBOGrid::DecrementFixedCount()
{
    --m_fixedCount;
}

void CBOGrid::RecountFixedPoints()
{
    // Counts the fixed points afresh instead of relying on the increments and decrements.
    m_fixedCount = int(std::count_if(m_points.cbegin(), m_points.cend(),
                                     [](const CBOPoint* point) { return point->IsFixed(); }));
}

bool CBOGrid::AddPointLine(qint64 n, const std::function<CBOPoint*()>& make,
                           const std::function<bool(QList<CBOPoint*>&)>& add)
{
    const bool wasBlocked = signalsBlocked();
    bool added = false;
    {
        // While the points are made and added, the grid's own signals stay blocked, so a line
        // brings one signal at most.
        const QSignalBlocker block(this);
        QList<CBOPoint*> points;
        for (qint64 k = 0; k < n; ++k)
        {
            CBOPoint* point = make();
            FollowPoint(point);
            points.append(point);
        }
        added = add(points);
        // A refused line leaves nothing behind: the points made for it are deleted.
        if (!added)
            qDeleteAll(points);
    }
    // The one signal comes after the blocker ends, and only if the line was added and signals were
    // not already blocked on entry.
    if (added && !wasBlocked)
        emit signalModified();
    return added;
}

namespace
{
// Stored angles come within a turn; a damaged one within two is folded into
// it, a larger one is no angle an instrument measured.
constexpr double mostStoredDegrees = 720.0;

bool IsStoredLength(const CBValue& value)
{
    return !value.IsDefined() ||
           (std::isfinite(value.GetValue()) &&
            CBValidator::IsValid(value.GetDisplayValue(), CBValidator::LimitLength, true, true));
}

bool IsStoredAngle(const CBValue& value)
{
    // An undefined angle passes. An angle of 700 passes and 800 fails, and a NaN fails because its
    // comparison is false.
    return !value.IsDefined() || std::abs(value.GetValue()) <= mostStoredDegrees;
}

// Lines are sorted and moved by their coordinates: a stored coordinate that
// is no finite number, or lies beyond what an instrument could hold, is no
// place; folded onto another line it would take that line's name.
bool IsPlace(CBOPoint& point)
{
    return IsStoredLength(*point.GetX()) && IsStoredLength(*point.GetY()) &&
           IsStoredAngle(*point.GetAngle()) && IsStoredLength(*point.GetDiameter());
}
} // namespace

bool CBOGrid::ReadPointLine(CBArchive& ar, qint64 n, const std::function<CBOPoint*()>& make,
                            const std::function<bool(QList<CBOPoint*>&)>& add, const char* where)
{
    QList<CBOPoint*> points;
    bool whole = true;
    // Reading stops at the first point that fails to read or has no place. The later points stay
    // unread, the points made so far are deleted and a read error is raised.
    for (qint64 k = 0; whole && k < n; ++k)
    {
        CBOPoint* point = make();
        FollowPoint(point);
        points.append(point);
        whole = point->Serialize(ar) && IsPlace(*point);
    }
    if (whole && add(points))
        return true;
    qDeleteAll(points);
    ar.RaiseReadError(where);
    return false;
}

QDateTime CBOGrid::GetLatestMeasurementTime() const
{
    QDateTime latest;
    for (const CBOPoint* point : m_points)
    {
        const QDateTime& t = point->GetLatestTime();
        // Points without a valid time are skipped; with none, the answer is an invalid QDateTime.
        if (t.isValid() && (!latest.isValid() || t > latest))
            latest = t;
    }
    return latest;
}

double CBOGrid::GetDefaultSpacing()
{
    const int system = CBBusinessSettings::GetInstance()->GetUnitSystem();
    return system == CQVUnit::UnitInchMils || system == CQVUnit::UnitInchThou ? imperialSpacing
                                                                              : metricSpacing;
}

bool CBOGrid::CheckPointCount(qint64 points, int most, QString& message)
{
    // For example, 141 points with most 140 answers false and appends the limit text.
    if (points <= most)
        return true;
    message += RefusalText(FlatnessTextId::PointLimit, QString::number(most));
    return false;
}

bool CBOGrid::CheckLineCount(qint64 lines, int most, QString& message, int noLineText,
                             int lineLimitText)
{
    // No line at all and too many lines each append their own text, and message gathers refusals
    // across calls.
    if (lines < 1)
        message += RefusalText(noLineText);
    else if (lines > most)
        message += RefusalText(lineLimitText, QString::number(most));
    else
        return true;
    return false;
}

bool CBOGrid::CheckExtent(double v, double e, int textId, QString& message)
{
    // This is the distance from 0 that the extent reaches: v 30 with e 20 gives 30, and v -50 with
    // e 200 gives 250.
    const double d = v >= 0 ? std::max(v, e) : e - v;
    if (CBValidator::IsValid(d, CBValidator::LimitPositiveLength, true, true))
        return true;
    double low = 0;
    double high = 0;
    CBValidator::GetLimits(CBValidator::LimitPositiveLength, low, high);
    // The refusal names the upper limit without decimals.
    message += RefusalText(textId, QString::number(high, 'f', 0));
    return false;
}
