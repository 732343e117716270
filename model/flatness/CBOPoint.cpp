/*
 * A grid point holding a name, used and fixed flags, an offset and an owned list of measurements
 * of three kinds. From the measurements marked for averaging it keeps a cached average and the
 * latest measurement time; both are recomputed whenever a measurement signals a change, is added
 * or removed, or the point is read. Fixing goes through the grid's fixed-point count, and the
 * measurement limit and omission flag come through the grid's work. Marking rules keep a move
 * measurement from being averaged with others or across others.
 */
#include "CBOPoint.h"

#include "CBArchive.h"
#include "CBOGrid.h"
#include "CBOManualMeasurement.h"
#include "CBOMeasurementParameters.h"
#include "CBOMoveMeasurement.h"
#include "CBOOmbrelWork.h"
#include "CBOPointAggregator.h"
#include "CBOSensorMeasurement.h"
#include "ClassIds.h"
#include "FlatnessTextIds.h"
#include "Refusal.h"

#include <utility>

namespace
{
constexpr char setFixedWhere[] = "CBOPoint::SetFixed( bool a_bFixed )";
constexpr char addWhere[] = "AddMeasurement( CBOMeasurement& a_rMeasurement )";
constexpr char markWhere[] =
    "CBOPoint::SetMeasurementUsedToAverage( int a_iIndex, bool a_bSetToAvg )";
constexpr char serializeWhere[] = "CBOPoint::Serialize";

// A type code and at least a frame head per stored measurement.
constexpr qint64 minimalMeasurementBytes = 4 + CBArchive::FRAME_HEAD_BYTES;

// Running ids of the points of the process; never stored.
int s_nextPointId = 0;

// A new measurement of the kind of a type code; null for an unknown code.
CBOMeasurement* NewMeasurement(int type)
{
    // The measurement is default-built; its data comes from its own Serialize.
    switch (type)
    {
    case CBOMeasurement::TypeSensor:
        return new CBOSensorMeasurement();
    case CBOMeasurement::TypeManual:
        return new CBOManualMeasurement();
    case CBOMeasurement::TypeMove:
        return new CBOMoveMeasurement();
    default:
        return nullptr;
    }
}

// A copy of m by its kind; null for an unknown kind.
CBOMeasurement* CopyOf(const CBOMeasurement& m)
{
    // The cast follows the kind that GetType reports.
    switch (m.GetType())
    {
    case CBOMeasurement::TypeSensor:
        return new CBOSensorMeasurement(static_cast<const CBOSensorMeasurement*>(&m));
    case CBOMeasurement::TypeManual:
        return new CBOManualMeasurement(static_cast<const CBOManualMeasurement*>(&m));
    case CBOMeasurement::TypeMove:
        return new CBOMoveMeasurement(static_cast<const CBOMoveMeasurement*>(&m));
    default:
        return nullptr;
    }
}

bool IsMove(const CBOMeasurement* m)
{
    return m->GetType() == CBOMeasurement::TypeMove;
}
} // namespace

// The post-increment gives the first point of the process id 0, the next 1; offset 0 makes
// HasOffset false.
CBOPoint::CBOPoint(CBOGrid* grid, QObject* parent, const char* name)
    : CBObject(parent, name), m_name(QLatin1String("")), m_id(s_nextPointId++), m_grid(grid)
{
    m_offset.SetValue(0);
}

CBOPoint::CBOPoint(const CBOPoint* other, CBOGrid* grid, QObject* parent, const char* name)
    : CBOPoint(grid, parent, name)
{
    // The delegated constructor draws a new id, which the assignment then replaces with other's.
    if (other)
        *this = *other;
}

CBOPoint::~CBOPoint()
{
    // Nothing the dying point does is signalled; unfixing gives the grid back its fixed-point
    // slot.
    blockSignals(true);
    if (m_fixed)
        SetFixed(false);
    DeleteMeasurements();
}

CBOPoint& CBOPoint::operator=(const CBOPoint& other)
{
    if (&other == this)
        return *this;
    // Old measurements go first, so the copies below do not join them.
    DeleteMeasurements();
    m_name = other.m_name;
    m_nameSetByHand = other.m_nameSetByHand;
    m_used = other.m_used;
    m_fixed = other.m_fixed;
    m_offset = other.m_offset;
    m_id = other.m_id;
    // check false: no limit, no refusal, no new time stamp; each copy keeps its marking.
    for (const CBOMeasurement* m : other.m_measurements)
        AddMeasurement(*m, false, true);
    // The cached values are taken from other after the adds, which recomputed them along the way.
    m_latestTime = other.m_latestTime;
    m_average = other.m_average;
    return *this;
}

int CBOPoint::GetClassId()
{
    return ClassId::CBOPoint;
}

void CBOPoint::SetModified(unsigned bits, bool deep)
{
    CBObject::SetModified(bits, deep);
    if (deep)
    {
        for (CBOMeasurement* m : std::as_const(m_measurements))
            m->SetModified(bits, deep);
    }
}

void CBOPoint::ClearModified(bool deep)
{
    CBObject::ClearModified(deep);
    if (deep)
    {
        for (CBOMeasurement* m : std::as_const(m_measurements))
            m->ClearModified(deep);
    }
}

void CBOPoint::ClearError(bool deep)
{
    CBObject::ClearError(deep);
    if (deep)
        ClearChildErrors(m_measurements, deep);
}

int CBOPoint::GetLastError(bool clear)
{
    if (const int own = CBObject::GetLastError(clear))
        return own;
    return FirstChildError(m_measurements, clear);
}

bool CBOPoint::Serialize(CBArchive& ar)
{
    // A frame that does not begin reads or writes nothing.
    if (!BeginObject(ar, ClassId::CBOPoint))
        return false;
    bool whole = true;
    if (ar.IsReading())
    {
        // Reading replaces the measurements rather than adding to them.
        DeleteMeasurements();
        ar >> m_name >> m_nameSetByHand >> m_used >> m_fixed >> m_offset;
        whole = ReadMeasurements(ar);
        // Average and latest time are not stored; they are rebuilt from what was read, even after
        // a failed read.
        CalculateAverage();
        UpdateLatestTime();
    }
    else
    {
        ar << m_name << m_nameSetByHand << m_used << m_fixed << m_offset;
        whole = WriteMeasurements(ar);
    }
    // The frame is closed even when the measurements failed.
    EndObject(ar, ClassId::CBOPoint);
    return whole && ar.IsOk();
}

bool CBOPoint::ReadMeasurements(CBArchive& ar)
{
    quint32 count = 0;
    ar >> count;
    if (!ar.CheckCount(count, minimalMeasurementBytes, serializeWhere))
        return false;
    for (quint32 i = 0; i < count; ++i)
    {
        qint32 type = -1;
        ar >> type;
        // No measurement is built after a failed read of the type code.
        CBOMeasurement* m = ar.IsOk() ? NewMeasurement(type) : nullptr;
        if (!m)
        {
            ar.RaiseReadError(serializeWhere);
            return false;
        }
        const bool read = m->Serialize(ar);
        // Adopted even on a failed read, so the list owns it and deletes it with the others.
        // Example: count 3 with an unknown second code keeps the first and returns false.
        Adopt(m);
        if (!read)
        {
            ar.RaiseReadError(serializeWhere);
            return false;
        }
    }
    return true;
}

bool CBOPoint::WriteMeasurements(CBArchive& ar)
{
    // A count of 0 goes out while the measurements stay in memory.
    if (AreMeasurementsOmitted())
    {
        ar << quint32(0);
        return true;
    }
    ar << quint32(m_measurements.size());
    for (CBOMeasurement* m : std::as_const(m_measurements))
    {
        ar << qint32(m->GetType());
        if (!m->Serialize(ar))
            return false;
    }
    return true;
}

bool CBOPoint::AreMeasurementsOmitted() const
{
    // Without a grid, or when the grid's work is not a CBOOmbrelWork, nothing is omitted.
    const auto* work = m_grid ? qobject_cast<CBOOmbrelWork*>(m_grid->GetWork()) : nullptr;
    return work && work->AreMeasurementsOmitted();
}

void CBOPoint::UpdateName() {}

// The sender is matched to second before first. On a new name the matching slot takes it and the
// other slot, when empty, takes its aggregator's current name; true means a name changed. Example:
// sender is second, secondName "A", name "B": secondName becomes "B", an empty firstName is filled
// from first, and true returns. A sender that is neither, or an unchanged name, gives false.
bool CBOPoint::FollowLineName(const QString& name, CBOPointAggregator* sender,
                              CBOPointAggregator* first, QString& firstName,
                              CBOPointAggregator* second, QString& secondName)
{
    if (!sender)
        return false;
    if (sender == second && name != secondName)
    {
        secondName = name;
        if (first && firstName.isEmpty())
            firstName = first->GetName();
        return true;
    }
    if (sender == first && name != firstName)
    {
        firstName = name;
        if (second && secondName.isEmpty())
            secondName = second->GetName();
        return true;
    }
    return false;
}

void CBOPoint::SetName(const QString& name)
{
    m_name = name;
    m_nameSetByHand = true;
    // The signal comes even when the name is unchanged.
    emit signalModified();
}

void CBOPoint::ClearManualName()
{
    if (!m_nameSetByHand)
        return;
    m_nameSetByHand = false;
    UpdateName();
    emit signalModified();
}

void CBOPoint::SetUsed(bool used)
{
    if (used == m_used)
        return;
    // An unused point cannot stay fixed; unfixing always succeeds, and its signal is held back so
    // only the one below goes out.
    if (!used)
    {
        const bool wasBlocked = blockSignals(true);
        SetFixed(false);
        blockSignals(wasBlocked);
    }
    m_used = used;
    emit signalModified();
}

bool CBOPoint::SetFixed(bool fixed)
{
    // No change: success without a signal.
    if (fixed == m_fixed)
        return true;
    // Fixing needs a free slot in the grid and a used point, in that order; only then is the
    // grid's count raised.
    if (m_grid && fixed)
    {
        if (!m_grid->CanAddFixedPoint())
        {
            RaiseRefusal(*this, setFixedWhere, FlatnessTextId::FixedPointLimit,
                         m_grid->GetMaxFixedPoints());
            return false;
        }
        if (!m_used)
        {
            RaiseRefusal(*this, setFixedWhere, RefusalText(FlatnessTextId::FixedPointNotUsed));
            return false;
        }
        m_grid->IncrementFixedCount();
    }
    else if (m_grid)
    {
        // The flags differ, so this branch is unfixing and gives the slot back.
        m_grid->DecrementFixedCount();
    }
    m_fixed = fixed;
    emit signalModified();
    return true;
}

bool CBOPoint::CanFix()
{
    // Without a grid there is no limit.
    return !m_grid || m_grid->CanAddFixedPoint();
}

void CBOPoint::SetOffset(const CBValue& offset)
{
    if (m_offset != offset)
    {
        m_offset = offset;
        emit signalModified();
    }
}

bool CBOPoint::HasOffset() const
{
    return m_offset.GetValue() != 0;
}

CBOResultXy CBOPoint::GetResult(int mode) const
{
    // The offset as a result with x 0 and the offset value as y.
    const CBOResultXy offset(0.0, m_offset.GetValue());
    // Mode 2 gives the average alone, mode 3 the offset alone, any other mode the average minus
    // the offset.
    switch (mode)
    {
    case 2:
        return m_average;
    case 3:
        return offset;
    default:
        return m_average - offset;
    }
}

CBOMeasurementParameters* CBOPoint::GetMeasurementParameters() const
{
    auto* work = m_grid ? qobject_cast<CBOOmbrelWork*>(m_grid->GetWork()) : nullptr;
    return work ? &work->GetParameters().GetMeasurementParameters() : nullptr;
}

CBOMeasurement* CBOPoint::GetMeasurement(int index) const
{
    return index >= 0 && index < m_measurements.size() ? m_measurements[index] : nullptr;
}

bool CBOPoint::CanAddMeasurement()
{
    // Without reachable parameters there is no limit, while GetRemainingMeasurements then reports
    // 0.
    if (!GetMeasurementParameters())
        return true;
    // Example: limit 10 with 10 measurements held gives a refusal naming 10.
    const int most = CBOMeasurementParameters::GetMaxMeasurementsPerPoint();
    if (GetMeasurementCount() < most)
        return true;
    RaiseRefusal(*this, addWhere, FlatnessTextId::MeasurementLimit, most);
    return false;
}

int CBOPoint::GetRemainingMeasurements() const
{
    if (!GetMeasurementParameters())
        return 0;
    return CBOMeasurementParameters::GetMaxMeasurementsPerPoint() - GetMeasurementCount();
}

void CBOPoint::Adopt(CBOMeasurement* measurement)
{
    // Every change of the measurement recomputes the point through slotMeasurementChange.
    connect(measurement, &CBObject::signalModified, this, &CBOPoint::slotMeasurementChange);
    m_measurements.append(measurement);
}

CBOMeasurement* CBOPoint::AddMeasurement(const CBOMeasurement& m, bool check, bool exclusive)
{
    if (check && !CanAddMeasurement())
        return nullptr;
    CBOMeasurement* copy = CopyOf(m);
    if (!copy)
        return nullptr;
    Adopt(copy);
    // Unchecked adds keep the copy's marking and give no signal.
    if (!check)
    {
        CalculateAverage();
        UpdateLatestTime();
        return copy;
    }
    // Own and copy signals are blocked so the marking changes below do not run
    // slotMeasurementChange again and again.
    const bool wasBlocked = blockSignals(true);
    copy->blockSignals(true);
    // Averaged beside the marked ones only where marking it would be allowed.
    const bool alone = exclusive || MarkingRefusal(GetMeasurementCount() - 1, false) != 0;
    if (alone)
    {
        // The copy is unmarked here too, and marked again just below.
        for (CBOMeasurement* other : std::as_const(m_measurements))
        {
            const bool otherBlocked = other->blockSignals(true);
            other->SetUsedToAverage(false);
            other->blockSignals(otherBlocked);
        }
    }
    copy->StampTime();
    copy->SetUsedToAverage(true);
    // Right when the copy stands alone; otherwise the average is recomputed below over all marked.
    m_average = copy->GetResult();
    m_latestTime = copy->GetTime();
    copy->blockSignals(false);
    blockSignals(wasBlocked);
    if (!alone)
        CalculateAverage();
    // One signal for the whole add.
    emit signalModified();
    return copy;
}

bool CBOPoint::RemoveMeasurementAt(int index)
{
    if (index < 0 || index >= m_measurements.size())
        return false;
    delete m_measurements.takeAt(index);
    CalculateAverage();
    // The newest measurement may have gone.
    UpdateLatestTime();
    emit signalModified();
    return true;
}

void CBOPoint::ClearMeasurements()
{
    DeleteMeasurements();
}

void CBOPoint::DeleteMeasurements()
{
    // A deleted measurement takes its connections with it, and nothing it
    // emits while it goes reaches the point.
    qDeleteAll(std::exchange(m_measurements, {}));
}

bool CBOPoint::IsMeasurementUsedToAverage(int index) const
{
    const CBOMeasurement* m = GetMeasurement(index);
    return m && m->IsUsedToAverage();
}

bool CBOPoint::HasMeasurementUsedToAverage() const
{
    for (const CBOMeasurement* m : m_measurements)
    {
        if (m->IsUsedToAverage())
            return true;
    }
    return false;
}

// Only the first marked measurement is looked at.
bool CBOPoint::IsUsedMeasurementMoved() const
{
    for (const CBOMeasurement* m : m_measurements)
    {
        if (m->IsUsedToAverage())
            return IsMove(m);
    }
    return false;
}

int CBOPoint::MarkingRefusal(int index, bool includeSelf) const
{
    const int count = GetMeasurementCount();
    // index must be valid. A move measurement is refused when any other one, or itself with
    // includeSelf, is marked.
    if (IsMove(m_measurements[index]))
    {
        for (int i = 0; i < count; ++i)
        {
            if ((i != index || includeSelf) && m_measurements[i]->IsUsedToAverage())
                return FlatnessTextId::MoveMeasurementAlone;
        }
        return 0;
    }
    // Towards the nearest marked measurement on each side: a move
    // measurement on the way, or that one itself, stands between.
    for (const int step : {1, -1})
    {
        bool moveBetween = false;
        for (int i = index + step; i >= 0 && i < count; i += step)
        {
            const CBOMeasurement* m = m_measurements[i];
            // The flag is set before the marked check, so a marked move measurement refuses by
            // itself.
            moveBetween = moveBetween || IsMove(m);
            if (!m->IsUsedToAverage())
                continue;
            if (moveBetween)
                return FlatnessTextId::MoveMeasurementBetween;
            break;
        }
    }
    return 0;
}

bool CBOPoint::SetMeasurementUsedToAverage(int a_iIndex, bool a_bSetToAvg)
{
    CBOMeasurement* m = GetMeasurement(a_iIndex);
    if (!m)
        return false;
    // Unmarking is never refused.
    if (a_bSetToAvg)
    {
        if (const int refusal = MarkingRefusal(a_iIndex, true))
        {
            RaiseRefusal(*this, markWhere, RefusalText(refusal));
            return false;
        }
    }
    m->SetUsedToAverage(a_bSetToAvg);
    return true;
}

bool CBOPoint::SetMeasurementUsedToAverage(CBOMeasurement* measurement, bool setToAvg)
{
    const int index = int(m_measurements.indexOf(measurement));
    // A measurement not held gives -1 and false.
    return index >= 0 && SetMeasurementUsedToAverage(index, setToAvg);
}

void CBOPoint::CalculateAverage()
{
    CBOResultXy sum(0.0, 0.0);
    int n = 0;
    for (const CBOMeasurement* m : std::as_const(m_measurements))
    {
        if (!m->IsUsedToAverage())
            continue;
        sum += m->GetResult();
        ++n;
    }
    // No marked measurement leaves the average undefined rather than dividing by 0. Example: two
    // marked results are summed and the sum divided by 2.
    if (n == 0)
        m_average.SetUndefined();
    else
        m_average = sum / double(n);
}

void CBOPoint::UpdateLatestTime()
{
    QDateTime latest;
    for (const CBOMeasurement* m : std::as_const(m_measurements))
    {
        // As stored: the measurement's local wall clock costs a zone lookup,
        // and a load updates the point after every measurement it reads.
        const QDateTime& t = m->m_time;
        // Invalid times are skipped; with none valid the latest time is null.
        if (t.isValid() && (!latest.isValid() || t > latest))
            latest = t;
    }
    m_latestTime = latest;
}

void CBOPoint::slotMeasurementChange()
{
    // Average before time before signal, so listeners see both updated.
    CalculateAverage();
    UpdateLatestTime();
    emit signalModified();
}
