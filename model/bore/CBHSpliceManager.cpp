#include "CBHSpliceManager.h"

#include "CBArchive.h"
#include "CBHElement.h"
#include "CBHLaserSetup.h"
#include "CBHLineTransformation.h"
#include "CBHMeasurementPlane.h"
#include "CBHMeasurementXy.h"
#include "CBHOverhaul.h"
#include "CBHOverhaulStructure.h"
#include "CBHSpliceTable.h"
#include "CBMath.h"
#include "ClassIds.h"

#include <QSignalBlocker>

#include <optional>

namespace
{
// Where a laser's reach ends when nothing closes it.
constexpr double farAway = 10000000.0;

// A stretch of the axis.
struct SRange
{
    double low;
    double high;
};

// The stretch a setup covers from its laser, in the laser's direction, up
// to end when that is defined. None when the laser has no position.
std::optional<SRange> Reach(const CBHLaserSetup& setup, double end)
{
    const double laser = setup.GetLaser()->GetPosition();
    if (laser == UNDEFINED_DOUBLE)
        return std::nullopt;
    if (setup.GetDirection() == CBHLaserSetup::ControlSensorBehind)
        return SRange{end == UNDEFINED_DOUBLE ? -farAway : end, laser};
    return SRange{laser, end == UNDEFINED_DOUBLE ? farAway : end};
}

// Position and value pairs stand at more than one position.
bool IsSpread(const QList<double>& points)
{
    for (qsizetype i = 2; i < points.size(); i += 2)
    {
        if (points[i] != points[0])
            return true;
    }
    return false;
}

// The line through spread position and value pairs: through both of two
// points, least squares over more.
void LineOf(const QList<double>& points, double& slope, double& intercept)
{
    if (points.size() == 4)
        CBMath::LineThroughPoints(points[0], points[1], points[2], points[3], slope, intercept);
    else
        CBMath::LinearRegression(points, slope, intercept);
}

// The line of a minus the line of b.
void SetDifference(const QList<double>& a, const QList<double>& b, CBHLineTransformation& line)
{
    double slopeA = 0.0;
    double interceptA = 0.0;
    double slopeB = 0.0;
    double interceptB = 0.0;
    LineOf(a, slopeA, interceptA);
    LineOf(b, slopeB, interceptB);
    line.SetSlope(slopeA - slopeB);
    line.SetOffset(interceptA - interceptB);
}

bool IsIndexOf(const QList<QList<qint32>>& lists, int index)
{
    return index >= 0 && index < lists.size();
}
} // namespace

CBHSpliceManager::CBHSpliceManager(QObject* parent, const char* name)
    : CBObject(parent, name), m_item(this, nullptr)
{
}

CBHSpliceManager::CBHSpliceManager(const CBHSpliceManager* other, QObject* parent, const char* name)
    : CBObject(parent, name), m_item(other ? &other->m_item : nullptr, this, nullptr)
{
}

CBHSpliceManager& CBHSpliceManager::operator=(const CBHSpliceManager& other)
{
    if (this == &other)
        return *this;
    SetOverhaul(other.m_overhaul);
    m_item = other.m_item;
    return *this;
}

int CBHSpliceManager::GetClassId()
{
    return ClassId::CBHSpliceManager;
}

void CBHSpliceManager::SetModified(unsigned bits, bool deep)
{
    CBObject::SetModified(bits, deep);
    if (deep)
        m_item.SetModified(bits, deep);
}

void CBHSpliceManager::ClearModified(bool deep)
{
    CBObject::ClearModified(deep);
    if (deep)
        m_item.ClearModified(deep);
}

void CBHSpliceManager::ClearError(bool deep)
{
    CBObject::ClearError(deep);
    if (deep)
        m_item.ClearError(deep);
}

int CBHSpliceManager::GetLastError(bool clear)
{
    if (const int error = CBObject::GetLastError(clear))
        return error;
    return m_item.GetLastError(clear);
}

bool CBHSpliceManager::Serialize(CBArchive& ar)
{
    // Every method writes this frame inside its own: its class id is the
    // manager's, whatever GetClassId answers.
    if (!BeginObject(ar, ClassId::CBHSpliceManager))
        return ar.IsOk();
    m_item.Serialize(ar);
    EndObject(ar, ClassId::CBHSpliceManager);
    return ar.IsOk();
}

void CBHSpliceManager::Reset()
{
    m_item.Reset();
}

QObject* CBHSpliceManager::GetOverhaul() const
{
    return m_overhaul;
}

void CBHSpliceManager::SetOverhaul(QObject* overhaul)
{
    SetLink(m_overhaul, overhaul);
}

CBHSpliceTable* CBHSpliceManager::GetSpliceTable() const
{
    return qobject_cast<CBHSpliceTable*>(m_spliceTable.data());
}

void CBHSpliceManager::SetSpliceTable(QObject* table)
{
    SetLink(m_spliceTable, table);
}

void CBHSpliceManager::SetLink(QPointer<QObject>& link, QObject* object)
{
    if (link == object)
        return;
    link = object;
    emit signalModified();
}

void CBHSpliceManager::CopyQuietly(const std::function<void()>& copy)
{
    {
        const QSignalBlocker quiet(this);
        copy();
    }
    ClearModified(true);
}

CBHSpliceTableItem& CBHSpliceManager::GetItem()
{
    return m_item;
}

const CBHSpliceTableItem& CBHSpliceManager::GetItem() const
{
    return m_item;
}

bool CBHSpliceManager::CalculateTwoPlaneTransformation(
    const CBHLaserSetup* a, const CBHLaserSetup* b, const CBHMeasurementPlane* p1,
    const CBHMeasurementPlane* p2, CBHLineTransformation& y, CBHLineTransformation& x) const
{
    x.SetUndefined();
    y.SetUndefined();
    if (!p1 || !p2)
        return false;
    const double z1 = p1->GetPosition();
    const double z2 = p2->GetPosition();
    if (z1 == UNDEFINED_DOUBLE || z2 == UNDEFINED_DOUBLE || z1 == z2)
        return false;
    const CBHMeasurementPlane& low = z1 < z2 ? *p1 : *p2;
    const CBHMeasurementPlane& high = z1 < z2 ? *p2 : *p1;
    const double zLow = low.GetPosition();
    const double zHigh = high.GetPosition();
    const CBHResultXy dLow = low.GetResultInSetup(a) - low.GetResultInSetup(b);
    const CBHResultXy dHigh = high.GetResultInSetup(a) - high.GetResultInSetup(b);
    if (!dLow.IsDefined() || !dHigh.IsDefined())
        return false;
    const auto setLine = [&](CBHLineTransformation& line, double atLow, double atHigh)
    {
        const double slope = (atHigh - atLow) / (zHigh - zLow);
        line.SetSlope(slope);
        line.SetOffset(atLow - slope * zLow);
    };
    setLine(x, dLow.GetX(), dHigh.GetX());
    setLine(y, dLow.GetY(), dHigh.GetY());
    return true;
}

CBHOverhaul* CBHSpliceManager::GetJob() const
{
    return qobject_cast<CBHOverhaul*>(m_overhaul.data());
}

bool CBHSpliceManager::RelinkPlanes(const QList<CBHMeasurementPlane*>& copies) const
{
    const CBHOverhaul* job = GetJob();
    if (!job)
        return false;
    for (CBHMeasurementPlane* copy : copies)
        copy->SetElement(job->GetStructure().FindElement(copy->GetElementId()));
    return true;
}

CBHOverhaulStructure* CBHSpliceManager::Structure() const
{
    CBHOverhaul* job = GetJob();
    return job ? &job->GetStructure() : nullptr;
}

QList<CBHMeasurementPlane*> CBHSpliceManager::MeasuredPlanes() const
{
    QList<CBHMeasurementPlane*> planes;
    const CBHOverhaulStructure* structure = Structure();
    if (!structure)
        return planes;
    for (int i = 0; CBHMeasurementPlane* plane = structure->GetPlane(i); ++i)
    {
        if (plane->GetType() == CBHResultPlane::PlaneMeasured)
            planes.append(plane);
    }
    return planes;
}

QList<qint32> CBHSpliceManager::ChainOf(const CBHLaserSetup& setup) const
{
    QList<qint32> chain;
    if (const CBHSpliceTable* table = GetSpliceTable())
        table->GetChain(setup.GetId(), setup.IsType2(), chain);
    chain.append(setup.GetId());
    return chain;
}

bool CBHSpliceManager::Counts(CBHMeasurementXy& measurement)
{
    const CBHLaserSetup* setup = measurement.GetLaserSetup();
    return measurement.IsSelected() && setup && setup->IsSelected() &&
           measurement.GetResult().IsDefined();
}

bool CBHSpliceManager::HasUsableBeforeMove(const CBHMeasurementPlane& plane,
                                           const std::function<bool(CBHMeasurementXy&)>& usable)
{
    for (int i = plane.GetMeasurementCount() - 1; i >= 0; --i)
    {
        CBHMeasurementXy& measurement = *plane.GetMeasurement(i);
        if (measurement.GetKind() == CBHMeasurementXy::KindMove)
            return false;
        if (usable(measurement))
            return true;
    }
    return false;
}

bool CBHSpliceManager::GetCommonRange(int firstId, int currentId, double& minimum,
                                      double& maximum) const
{
    minimum = 1.0;
    maximum = 0.0;
    const CBHOverhaul* job = GetJob();
    if (!job || !GetSpliceTable())
        return false;
    const CBHLaserSetup* first = job->FindLaserSetup(firstId);
    const CBHLaserSetup* current = job->FindLaserSetup(currentId);
    if (!first || !current || !first->GetLaser() || !current->GetLaser())
        return false;
    // A control sensor without a position closes nothing.
    const double control = current->IsControlSensorEnabled()
                               ? current->GetControlSensor()->GetPosition()
                               : UNDEFINED_DOUBLE;
    const std::optional<SRange> firstRange = Reach(*first, UNDEFINED_DOUBLE);
    const std::optional<SRange> currentRange = Reach(*current, control);
    if (!firstRange || !currentRange || currentRange->low > firstRange->high ||
        currentRange->high < firstRange->low)
        return false;
    minimum = std::max(firstRange->low, currentRange->low);
    maximum = std::min(firstRange->high, currentRange->high);
    return true;
}

QList<qint32> CBHSpliceManager::GetCommonPlanes(int firstId, int secondId) const
{
    const CBHOverhaul* job = GetJob();
    if (!job || !GetSpliceTable())
        return {};
    const CBHLaserSetup* first = job->FindLaserSetup(firstId);
    const CBHLaserSetup* second = job->FindLaserSetup(secondId);
    if (!first || !second)
        return {};
    const QList<qint32> firstChain = ChainOf(*first);
    const QList<qint32> secondChain = ChainOf(*second);
    QList<qint32> common;
    CPositionChanges changes;
    for (const CBHMeasurementPlane* plane : MeasuredPlanes())
    {
        bool byFirst = false;
        bool bySecond = false;
        for (int i = 0; i < plane->GetMeasurementCount() && !(byFirst && bySecond); ++i)
        {
            CBHMeasurementXy& measurement = *plane->GetMeasurement(i);
            if (!Counts(measurement))
                continue;
            changes.See(plane->GetPosition());
            const int setupId = measurement.GetLaserSetup()->GetId();
            if (secondChain.contains(setupId))
                bySecond = true;
            else if (firstChain.contains(setupId))
                byFirst = true;
        }
        if (byFirst && bySecond)
            common.append(plane->GetId());
    }
    if (changes.Count() <= 1)
        return {};
    return common;
}

bool CBHSpliceManager::HasCommonPlanes(int firstId, int secondId) const
{
    return GetCommonPlanes(firstId, secondId).size() > 1;
}

QList<qint32> CBHSpliceManager::GetPlanesInCommonRange(int setupId, int otherId) const
{
    const CBHOverhaul* job = GetJob();
    const CBHLaserSetup* setup = job && GetSpliceTable() ? job->FindLaserSetup(setupId) : nullptr;
    double minimum = 1.0;
    double maximum = 0.0;
    if (!setup || !GetCommonRange(setupId, otherId, minimum, maximum))
        return {};
    const QList<qint32> chain = ChainOf(*setup);
    const auto usable = [&chain](CBHMeasurementXy& m)
    {
        return m.IsSelected() && m.GetResult().IsDefined() && m.GetLaserSetup() &&
               chain.contains(m.GetLaserSetup()->GetId());
    };
    QList<qint32> planes;
    for (const CBHMeasurementPlane* plane : MeasuredPlanes())
    {
        // A plane without a position lies nowhere, not at -999.666.
        const double position = plane->GetPosition();
        if (position != UNDEFINED_DOUBLE && position >= minimum && position <= maximum &&
            HasUsableBeforeMove(*plane, usable))
            planes.append(plane->GetId());
    }
    return planes;
}

bool CBHSpliceManager::CollectFitPoints(const CBHLaserSetup* a, const CBHLaserSetup* b,
                                        const QList<qint32>& planeIndexes,
                                        QList<qint32>& usedPlaneIds)
{
    usedPlaneIds.clear();
    const CBHOverhaulStructure* structure = Structure();
    if (!structure)
        return false;
    for (QList<double>* points : {&m_ax, &m_ay, &m_bx, &m_by})
        points->clear();
    for (const qint32 index : planeIndexes)
    {
        const CBHMeasurementPlane* plane = structure->GetPlane(index);
        if (!plane || plane->GetType() != CBHResultPlane::PlaneMeasured)
            continue;
        const CBHResultXy inA = plane->GetResultInSetup(a);
        const CBHResultXy inB = plane->GetResultInSetup(b);
        const double z = plane->GetPosition();
        if (!inA.IsDefined() || !inB.IsDefined() || z == UNDEFINED_DOUBLE)
            continue;
        if (!usedPlaneIds.contains(plane->GetId()))
            usedPlaneIds.append(plane->GetId());
        m_ax << z << inA.GetX();
        m_ay << z << inA.GetY();
        m_bx << z << inB.GetX();
        m_by << z << inB.GetY();
    }
    return true;
}

bool CBHSpliceManager::CollectFitPoints(const CBHLaserSetup* a, const CBHLaserSetup* b,
                                        const QList<qint32>& planeIndexes)
{
    QList<qint32> unused;
    return CollectFitPoints(a, b, planeIndexes, unused);
}

bool CBHSpliceManager::CalculateBestFit(const CBHLaserSetup* a, const CBHLaserSetup* b,
                                        const QList<qint32>& planeIndexes, CBHLineTransformation& y,
                                        CBHLineTransformation& x, QList<qint32>& usedPlaneIds)
{
    y.SetUndefined();
    x.SetUndefined();
    if (!CollectFitPoints(a, b, planeIndexes, usedPlaneIds))
        return false;
    // Points at one position give no line: taken as level, they would store
    // a splice that is plainly wrong.
    constexpr qsizetype twoPoints = 4;
    if (m_ax.size() < twoPoints || !IsSpread(m_ax))
        return false;
    SetDifference(m_ax, m_bx, x);
    SetDifference(m_ay, m_by, y);
    return true;
}

bool CBHSpliceManager::CalculateBestFit(const CBHLaserSetup* a, const CBHLaserSetup* b,
                                        const QList<qint32>& planeIndexes, CBHLineTransformation& y,
                                        CBHLineTransformation& x)
{
    QList<qint32> unused;
    return CalculateBestFit(a, b, planeIndexes, y, x, unused);
}

int CBHSpliceManager::GetPreviousSetupId(int setupId) const
{
    const CBHOverhaul* job = GetJob();
    if (!job)
        return -1;
    int i = job->GetLaserSetupCount() - 1;
    bool rotating = false;
    if (setupId != -1)
    {
        while (i >= 0 && job->GetLaserSetup(i)->GetId() != setupId)
            --i;
        if (i < 0)
            return -1;
        rotating = job->GetLaserSetup(i)->IsType2();
        --i;
    }
    for (; i >= 0; --i)
    {
        const CBHLaserSetup* setup = job->GetLaserSetup(i);
        if (setup->IsSelected() && setup->IsType2() == rotating)
            return setup->GetId();
    }
    return -1;
}

int CBHSpliceManager::MostShared(int count, int except, const std::function<qsizetype(int)>& shared)
{
    int best = -1;
    qsizetype most = 1;
    for (int i = 0; i < count; ++i)
    {
        if (i == except)
            continue;
        const qsizetype planes = shared(i);
        if (planes > most)
        {
            best = i;
            most = planes;
        }
    }
    return best;
}

bool CBHSpliceManager::MergeIdLists(QList<QList<qint32>>& lists, int target, int source)
{
    if (lists.size() < 2 || !IsIndexOf(lists, target) || !IsIndexOf(lists, source) ||
        target == source)
        return false;
    for (const qint32 planeId : lists[source])
    {
        if (!lists[target].contains(planeId))
            lists[target].append(planeId);
    }
    lists[source].clear();
    return true;
}

QList<qint32> CBHSpliceManager::CommonPlaneIndexes(const QList<QList<qint32>>& lists, int a,
                                                   int b) const
{
    const CBHOverhaulStructure* structure = Structure();
    if (!structure || lists.size() < 2 || !IsIndexOf(lists, a) || !IsIndexOf(lists, b) || a == b)
        return {};
    QList<qint32> indexes;
    for (const qint32 planeId : lists[a])
    {
        const int index = structure->GetPlaneIndex(planeId);
        if (index != -1 && lists[b].contains(planeId) && !indexes.contains(index))
            indexes.append(index);
    }
    return indexes;
}
