/*
 * Holds a plane's measurements as owned objects of six kinds and derives the plane's results from
 * them. Measurements enter only as copies made by NewOfKind: from a source in AddMeasurement, or
 * from a kind code while reading. Adopt wires each one to the plane, so a measurement deleted
 * elsewhere drops out of the list. The element type and the job's last laser setup decide which
 * kinds a plane accepts and its measuring class, while the job's splice decides which setups count
 * together. Results are means over selected measurements, walked newest first and stopping at the
 * newest Move.
 */
#include "CBHMeasurementPlane.h"

#include "CBArchive.h"
#include "CBBusinessSettings.h"
#include "CBHElement.h"
#include "CBHLaserSetup.h"
#include "CBHMeasurementXyAbsolute.h"
#include "CBHMeasurementXyManual.h"
#include "CBHMeasurementXyMove.h"
#include "CBHMeasurementXyOrthodoxTurbine.h"
#include "CBHMeasurementXyOval.h"
#include "CBHMeasurementXyTwoPoints.h"
#include "CBHOverhaul.h"
#include "CBHOverhaulStructure.h"
#include "CQVUnit.h"
#include "ChangeField.h"
#include "ClassIds.h"
#include "ErrorCodes.h"
#include "MessageIds.h"
#include "Undefined.h"

#include <QSignalBlocker>

#include <algorithm>
#include <new>
#include <utility>

namespace
{
// An entry is its kind code and a frame at least.
constexpr qint64 leastEntryBytes = 4 + CBArchive::FRAME_HEAD_BYTES;
// GetMeanQualityText always shows two decimals, whatever the unit system.
constexpr int qualityDecimals = 2;

// Element types whose planes take every kind of measurement, unless the
// laser rotates; type 6 takes the manual and the absolute kind, or only the
// manual one under a rotating laser.
bool IsMeasuringClassOneType(int elementType)
{
    return (elementType >= 0 && elementType <= 4) || elementType == 7 || elementType == 8;
}
constexpr int singleKindElementType = 6;
// GetMeasuringClass answers this for type 6 when the laser does not rotate.
constexpr int measuringClassThree = 3;

// GetKind answers its class's constant and changes nothing.
int KindOf(const CBHMeasurementXy& measurement)
{
    return const_cast<CBHMeasurementXy&>(measurement).GetKind();
}

// With a source, the kind's copying constructor is used; otherwise a default measurement of that
// kind is made.
template <typename Kind> CBHMeasurementXy* Make(const CBHMeasurementXy* source, QObject* parent)
{
    return source ? new Kind(source, parent) : new Kind(parent);
}

// A measurement of kind (a copy of source when given) with parent; null for
// a kind outside 0 to 5 or when it cannot be made.
CBHMeasurementXy* NewOfKind(int kind, const CBHMeasurementXy* source, QObject* parent) noexcept
{
    // A failed allocation is caught and answered with null, as the noexcept signature requires.
    try
    {
        switch (kind)
        {
        case CBHMeasurementXy::KindManual:
            return Make<CBHMeasurementXyManual>(source, parent);
        case CBHMeasurementXy::KindOval:
            return Make<CBHMeasurementXyOval>(source, parent);
        case CBHMeasurementXy::KindMove:
            return Make<CBHMeasurementXyMove>(source, parent);
        case CBHMeasurementXy::KindAbsolute:
            return Make<CBHMeasurementXyAbsolute>(source, parent);
        case CBHMeasurementXy::KindTwoPoints:
            return Make<CBHMeasurementXyTwoPoints>(source, parent);
        case CBHMeasurementXy::KindOrthodoxTurbine:
            return Make<CBHMeasurementXyOrthodoxTurbine>(source, parent);
        default:
            return nullptr;
        }
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

// The measurement must not be null, and a measurement without a setup never belongs to any setup
// id.
bool BelongsTo(const CBHMeasurementXy* measurement, int setupId)
{
    const CBHLaserSetup* setup = measurement->GetLaserSetup();
    return setup && setup->GetId() == setupId;
}

// The mean of the defined values; undefined when there are none.
double MeanOfDefined(const QList<double>& values)
{
    // Example: 1.0, undefined and 3.0 give 4.0 / 2 = 2.0.
    double sum = 0.0;
    int count = 0;
    for (const double value : values)
    {
        if (value == UNDEFINED_DOUBLE)
            continue;
        sum += value;
        ++count;
    }
    return count == 0 ? UNDEFINED_DOUBLE : sum / count;
}

QString FixedText(double value, int decimals)
{
    if (value == UNDEFINED_DOUBLE)
        return QString::fromLatin1(UNDEFINED_TEXT);
    // Fixed notation rounds to the given decimals, so 1.236 with 2 decimals gives "1.24".
    return QStringLiteral("%1").arg(value, 1, 'f', decimals);
}
} // namespace

CBHMeasurementPlane::CBHMeasurementPlane(QObject* parent, const char* name)
    : CBHResultPlane(parent, name)
{
}

CBHMeasurementPlane::CBHMeasurementPlane(double innerDistance, QObject* parent, const char* name)
    : CBHResultPlane(innerDistance, parent, name)
{
}

CBHMeasurementPlane::CBHMeasurementPlane(const CBHMeasurementPlane* source, QObject* parent,
                                         const char* name)
    : CBHResultPlane(source, parent, name)
{
    if (!source)
        return;
    // The blocker silences this plane's signals while the copies are added and releases them when
    // the constructor ends.
    const QSignalBlocker quiet(this);
    m_measurable = source->m_measurable;
    CopyListOfMeasurements(*source);
}

CBHMeasurementPlane::~CBHMeasurementPlane()
{
    // The measurements are deleted here, and a signal is given as the plane goes.
    RemoveAllMeasurements();
}

int CBHMeasurementPlane::GetClassId()
{
    return ClassId::CBHMeasurementPlane;
}

void CBHMeasurementPlane::SetModified(unsigned bits, bool deep)
{
    // The base class is marked first; the measurements follow only when asked deeply.
    CBHResultPlane::SetModified(bits, deep);
    if (!deep)
        return;
    for (CBHMeasurementXy* measurement : m_measurements)
        measurement->SetModified(bits, deep);
}

void CBHMeasurementPlane::ClearModified(bool deep)
{
    CBHResultPlane::ClearModified(deep);
    if (!deep)
        return;
    for (CBHMeasurementXy* measurement : m_measurements)
        measurement->ClearModified(deep);
}

void CBHMeasurementPlane::ClearError(bool deep)
{
    CBHResultPlane::ClearError(deep);
    if (deep)
        ClearChildErrors(m_measurements, deep);
}

int CBHMeasurementPlane::GetLastError(bool clear)
{
    // The plane's own error comes first; only without one is the first measurement error answered,
    // and clear is passed on to it.
    if (const int own = CBHResultPlane::GetLastError(clear))
        return own;
    return FirstChildError(m_measurements, clear);
}

bool CBHMeasurementPlane::Serialize(CBArchive& ar)
{
    // The base plane's data is written or read inside this class's frame, ahead of the measurement
    // list.
    if (!BeginObject(ar, ClassId::CBHMeasurementPlane) || !CBHResultPlane::Serialize(ar))
        return false;
    if (ar.IsReading())
    {
        if (!ReadMeasurements(ar))
            return false;
    }
    else
    {
        // Each measurement is written after its kind code, so reading can build the right class
        // before the measurement reads its own frame.
        ar << quint32(m_measurements.size());
        for (CBHMeasurementXy* measurement : m_measurements)
        {
            ar << measurement->GetKind();
            if (!measurement->Serialize(ar))
                return false;
        }
    }
    EndObject(ar, ClassId::CBHMeasurementPlane);
    return ar.IsOk();
}

bool CBHMeasurementPlane::ReadMeasurements(CBArchive& ar)
{
    constexpr const char* where = "CBHMeasurementPlane::Serialize()";
    // Existing measurements are dropped before reading, so the plane ends up holding only what the
    // archive holds.
    RemoveAllMeasurements();
    quint32 count = 0;
    ar >> count;
    // Before each entry, CheckCount weighs the entries still to come against leastEntryBytes, so
    // an inflated count stops the loop rather than being trusted.
    for (qint64 i = 0; ar.CheckCount(qint64(count) - i, leastEntryBytes, where) && i < count; ++i)
    {
        int kind = -1;
        ar >> kind;
        if (!ar.IsOk())
            return false;
        // Every later entry would be read from the unknown kind's bytes.
        CBHMeasurementXy* measurement = NewOfKind(kind, nullptr, this);
        if (!measurement)
        {
            ar.RaiseReadError(where);
            return false;
        }
        // The measurement knows its plane while it reads its own data; Adopt sets it again and
        // adds the connections.
        measurement->SetPlane(this);
        if (!measurement->Serialize(ar))
        {
            // A measurement that failed to read is never adopted, but those read before it stay in
            // the list.
            delete measurement;
            return false;
        }
        Adopt(measurement);
    }
    return ar.IsOk();
}

void CBHMeasurementPlane::SetElement(CBHElement* element)
{
    // A null element is ignored, and the plane keeps its current element and links.
    if (!element)
        return;
    CBHResultPlane::SetElement(element);
    // The measurements name their setups by id; the job of the element's
    // structure has them.
    if (const CBHOverhaul* job = GetOverhaul())
    {
        // Each measurement's setup is looked up again by id, and an id the job lacks leaves that
        // measurement without a setup.
        for (CBHMeasurementXy* measurement : std::as_const(m_measurements))
            measurement->SetLaserSetup(job->FindLaserSetup(measurement->GetLaserSetupId()));
    }
}

void CBHMeasurementPlane::Assign(const CBHMeasurementPlane& other)
{
    // Unlike the copying constructor, nothing is silenced here, so the copy signals as it goes.
    CBHResultPlane::Assign(other);
    m_measurable = other.m_measurable;
    CopyListOfMeasurements(other);
}

CBHMeasurementXy* CBHMeasurementPlane::GetLastMeasurement() const
{
    return m_measurements.isEmpty() ? nullptr : m_measurements.constLast();
}

CBHMeasurementXy* CBHMeasurementPlane::GetMeasurement(int index) const
{
    // An index out of range answers null; GetMeasurementAt below works the same way.
    return m_measurements.value(index, nullptr);
}

CBHMeasurementXy* CBHMeasurementPlane::GetMeasurementAt(int index) const
{
    return m_measurements.value(index, nullptr);
}

CBHMeasurementXy* CBHMeasurementPlane::FindLastMeasurementOfSetup(int setupId) const
{
    // The search runs from the end, so the newest measurement of the setup is found.
    const auto found =
        std::find_if(m_measurements.crbegin(), m_measurements.crend(),
                     [setupId](const CBHMeasurementXy* m) { return BelongsTo(m, setupId); });
    return found == m_measurements.crend() ? nullptr : *found;
}

CBHMeasurementXy* CBHMeasurementPlane::AddMeasurement(const CBHMeasurementXy& measurement,
                                                      bool deselectOthers)
{
    CBHLaserSetup* setup = measurement.GetLaserSetup();
    const int kind = KindOf(measurement);
    // The copy's class comes from the source's kind, and the plane becomes its QObject parent and
    // owner.
    CBHMeasurementXy* copy = NewOfKind(kind, &measurement, this);
    if (!copy)
        return nullptr;
    // The setup is set on the copy explicitly instead of being left to the copying constructor.
    copy->SetLaserSetup(setup);
    // The measurements of a rotating laser all count together.
    const bool rotating = setup && setup->GetType() == CBHLaserSetup::Type2;
    // Other measurements are deselected only when asked, when the laser does not rotate, and when
    // the newcomer is a Move or is selected itself.
    if (deselectOthers && !rotating && (kind == CBHMeasurementXy::KindMove || copy->IsSelected()))
    {
        for (CBHMeasurementXy* other : m_measurements)
            other->Select(false);
    }
    Adopt(copy);
    if (setup)
        setup->SetMeasured(true);
    emit signalModified();
    // Any added measurement makes the plane measurable again.
    SetMeasurable(true);
    return copy;
}

void CBHMeasurementPlane::Adopt(CBHMeasurementXy* measurement)
{
    // A measurement deleted anywhere else leaves the list through slotMeasurementRemoved, so the
    // list holds no dangling pointers.
    connect(measurement, &QObject::destroyed, this, &CBHMeasurementPlane::slotMeasurementRemoved);
    connect(measurement, &CBObject::signalModified, this, &CBHMeasurementPlane::slotChildModified);
    measurement->SetPlane(this);
    m_measurements.append(measurement);
}

bool CBHMeasurementPlane::RemoveMeasurementAt(int index, bool removeLinked)
{
    if (index < 0 || index >= m_measurements.size())
        return false;
    // The measurement is taken out before it is deleted, so its destroyed signal finds nothing
    // left to erase.
    CBHMeasurementXy* measurement = m_measurements.takeAt(index);
    const auto* move = qobject_cast<CBHMeasurementXyMove*>(measurement);
    if (removeLinked && move && move->GetMoveMode() == CBHMeasurementXyMove::MoveCarriedOver)
        TakeLinkedMoves(*measurement);
    emit signalModified();
    delete measurement;
    return true;
}

// The measurements a carried-over Move made in other planes are Moves of its
// setup and date-time; the date-time alone is shared by unrelated ones (every
// new measurement is dated 1900-01-01 00:00).
void CBHMeasurementPlane::TakeLinkedMoves(CBHMeasurementXy& move)
{
    const CBHOverhaulStructure* structure = GetStructure();
    for (int i = 0; structure && i < structure->GetPlaneCount(); ++i)
    {
        CBHMeasurementPlane* plane = structure->GetPlane(i);
        if (plane == this)
            continue;
        // A copy of the list is walked because TakeMeasurement removes entries from the original.
        for (CBHMeasurementXy* other : QList<CBHMeasurementXy*>(plane->m_measurements))
        {
            if (other->GetKind() == CBHMeasurementXy::KindMove &&
                other->GetLaserSetupId() == move.GetLaserSetupId() &&
                other->GetDateTime() == move.GetDateTime())
                plane->TakeMeasurement(other);
        }
    }
}

bool CBHMeasurementPlane::TakeMeasurement(CBHMeasurementXy* measurement)
{
    // The measurement is only unlisted: it is not deleted, and its parent and connections stay.
    const qsizetype index = m_measurements.indexOf(measurement);
    if (index < 0)
        return false;
    m_measurements.removeAt(index);
    emit signalModified();
    return true;
}

void CBHMeasurementPlane::slotMeasurementRemoved(QObject* object)
{
    // Called while the object goes: only its address is compared.
    const auto found = std::find_if(m_measurements.cbegin(), m_measurements.cend(),
                                    [object](const CBHMeasurementXy* m)
                                    { return static_cast<const QObject*>(m) == object; });
    if (found == m_measurements.cend())
        return;
    m_measurements.erase(found);
    emit signalModified();
}

void CBHMeasurementPlane::RemoveAllMeasurements()
{
    // RemoveAllMeasurements signals even when the list was already empty.
    DeleteMeasurements();
    emit signalModified();
}

void CBHMeasurementPlane::DeleteMeasurements()
{
    // The member is emptied before the deletes run, so the destroyed slots see an empty list and
    // leave it alone.
    qDeleteAll(std::exchange(m_measurements, {}));
}

int CBHMeasurementPlane::IndexOfMeasurement(const CBHMeasurementXy* measurement) const
{
    return int(m_measurements.indexOf(measurement));
}

int CBHMeasurementPlane::GetMeasurementCountOfSetup(int setupId) const
{
    return int(std::count_if(m_measurements.cbegin(), m_measurements.cend(),
                             [setupId](const CBHMeasurementXy* m)
                             { return BelongsTo(m, setupId); }));
}

int CBHMeasurementPlane::GetMeasurementCount() const
{
    return int(m_measurements.size());
}

int CBHMeasurementPlane::GetSelectedCountOfSetup(int setupId) const
{
    return int(std::count_if(m_measurements.cbegin(), m_measurements.cend(),
                             [setupId](CBHMeasurementXy* m)
                             { return BelongsTo(m, setupId) && m->IsSelected(); }));
}

int CBHMeasurementPlane::GetSelectedCount() const
{
    return int(std::count_if(m_measurements.cbegin(), m_measurements.cend(),
                             [](CBHMeasurementXy* m) { return m->IsSelected(); }));
}

int CBHMeasurementPlane::GetMeasurementIndexOfSetup(int setupId, int n) const
{
    for (int i = 0; i < m_measurements.size(); ++i)
    {
        // n counts down only on the setup's own measurements, so n is 0-based. With setups A, B,
        // A, asking for A with n = 1 gives index 2, and a missing one gives -1.
        if (BelongsTo(m_measurements[i], setupId) && n-- == 0)
            return i;
    }
    return -1;
}

int CBHMeasurementPlane::ElementType() const
{
    const CBHElement* element = GetElement();
    // The -1 for a plane without an element is neither a class-one type nor type 6, so no kind can
    // be added and the measuring class is 0.
    return element ? element->GetType() : -1;
}

const CBHLaserSetup* CBHMeasurementPlane::JobsLastLaserSetup() const
{
    const CBHOverhaul* job = GetOverhaul();
    return job ? job->GetLastLaserSetup() : nullptr;
}

bool CBHMeasurementPlane::IsRotating() const
{
    const CBHLaserSetup* last = JobsLastLaserSetup();
    // Rotation is judged only by the job's last setup, not by the setups of the measurements
    // already held.
    return last && last->IsType2();
}

bool CBHMeasurementPlane::CanAddKind(int kind) const
{
    if (kind < CBHMeasurementXy::KindManual || kind > CBHMeasurementXy::KindOrthodoxTurbine)
        return false;
    const int type = ElementType();
    // Example: type 3 under a rotating laser takes every kind but Absolute; type 6 under it takes
    // Manual only; type 5 takes none.
    if (IsMeasuringClassOneType(type))
        return !IsRotating() || kind != CBHMeasurementXy::KindAbsolute;
    if (type == singleKindElementType)
        return kind == CBHMeasurementXy::KindManual ||
               (!IsRotating() && kind == CBHMeasurementXy::KindAbsolute);
    return false;
}

void CBHMeasurementPlane::Reset()
{
    RemoveAllMeasurements();
    // Only the list removal signals; the measurable flag is set without a signal of its own.
    m_measurable = true;
}

bool CBHMeasurementPlane::HasSelectedMove() const
{
    return std::any_of(m_measurements.cbegin(), m_measurements.cend(),
                       [](CBHMeasurementXy* m)
                       { return m->GetKind() == CBHMeasurementXy::KindMove && m->IsSelected(); });
}

bool CBHMeasurementPlane::HasMeasurementOfSetup(const CBHLaserSetup* setup,
                                                bool includeUnselected) const
{
    return setup && std::any_of(m_measurements.cbegin(), m_measurements.cend(),
                                [&](CBHMeasurementXy* m) {
                                    // The setup is matched by object identity, not by id.
                                    return m->GetLaserSetup() == setup &&
                                           (includeUnselected || m->IsSelected());
                                });
}

int CBHMeasurementPlane::GetSelectedCountOtherKinds(int kind) const
{
    return int(std::count_if(m_measurements.cbegin(), m_measurements.cend(),
                             [kind](CBHMeasurementXy* m)
                             { return m->GetKind() != kind && m->IsSelected(); }));
}

bool CBHMeasurementPlane::HasKindFrom(int kind, int fromIndex) const
{
    // fromIndex is clamped, so a negative index searches the whole list and one past the end finds
    // nothing.
    return std::any_of(
        m_measurements.cbegin() + std::clamp<qsizetype>(fromIndex, 0, m_measurements.size()),
        m_measurements.cend(), [kind](CBHMeasurementXy* m) { return m->GetKind() == kind; });
}

bool CBHMeasurementPlane::CopyListOfMeasurements(const CBHMeasurementPlane& other)
{
    // Copying from itself would delete its own source, so the list is left as it is.
    if (&other == this)
        return true;
    RemoveAllMeasurements();
    for (const CBHMeasurementXy* measurement : other.m_measurements)
    {
        if (!AddMeasurement(*measurement, false))
        {
            RaiseError(ErrorCode::Creation, MessageId::Bore,
                       QStringLiteral("CBHMeasurementPlane::CopyListOfMeasurements"),
                       QString(QLatin1String("")));
            // After a failed copy the plane is left empty, not with part of the list.
            RemoveAllMeasurements();
            return false;
        }
    }
    return true;
}

bool CBHMeasurementPlane::IsMeasurable() const
{
    return m_measurable;
}

void CBHMeasurementPlane::SetMeasurable(bool measurable)
{
    if (ChangeField(m_measurable, measurable))
        emit signalModified();
}

bool CBHMeasurementPlane::IsControlSensorUsable() const
{
    const CBHLaserSetup* last = JobsLastLaserSetup();
    // Without a last setup in the job, only the measurable flag decides.
    return m_measurable && (!last || last->IsControlSensorEnabled());
}

int CBHMeasurementPlane::GetMeasuringClass() const
{
    const int type = ElementType();
    if (IsMeasuringClassOneType(type))
        return 1;
    // Type 6 under a rotating laser falls through to class 0.
    if (type == singleKindElementType && !IsRotating())
        return measuringClassThree;
    return 0;
}

bool CBHMeasurementPlane::HasMeasuringClassOne() const
{
    return IsMeasuringClassOneType(ElementType());
}

template <typename Accepts, typename Contribution>
CBHResultXy CBHMeasurementPlane::MeanResult(Accepts accepts, Contribution contribution) const
{
    // An auxiliary plane never has a result, whatever it holds.
    if (GetType() == PlaneAuxiliary)
        return CBHResultXy();
    CBHResultXy sum(0.0, 0.0);
    sum.SetDeviation(0.0);
    int count = 0;
    // The walk runs newest first and ends at the newest Move, which is itself counted if accepted.
    // Example: selected results (1,1), Move (2,2), (4,4) in list order give the mean of (4,4) and
    // (2,2), which is (3,3).
    for (auto it = m_measurements.crbegin(); it != m_measurements.crend(); ++it)
    {
        CBHMeasurementXy& measurement = **it;
        if (accepts(measurement))
        {
            const CBHResultXy result = contribution(measurement);
            // An accepted measurement with an undefined result is skipped and does not lower the
            // mean.
            if (result.IsDefined())
            {
                sum += result;
                ++count;
            }
        }
        if (measurement.GetKind() == CBHMeasurementXy::KindMove)
            break;
    }
    if (count == 0)
        return CBHResultXy();
    sum /= count;
    return sum;
}

CBHResultXy CBHMeasurementPlane::GetResult() const
{
    // Every selected measurement counts, its result spliced with no reference setup.
    return MeanResult([](CBHMeasurementXy& m) { return m.IsSelected(); },
                      [](CBHMeasurementXy& m) { return m.GetSplicedResult(nullptr); });
}

CBHResultXy CBHMeasurementPlane::GetResultInSetup(const CBHLaserSetup* reference) const
{
    if (!reference)
        return CBHResultXy();
    const QList<qint32> accepted = SetupsConnectedTo(reference->GetId());
    return MeanResult(
        [&accepted](CBHMeasurementXy& m)
        {
            const CBHLaserSetup* setup = m.GetLaserSetup();
            // Only selected measurements of the reference setup, or of a setup the splice connects
            // to it, count, each spliced into the reference.
            return setup && accepted.contains(setup->GetId()) && m.IsSelected();
        },
        [reference](CBHMeasurementXy& m) { return m.GetSplicedResult(reference); });
}

QList<qint32> CBHMeasurementPlane::SetupsConnectedTo(int setupId) const
{
    QList<qint32> setups;
    if (const CBHOverhaul* job = GetOverhaul())
        job->GetSplice().GetConnectedSetups(setupId, setups);
    // The setup itself is always in the list, even without a job or a splice connection.
    setups.append(setupId);
    return setups;
}

bool CBHMeasurementPlane::HasMeasurements(int mode, bool includeUnselected, int setupId) const
{
    const CBHOverhaul* job = GetOverhaul();
    switch (mode)
    {
    case 1:
    {
        // Of the job's last setup; without a selected one, an empty plane.
        const CBHLaserSetup* last = JobsLastLaserSetup();
        if (last && last->IsSelected())
            return HasMeasurementOfSetup(last, includeUnselected);
        return m_measurements.isEmpty();
    }
    case 2:
    {
        // Of the setups connected to setupId, the job's reference for -1.
        if (!job)
            return false;
        int id = setupId;
        if (id == -1)
        {
            const CBHLaserSetup* reference = job->GetReferenceLaserSetup();
            id = reference ? reference->GetId() : -1;
        }
        if (id < 0)
            return false;
        const QList<qint32> accepted = SetupsConnectedTo(id);
        return std::any_of(m_measurements.cbegin(), m_measurements.cend(),
                           [&](CBHMeasurementXy* m)
                           {
                               const CBHLaserSetup* setup = m->GetLaserSetup();
                               // Membership is checked by setup id, while selection needs both the
                               // measurement and its setup object to be selected.
                               return accepted.contains(m->GetLaserSetupId()) &&
                                      (includeUnselected ||
                                       (m->IsSelected() && setup && setup->IsSelected()));
                           });
    }
    default:
        // Any measurement counts when unselected ones are included; otherwise at least one must be
        // selected.
        return std::any_of(m_measurements.cbegin(), m_measurements.cend(),
                           [includeUnselected](CBHMeasurementXy* m)
                           { return includeUnselected || m->IsSelected(); });
    }
}

double CBHMeasurementPlane::GetMeanOvalDeviation() const
{
    QList<double> deviations;
    for (CBHMeasurementXy* measurement : m_measurements)
    {
        auto* oval = qobject_cast<CBHMeasurementXyOval*>(measurement);
        // Only selected Oval measurements contribute, and their undefined deviations are skipped
        // by the mean.
        if (oval && measurement->IsSelected())
            deviations.append(oval->GetStandardDeviation());
    }
    return MeanOfDefined(deviations);
}

QString CBHMeasurementPlane::GetMeanOvalDeviationText() const
{
    CBBusinessSettings* settings = CBBusinessSettings::PeekInstance();
    // Without a settings instance the metric system is assumed; the text shows one decimal more
    // than the system's fine lengths.
    const int system = settings ? settings->GetUnitSystem() : int(CQVUnit::UnitMetric);
    return FixedText(GetMeanOvalDeviation(), CQVUnit::GetSystemFineLengthDecimals(system) + 1);
}

double CBHMeasurementPlane::GetMeanQuality(int criterion, int setupId) const
{
    QList<double> qualities;
    for (CBHMeasurementXy* measurement : m_measurements)
    {
        if (measurement->IsSelected() &&
            (setupId == -1 || measurement->GetLaserSetupId() == setupId))
            qualities.append(measurement->GetQuality(criterion));
    }
    return MeanOfDefined(qualities);
}

QString CBHMeasurementPlane::GetMeanQualityText(int criterion, int setupId) const
{
    return FixedText(GetMeanQuality(criterion, setupId), qualityDecimals);
}
