/*
 * Keeps the automatic splice's progress state, its own copies of measurement planes and one list
 * of plane ids per laser setup, on top of the CBHSpliceManager part. Serialize writes the base
 * part first, then the state, the plane copies and the lists. Read checks every count against the
 * archive before reading the items it announces. The plane copies are owned and matched by plane
 * id, so adding a plane with a known id overwrites its copy. The lists are created lazily from the
 * job's setup count and changed through EditLists, which applies one edit to one list or to all.
 */
#include "CBHSpliceAuto.h"

#include "CBArchive.h"
#include "CBHMeasurementPlane.h"
#include "CBHOverhaul.h"
#include "ChangeField.h"
#include "ClassIds.h"
#include "ErrorCodes.h"
#include "InsertNew.h"
#include "MessageIds.h"

#include <algorithm>

namespace
{
// Each plane id is stored as a qint32, so 4 bytes is the least that a counted id or list length
// takes.
constexpr qint64 planeIdBytes = 4;
// Names the reading place in the archive's count checks and in the creation error.
constexpr const char* readWhere = "CBHSpliceAuto::Serialize()";
} // namespace

CBHSpliceAuto::CBHSpliceAuto(QObject* parent, const char* name) : CBHSpliceManager(parent, name)
{
    Init();
}

CBHSpliceAuto::CBHSpliceAuto(const CBHSpliceAuto* other, QObject* parent, const char* name)
    : CBHSpliceManager(other, parent, name)
{
    // Init runs before the copy, so a null other leaves the state not started.
    Init();
    if (other)
        CopyQuietly([&] { CopyState(*other); });
}

CBHSpliceAuto& CBHSpliceAuto::operator=(const CBHSpliceAuto& other)
{
    if (this == &other)
        return *this;
    // The own state is copied before the base part.
    CopyState(other);
    CBHSpliceManager::operator=(other);
    return *this;
}

void CBHSpliceAuto::CopyState(const CBHSpliceAuto& other)
{
    m_state = other.m_state;
    m_planeLists = other.m_planeLists;
    // Planes are copied one by one into new objects; nothing is shared with other.
    CopyListOfPlanes(other);
}

int CBHSpliceAuto::GetClassId()
{
    return ClassId::CBHSpliceAuto;
}

QList<CBHMeasurementPlane*> CBHSpliceAuto::Planes() const
{
    QList<CBHMeasurementPlane*> planes;
    // The pointers stay owned by m_planes and are valid only while the planes stay there.
    planes.reserve(qsizetype(m_planes.size()));
    for (const auto& plane : m_planes)
        planes.append(plane.get());
    return planes;
}

// The working item counts as well: a change of it after a save would not
// reach the job while its flag stayed set.
void CBHSpliceAuto::SetModified(unsigned bits, bool deep)
{
    CBHSpliceManager::SetModified(bits, deep);
    if (!deep)
        return;
    for (const auto& plane : m_planes)
        plane->SetModified(bits, deep);
}

void CBHSpliceAuto::ClearModified(bool deep)
{
    CBHSpliceManager::ClearModified(deep);
    if (!deep)
        return;
    for (const auto& plane : m_planes)
        plane->ClearModified(deep);
}

void CBHSpliceAuto::ClearError(bool deep)
{
    CBHSpliceManager::ClearError(deep);
    if (deep)
        ClearChildErrors(Planes(), deep);
}

int CBHSpliceAuto::GetLastError(bool clear)
{
    if (const int error = CBHSpliceManager::GetLastError(clear))
        return error;
    return FirstChildError(Planes(), clear);
}

bool CBHSpliceAuto::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, ClassId::CBHSpliceAuto))
        return ar.IsOk();
    // The base part comes first inside the frame.
    CBHSpliceManager::Serialize(ar);
    bool done = true;
    if (ar.IsReading())
        done = Read(ar);
    else
        Write(ar);
    EndObject(ar, ClassId::CBHSpliceAuto);
    return done && ar.IsOk();
}

bool CBHSpliceAuto::Read(CBArchive& ar)
{
    int state = StateNotStarted;
    ar >> state;
    // A stored state above StateFinished, or not above StateNotStarted, reads as StateNotStarted.
    m_state = state > StateNotStarted && state <= StateFinished ? state : StateNotStarted;
    // When a plane fails to read, the planes read so far are dropped and the lists are not read.
    if (!ReadPlanes(ar))
    {
        ClearPlanes();
        return false;
    }
    ReadLists(ar);
    return ar.IsOk();
}

bool CBHSpliceAuto::ReadPlanes(CBArchive& ar)
{
    // Emits signalModified while reading.
    ClearPlanes();
    int count = 0;
    ar >> count;
    // Checked before each copy: a copy is at least a frame head, and the
    // copies still to come must fit into what is left.
    for (int i = 0; ar.CheckCount(count - i, CBArchive::FRAME_HEAD_BYTES, readWhere) && i < count;
         ++i)
    {
        // Each plane is read into a scratch object and then copied, so a repeated id in the file
        // overwrites the earlier copy instead of adding a second one. With count 3 and i 1, the
        // check asks for room for 2 more frame heads.
        CBHMeasurementPlane scratch;
        if (!scratch.Serialize(ar))
            return false;
        if (!AddPlane(scratch))
        {
            RaiseError(ErrorCode::Creation, MessageId::Bore, QLatin1String(readWhere), QString());
            return false;
        }
    }
    return ar.IsOk();
}

void CBHSpliceAuto::ReadLists(CBArchive& ar)
{
    // Lists read before a failed check are kept; the rest are not read.
    m_planeLists.clear();
    int count = 0;
    ar >> count;
    // Each list holds its length at least.
    if (!ar.CheckCount(count, planeIdBytes, readWhere))
        return;
    for (int i = 0; i < count; ++i)
    {
        int length = 0;
        ar >> length;
        // A list of length 5 needs at least 20 bytes left.
        if (!ar.CheckCount(length, planeIdBytes, readWhere))
            return;
        QList<qint32> list;
        for (int j = 0; j < length; ++j)
        {
            qint32 planeId = 0;
            ar >> planeId;
            list.append(planeId);
        }
        m_planeLists.append(list);
    }
}

void CBHSpliceAuto::Write(CBArchive& ar)
{
    // The order state, plane count, planes, list count, then each list's length and ids mirrors
    // Read.
    ar << m_state << int(m_planes.size());
    for (const auto& plane : m_planes)
        plane->Serialize(ar);
    ar << int(m_planeLists.size());
    for (const QList<qint32>& list : m_planeLists)
    {
        ar << int(list.size());
        for (const qint32 planeId : list)
            ar << planeId;
    }
}

void CBHSpliceAuto::Init()
{
    // Only the state is set; planes and lists start empty.
    m_state = StateNotStarted;
}

void CBHSpliceAuto::Reset()
{
    CBHSpliceManager::Reset();
    m_state = StateNotStarted;
    ClearPlanes();
    m_planeLists.clear();
    // The base Reset runs first; then the working item is set to best fit.
    GetItem().SetMethod(CBHSpliceTableItem::MethodBestFit);
}

bool CBHSpliceAuto::RelinkAfterLoad()
{
    return RelinkPlanes(Planes());
}

bool CBHSpliceAuto::ResetAll()
{
    // Always returns true.
    Reset();
    return true;
}

int CBHSpliceAuto::GetState() const
{
    return m_state;
}

void CBHSpliceAuto::SetState(int state)
{
    // Any value is stored here; only Read limits the range.
    if (ChangeField(m_state, state))
        emit signalModified();
}

bool CBHSpliceAuto::IsStarted() const
{
    // Any state other than StateNotStarted counts, out-of-range values included.
    return m_state != StateNotStarted;
}

bool CBHSpliceAuto::IsFinished() const
{
    return m_state == StateFinished;
}

void CBHSpliceAuto::ClearPlanes()
{
    m_planes.clear();
    // Signals even when there were no planes.
    emit signalModified();
}

bool CBHSpliceAuto::HasPlane(int planeId) const
{
    return FindPlane(planeId) != nullptr;
}

CBHMeasurementPlane* CBHSpliceAuto::FindPlane(int planeId) const
{
    // A linear search that returns the first copy with the id.
    const auto found = std::ranges::find_if(m_planes, [planeId](const auto& plane)
                                            { return plane->GetId() == planeId; });
    return found == m_planes.end() ? nullptr : found->get();
}

bool CBHSpliceAuto::RemovePlane(int planeId)
{
    // Removes every copy with the id and signals only when at least one was removed.
    if (std::erase_if(m_planes,
                      [planeId](const auto& plane) { return plane->GetId() == planeId; }) == 0)
        return false;
    emit signalModified();
    return true;
}

bool CBHSpliceAuto::AddPlane(const CBHMeasurementPlane& plane)
{
    // A known id reuses its copy, so the copies stay unique by id.
    CBHMeasurementPlane* copy = FindPlane(plane.GetId());
    if (!copy)
        copy = InsertNew(m_planes, m_planes.size(), this, nullptr);
    if (!copy)
        return false;
    copy->Assign(plane);
    return true;
}

bool CBHSpliceAuto::CopyListOfPlanes(const CBHSpliceAuto& other)
{
    // Without this check, ClearPlanes would empty the source before it is copied.
    if (this == &other)
        return true;
    ClearPlanes();
    for (const auto& plane : other.m_planes)
    {
        if (!AddPlane(*plane))
        {
            RaiseError(ErrorCode::Creation, MessageId::Bore,
                       QStringLiteral("CBHSpliceAuto::CopyListOfPlanes"), QString());
            // On failure, no partial copy is left.
            ClearPlanes();
            return false;
        }
    }
    return true;
}

int CBHSpliceAuto::GetListSize(int listIndex) const
{
    // Returns -1 for a list index outside the lists.
    if (listIndex < 0 || listIndex >= m_planeLists.size())
        return -1;
    return int(m_planeLists[listIndex].size());
}

int CBHSpliceAuto::GetListValue(int valueIndex, int listIndex) const
{
    if (listIndex < 0 || listIndex >= m_planeLists.size())
        return -1;
    // QList::value gives -1 for a value index outside the list as well.
    return m_planeLists[listIndex].value(valueIndex, -1);
}

template <typename Edit> bool CBHSpliceAuto::EditLists(int planeId, int listIndex, Edit edit)
{
    // A negative plane id, or no lists at all, returns false without a change.
    if (planeId < 0 || m_planeLists.isEmpty())
        return false;
    // -1 means every list; any other index must name an existing list.
    if (listIndex != -1 && (listIndex < 0 || listIndex >= m_planeLists.size()))
        return false;
    bool changed = false;
    for (int i = 0; i < m_planeLists.size(); ++i)
    {
        if (listIndex == -1 || listIndex == i)
            changed = edit(m_planeLists[i]) || changed;
    }
    if (changed)
        emit signalModified();
    // Returns true for accepted arguments even when nothing changed, and signals only after a
    // change. With lists [5] and [], AddPlaneToList(5, -1) adds 5 to the second list only, signals
    // and returns true.
    return true;
}

void CBHSpliceAuto::InitLists()
{
    const CBHOverhaul* job = GetJob();
    // Lists are made only once: existing lists are not resized when the job's setup count changes,
    // and without a job none are made.
    if (!m_planeLists.isEmpty() || !job)
        return;
    for (int i = 0; i < job->GetLaserSetupCount(); ++i)
        m_planeLists.append(QList<qint32>());
}

bool CBHSpliceAuto::AddPlaneToList(int planeId, int listIndex)
{
    InitLists();
    return EditLists(planeId, listIndex,
                     [planeId](QList<qint32>& list)
                     {
                         // Adding a plane that is already present is no change.
                         if (list.contains(planeId))
                             return false;
                         list.append(planeId);
                         return true;
                     });
}

bool CBHSpliceAuto::TogglePlaneInList(int planeId, int listIndex)
{
    InitLists();
    return EditLists(planeId, listIndex,
                     [planeId](QList<qint32>& list)
                     {
                         // Removes every occurrence when present, else appends once; the change is
                         // always reported, so any accepted toggle signals.
                         if (list.removeAll(planeId) == 0)
                             list.append(planeId);
                         return true;
                     });
}

bool CBHSpliceAuto::RemovePlaneFromList(int planeId, int listIndex)
{
    // There is no InitLists here, so a splice with no lists returns false.
    return EditLists(planeId, listIndex,
                     [planeId](QList<qint32>& list) { return list.removeAll(planeId) > 0; });
}
