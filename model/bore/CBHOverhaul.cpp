/*
 * Represents a bore or centerline job: its laser setups, properties, splice, plane structure, job
 * group and result type, and reads or writes them as one archive frame after a file header. The
 * setups are Qt children of the job, and m_laserSetups keeps their order. Each setup's destroyed
 * signal is connected to slotLaserSetupRemoved, so a setup deleted elsewhere leaves the list.
 * Construction, assignment and loading all end in RelinkById, which links planes, measurements and
 * the splice by id to this job's own objects. Init must run in every constructor, because it
 * points the structure, the splice and the group back at this job.
 */
#include "CBHOverhaul.h"

#include "CBArchive.h"
#include "CBBusinessSettings.h"
#include "CBHElement.h"
#include "CBHLaserSetup.h"
#include "CBHMeasurementPlane.h"
#include "CBHMeasurementXy.h"
#include "CBValidator.h"
#include "CITranslator.h"
#include "CQVUnit.h"
#include "ClassIds.h"
#include "LimitCheck.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace
{
constexpr int jobTypeTextId = 10052;
constexpr int templateSetupNameTextId = 10075;
constexpr int setupNameTextId = 10894;

// Both defaults are returned in mm; the inch value is converted when GetDefaultDistance returns
// it.
constexpr double defaultDistanceMm = 100.0;
constexpr double defaultDistanceInch = 4.0;

// A setup frame holds at least its head.
constexpr qint64 minimalSetupBytes = CBArchive::FRAME_HEAD_BYTES;

// Every "%1" in the translated text becomes the number, so SetupName(3) puts "3" where the
// placeholder stood.
QString SetupName(int number)
{
    QString name = GetTranslatedString(setupNameTextId);
    return name.replace(QLatin1String("%1"), QString::number(number));
}
} // namespace

// The members start empty and belong to this job; Init then links them to each other.
CBHOverhaul::CBHOverhaul(QObject* parent, const char* name)
    : CBMeasurementWork(parent, name), m_properties(this, "Properties"),
      m_structure(this, "Structure"), m_overhaulGroup(CBHGroup::TypeJob, this, "OverhaulGroup"),
      m_splice(this, nullptr), m_resultType(this, nullptr)
{
    Init();
}

// The members are copy-constructed from other. Init then renames the job group to "Overhaul",
// which is why other's group name is set again afterwards.
CBHOverhaul::CBHOverhaul(const CBHOverhaul* other, QObject* parent, const char* name)
    : CBMeasurementWork(other, parent, name),
      m_properties(other ? &other->m_properties : nullptr, this, "Properties"),
      m_structure(other ? &other->m_structure : nullptr, this, "Structure"),
      m_overhaulGroup(other ? &other->m_overhaulGroup : nullptr, this, "OverhaulGroup"),
      m_splice(other ? &other->m_splice : nullptr, this, nullptr),
      m_resultType(other ? &other->m_resultType : nullptr, this, nullptr)
{
    Init();
    if (!other)
        return;
    // The setups must be copied before RelinkById, because measurements find their setups by id in
    // this job's list.
    CopyLaserSetups(*other);
    m_fileHeader.SetHeader(other->m_fileHeader.GetHeader());
    m_fileHeader.SetUserStrings(other->m_fileHeader.GetUserStrings());
    // The preset planes and the name are copied explicitly after Init has reset the group.
    m_overhaulGroup.CopyPresetPlanes(other->m_overhaulGroup);
    m_overhaulGroup.SetName(other->m_overhaulGroup.GetName());
    // Without this step the copied planes and measurements could still point at other's elements
    // and setups.
    RelinkById();
}

CBHOverhaul::~CBHOverhaul()
{
    // The members die one after the other and the setups with the Qt object
    // after them: nothing may reach a job that is half gone.
    m_structure.SetOverhaul(nullptr);
    m_splice.SetOverhaul(nullptr);
    for (CBHLaserSetup* setup : std::as_const(m_laserSetups))
        disconnect(setup, nullptr, this, nullptr);
}

void CBHOverhaul::Init()
{
    // The structure and the splice find the job through this back pointer; the destructor clears
    // it again.
    m_structure.SetOverhaul(this);
    m_overhaulGroup.SetName(QStringLiteral("Overhaul"));
    m_overhaulGroup.SetStructure(&m_structure);
    m_splice.SetOverhaul(this);
    m_template = false;
    // Qt::UniqueConnection keeps a second Init on the same object from forwarding each change
    // twice.
    connect(&m_structure, &CBObject::signalModified, this, &CBHOverhaul::slotChildModified,
            Qt::UniqueConnection);
}

CBHOverhaul& CBHOverhaul::operator=(const CBHOverhaul& other)
{
    // Without this guard, DeleteLaserSetups would delete other's setups before CopyLaserSetups
    // could read them.
    if (&other == this)
        return *this;
    CBMeasurementWork::operator=(other);
    // The old setups go first, so the list holds only the copies and no id appears twice.
    DeleteLaserSetups();
    CopyLaserSetups(other);
    m_fileHeader.SetHeader(other.m_fileHeader.GetHeader());
    m_fileHeader.SetUserStrings(other.m_fileHeader.GetUserStrings());
    m_properties = other.m_properties;
    m_splice = other.m_splice;
    m_structure = other.m_structure;
    // The back pointers are set again after each assignment, so the structure and the splice refer
    // to this job and not to other.
    m_structure.SetOverhaul(this);
    m_splice.SetOverhaul(this);
    m_overhaulGroup = other.m_overhaulGroup;
    // The group's assignment takes other's structure along.
    m_overhaulGroup.SetStructure(&m_structure);
    m_resultType.Assign(other.m_resultType);
    // RelinkById runs last, when the setups, the structure and the splice are all in place.
    RelinkById();
    emit signalModified();
    return *this;
}

void CBHOverhaul::AssignOverhaulGroup(const CBHGroup& group)
{
    // As in operator=, the group is pointed back at this job's structure after the assignment.
    m_overhaulGroup = group;
    m_overhaulGroup.SetStructure(&m_structure);
}

void CBHOverhaul::Adopt(CBHLaserSetup* setup)
{
    // Adopt is the only place that appends to m_laserSetups; AddLaserSetup and CopyLaserSetups
    // both go through it.
    setup->SetOverhaul(this);
    m_laserSetups.append(setup);
    // QObject::destroyed fires from the QObject destructor, so slotLaserSetupRemoved gets a
    // pointer to compare and nothing more.
    connect(setup, &QObject::destroyed, this, &CBHOverhaul::slotLaserSetupRemoved);
}

void CBHOverhaul::CopyLaserSetups(const CBHOverhaul& other)
{
    for (const CBHLaserSetup* source : other.m_laserSetups)
    {
        // The job is the Qt parent, so a copy that later leaves the list is still deleted with the
        // job.
        auto* copy =
            new CBHLaserSetup(source->GetType(), this, source->objectName().toLatin1().constData());
        // The whole setup, its id included: measurements and splices name it.
        *copy = *source;
        Adopt(copy);
    }
}

void CBHOverhaul::DeleteLaserSetups()
{
    // The list is emptied before any delete, so anything that runs during a deletion sees no stale
    // entries.
    const QList<CBHLaserSetup*> setups = std::exchange(m_laserSetups, {});
    for (CBHLaserSetup* setup : setups)
    {
        // Disconnecting first keeps slotLaserSetupRemoved, and its signalModified, from firing for
        // each deleted setup.
        disconnect(setup, nullptr, this, nullptr);
        delete setup;
    }
}

QList<CBHMeasurementPlane*> CBHOverhaul::Planes() const
{
    QList<CBHMeasurementPlane*> planes;
    // A snapshot of the plane pointers, taken by index from the structure.
    for (int i = 0; i < m_structure.GetPlaneCount(); ++i)
        planes.append(m_structure.GetPlane(i));
    return planes;
}

void CBHOverhaul::RelinkById()
{
    for (CBHMeasurementPlane* plane : Planes())
    {
        // When no element carries the plane's id, the plane keeps the element it already had.
        CBHElement* element = m_structure.FindElement(plane->GetElementId());
        if (element && plane->GetElement() != element)
            plane->SetElement(element);
        for (int i = 0; i < plane->GetMeasurementCount(); ++i)
        {
            CBHMeasurementXy* measurement = plane->GetMeasurementAt(i);
            // An id that no listed setup carries gives the measurement a null setup.
            measurement->SetLaserSetup(FindLaserSetup(measurement->GetLaserSetupId()));
        }
    }
    // The splice relinks after the planes, so it sees their new elements.
    m_splice.RelinkAfterLoad();
}

int CBHOverhaul::GetClassId()
{
    return ClassId::CBHOverhaul;
}

QString CBHOverhaul::GetTypeText()
{
    return GetTypeText(0);
}

QString CBHOverhaul::GetTypeText(int)
{
    return GetTranslatedString(jobTypeTextId);
}

bool CBHOverhaul::CheckHeader(QIODevice* device, bool reading)
{
    bool done = false;
    if (reading)
    {
        done = m_fileHeader.ReadHeader(device, true);
    }
    else
    {
        // Without a settings object the user stays empty, and the header keeps the user it already
        // had.
        CBBusinessSettings* settings = CBBusinessSettings::PeekInstance();
        const QString user = settings ? settings->GetUserName() : QString();
        if (!user.isEmpty())
            m_fileHeader.SetUser(user);
        // A null QDateTime leaves the template with no time; GetLastMeasurementDateTime also
        // returns null when there are no measurements.
        m_fileHeader.SetTime(m_template ? QDateTime() : GetLastMeasurementDateTime());
        done = m_fileHeader.WriteHeader(device, true);
    }
    // A failure while reading and a failure while writing both raise the header error before
    // returning false.
    if (!done)
        RaiseHeaderError(device, reading);
    return done;
}

bool CBHOverhaul::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, ClassId::CBHOverhaul))
        return false;
    if (!CBMeasurementWork::Serialize(ar))
        return false;
    const bool reading = ar.IsReading();
    if (reading)
    {
        m_structure.Clear();
        m_splice.Reset();
        DeleteLaserSetups();
    }
    // A member that fails with a clean archive (the bore errors carry
    // message id 0) must still fail the read, before the next member reads
    // from where it stopped.
    bool whole = true;
    // When writing, a failed step only clears whole; only a read raises the archive's read error.
    const auto step = [&](bool done)
    {
        if (done)
            return;
        whole = false;
        if (reading)
            ar.RaiseReadError("CBHOverhaul::Serialize()");
    };
    // The members are read in the same order as they are written, so this order must stay as it is
    // in both directions.
    step(SerializeLaserSetups(ar));
    step(m_properties.Serialize(ar));
    step(m_splice.Serialize(ar));
    step(m_structure.Serialize(ar));
    step(m_overhaulGroup.Serialize(ar));
    step(m_resultType.Serialize(ar));
    // A partial read leaves the links as they were read and does not relink them.
    if (reading && whole)
        RelinkById();
    EndObject(ar, ClassId::CBHOverhaul);
    return whole && ar.IsOk();
}

bool CBHOverhaul::SerializeLaserSetups(CBArchive& ar)
{
    if (ar.IsReading())
        return ReadLaserSetups(ar) && ar.IsOk();
    // The count is written as qint32, which ReadLaserSetups reads back before the setup frames.
    ar << qint32(m_laserSetups.size());
    for (CBHLaserSetup* setup : std::as_const(m_laserSetups))
    {
        if (!setup->Serialize(ar))
            return false;
    }
    return ar.IsOk();
}

bool CBHOverhaul::ReadLaserSetups(CBArchive& ar)
{
    qint32 count = 0;
    ar >> count;
    // A zero or negative count reads as a job without setups, and the read succeeds.
    if (count <= 0)
        return true;
    // CheckCount receives the count and the least frame size of one setup; if it fails, no setup
    // is made.
    if (!ar.CheckCount(count, minimalSetupBytes, "CBHOverhaul::SerializeLaserSetups()"))
        return false;
    for (qint32 i = 0; i < count; ++i)
    {
        // Each setup is added as Type1 and then overwritten by its own frame; if a read fails, the
        // setups added so far stay in the list.
        CBHLaserSetup* setup = AddLaserSetup(CBHLaserSetup::Type1);
        if (!setup || !setup->Serialize(ar))
            return false;
    }
    return true;
}

bool CBHOverhaul::SaveAsTemplate(const QString& path)
{
    // The copy has no parent and lives on the stack, so all template changes end with this call
    // and the job itself is left as it was.
    CBHOverhaul copy(this, nullptr, nullptr);
    copy.PrepareTemplate();
    copy.m_template = true;
    if (copy.Save(path))
        return true;
    // The copy's error is taken before the copy dies, because the caller asks this job for it.
    SetError(copy.GetLastError(false));
    return false;
}

void CBHOverhaul::PrepareTemplate()
{
    // Every measurement goes, in every plane.
    for (CBHMeasurementPlane* plane : Planes())
        plane->RemoveAllMeasurements();
    m_splice.Reset();
    // Example: with 3 setups, the new one goes to index 3 and copies the setup at index 2. The
    // loop below then removes index 0 three times, which leaves only the new setup.
    const int oldCount = GetLaserSetupCount();
    CBHLaserSetup* model = GetLastLaserSetup();
    CBHLaserSetup* setup = AddLaserSetup(CBHLaserSetup::Type1);
    // With no old setups, the new setup keeps its defaults and the result type is not changed.
    if (setup && oldCount > 0)
    {
        setup->CopyAsTemplate(*model);
        setup->SetName(GetTranslatedString(templateSetupNameTextId));
        m_resultType.SetReferenceLine(setup->IsType2() ? CBHResultType::ReferenceRotatingLaser
                                                       : CBHResultType::ReferenceLaser);
    }
    for (int i = 0; i < oldCount; ++i)
        RemoveLaserSetupAt(0);
}

void CBHOverhaul::SetModified(unsigned bits, bool deep)
{
    // A shallow call marks only the job itself; a deep one reaches every member and every listed
    // setup.
    CBObject::SetModified(bits, deep);
    if (!deep)
        return;
    m_properties.SetModified(bits, deep);
    m_structure.SetModified(bits, deep);
    m_overhaulGroup.SetModified(bits, deep);
    m_splice.SetModified(bits, deep);
    m_resultType.SetModified(bits, deep);
    for (CBHLaserSetup* setup : std::as_const(m_laserSetups))
        setup->SetModified(bits, deep);
}

void CBHOverhaul::ClearModified(bool deep)
{
    // The same pattern as SetModified, here clearing the marks.
    CBObject::ClearModified(deep);
    if (!deep)
        return;
    m_properties.ClearModified(deep);
    m_structure.ClearModified(deep);
    m_overhaulGroup.ClearModified(deep);
    m_splice.ClearModified(deep);
    m_resultType.ClearModified(deep);
    for (CBHLaserSetup* setup : std::as_const(m_laserSetups))
        setup->ClearModified(deep);
}

void CBHOverhaul::ClearError(bool deep)
{
    // Setups that have left the list are not reached.
    CBErrorHandler::ClearError(deep);
    if (!deep)
        return;
    m_properties.ClearError(deep);
    m_structure.ClearError(deep);
    m_overhaulGroup.ClearError(deep);
    m_splice.ClearError(deep);
    m_resultType.ClearError(deep);
    ClearChildErrors(m_laserSetups, deep);
}

int CBHOverhaul::GetLastError(bool clear)
{
    // The first nonzero error wins, so a member's error shows only while the job has none of its
    // own.
    if (const int own = CBErrorHandler::GetLastError(clear))
        return own;
    for (CBErrorHandler* member : std::initializer_list<CBErrorHandler*>{
             &m_structure, &m_overhaulGroup, &m_properties, &m_splice, &m_resultType})
    {
        if (const int error = member->GetLastError(clear))
            return error;
    }
    return FirstChildError(m_laserSetups, clear);
}

CBHOverhaulProperties& CBHOverhaul::GetProperties()
{
    return m_properties;
}

const CBHOverhaulProperties& CBHOverhaul::GetProperties() const
{
    return m_properties;
}

CBHOverhaulStructure& CBHOverhaul::GetStructure()
{
    return m_structure;
}

const CBHOverhaulStructure& CBHOverhaul::GetStructure() const
{
    return m_structure;
}

CBHGroup& CBHOverhaul::GetOverhaulGroup()
{
    return m_overhaulGroup;
}

const CBHGroup& CBHOverhaul::GetOverhaulGroup() const
{
    return m_overhaulGroup;
}

CBHLinePreset& CBHOverhaul::GetLinePreset()
{
    return m_overhaulGroup.GetLinePreset();
}

const CBHLinePreset& CBHOverhaul::GetLinePreset() const
{
    return m_overhaulGroup.GetLinePreset();
}

CBHSplice& CBHOverhaul::GetSplice()
{
    return m_splice;
}

const CBHSplice& CBHOverhaul::GetSplice() const
{
    return m_splice;
}

CBHResultType& CBHOverhaul::GetResultType()
{
    return m_resultType;
}

const CBHResultType& CBHOverhaul::GetResultType() const
{
    return m_resultType;
}

CBQuorvaneAxoFile& CBHOverhaul::GetFileHeader()
{
    return m_fileHeader;
}

const CBQuorvaneAxoFile& CBHOverhaul::GetFileHeader() const
{
    return m_fileHeader;
}

CBHPolygon* CBHOverhaul::GetPolygon()
{
    // The result polygon is not built yet: the job has none to give.
    return nullptr;
}

QDateTime CBHOverhaul::GetLastMeasurementDateTime() const
{
    // Only the last measurement of each plane counts. Example: if plane A ends with an earlier
    // time than plane B, B's time is returned.
    QDateTime latest;
    for (CBHMeasurementPlane* plane : Planes())
    {
        CBHMeasurementXy* last = plane->GetLastMeasurement();
        if (!last)
            continue;
        const QDateTime& time = last->GetDateTime();
        // The first valid time is always taken; after that, only a later one replaces it.
        if (!latest.isValid() || latest < time)
            latest = time;
    }
    return latest;
}

int CBHOverhaul::GetReferenceChainEnd(int laserSetupId) const
{
    return m_splice.GetReferenceChainEnd(laserSetupId);
}

int CBHOverhaul::GetLaserSetupCount() const
{
    return int(m_laserSetups.size());
}

CBHLaserSetup* CBHOverhaul::GetLaserSetup(int index) const
{
    // A negative index, or one at or past the count, returns null instead of reaching QList::at.
    return index >= 0 && index < m_laserSetups.size() ? m_laserSetups.at(index) : nullptr;
}

CBHLaserSetup* CBHOverhaul::GetLastLaserSetup() const
{
    return m_laserSetups.isEmpty() ? nullptr : m_laserSetups.last();
}

CBHLaserSetup* CBHOverhaul::FindLaserSetup(int id) const
{
    // The first setup with the id wins; a linear search.
    for (CBHLaserSetup* setup : m_laserSetups)
    {
        if (setup->GetId() == id)
            return setup;
    }
    return nullptr;
}

CBHLaserSetup* CBHOverhaul::AddLaserSetup(int type)
{
    // Type 0 makes nothing, and no signal is sent.
    if (type == 0)
        return nullptr;
    // The number is the count plus one: with 2 setups the new one is named with 3, even if a
    // removed setup had used that number before.
    const QString name = SetupName(GetLaserSetupCount() + 1);
    auto* setup = new CBHLaserSetup(type, this, name.toLatin1().constData());
    setup->SetName(name);
    Adopt(setup);
    // The signal is sent after Adopt, so handlers already see the new setup in the list.
    emit signalModified();
    return setup;
}

bool CBHOverhaul::RemoveLaserSetupAt(int index)
{
    CBHLaserSetup* setup = GetLaserSetup(index);
    if (!setup)
        return false;
    // The setup stays a Qt child of the job; the caller decides whether it is deleted.
    m_laserSetups.removeAt(index);
    // After this disconnect, deleting the setup no longer reaches slotLaserSetupRemoved.
    disconnect(setup, nullptr, this, nullptr);
    emit signalModified();
    return true;
}

bool CBHOverhaul::RemoveLaserSetup(QObject* setup)
{
    const auto listed = std::find_if(m_laserSetups.cbegin(), m_laserSetups.cend(),
                                     [setup](const QObject* s) { return s == setup; });
    // The index of the setup is found before any measurement is removed and is used for
    // RemoveLaserSetupAt at the end.
    if (!setup || listed == m_laserSetups.cend())
        return false;
    for (CBHMeasurementPlane* plane : Planes())
    {
        // The walk runs from the back, so removing at i does not shift the measurements not yet
        // checked.
        for (int i = plane->GetMeasurementCount() - 1; i >= 0; --i)
        {
            if (plane->GetMeasurementAt(i)->GetLaserSetup() == setup)
                plane->RemoveMeasurementAt(i, false);
        }
    }
    return RemoveLaserSetupAt(int(listed - m_laserSetups.cbegin()));
}

bool CBHOverhaul::RemoveLaserSetupById(int id)
{
    CBHLaserSetup* setup = FindLaserSetup(id);
    if (!setup || !RemoveLaserSetup(setup))
        return false;
    // The setup was already disconnected when it left the list, so this delete does not run
    // slotLaserSetupRemoved.
    delete setup;
    return true;
}

void CBHOverhaul::slotLaserSetupRemoved(QObject* a_pRemovedSetup)
{
    // The setup is only a QObject by now: it is compared, never used.
    const qsizetype removed = m_laserSetups.removeIf([a_pRemovedSetup](const QObject* setup)
                                                     { return setup == a_pRemovedSetup; });
    // The signal is sent only when the destroyed setup was still listed.
    if (removed > 0)
        emit signalModified();
}

CBHLaserSetup* CBHOverhaul::GetReferenceLaserSetup() const
{
    const bool rotating = m_resultType.GetReferenceLine() == CBHResultType::ReferenceRotatingLaser;
    // The walk runs from the back, so the last selected match is returned.
    for (auto it = m_laserSetups.crbegin(); it != m_laserSetups.crend(); ++it)
    {
        if ((*it)->IsSelected() && (*it)->IsType2() == rotating)
            return *it;
    }
    return nullptr;
}

bool CBHOverhaul::IsReferenceRotating() const
{
    if (const CBHLaserSetup* reference = GetReferenceLaserSetup())
        return reference->IsType2();
    return m_resultType.GetReferenceLine() == CBHResultType::ReferenceRotatingLaser;
}

double CBHOverhaul::GetDefaultDistance()
{
    CBBusinessSettings* settings = CBBusinessSettings::PeekInstance();
    // Without settings, or in the metric system, the result is 100 mm; otherwise 4 inch, which
    // Inch2Mm turns into 101.6 mm.
    if (!settings || settings->GetUnitSystem() == CQVUnit::UnitMetric)
        return defaultDistanceMm;
    return CQVUnit::Inch2Mm(defaultDistanceInch);
}

bool CBHOverhaul::ValidateLength(const double* value, void* context, QString* message)
{
    return CheckLimitKind<CBValidator::LimitPositiveLength, true, true>(value, context, message);
}
