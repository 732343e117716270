/*
 * Holds one splice: the method, the laser and reference setup ids, two chosen plane ids, a list of
 * plane ids, and an X and a Y line transformation. The constructors reset every field through Init
 * with the transformations' signals blocked, and Init connects both transformations to
 * slotChildModified so that their changes reach the item. Setters store through ChangeField and
 * emit signalModified only on a change; setting a plane id also adds it to the list. IsComplete
 * judges an item by its method, and Serialize reads and writes the fields in one frame.
 */
#include "CBHSpliceTableItem.h"

#include "CBArchive.h"
#include "ChangeField.h"
#include "ClassIds.h"
#include "ErrorCodes.h"

#include <QSignalBlocker>

namespace
{
// The bore model's errors carry message id 0.
constexpr int noMessage = 0;
// Passed to CheckCount as the bytes each counted plane id takes in the file, since each is stored
// as a qint32.
constexpr qint64 planeIdBytes = 4;
} // namespace

CBHSpliceTableItem::CBHSpliceTableItem(QObject* parent, const char* name) : CBObject(parent, name)
{
    // A new item and its transformations start unmodified.
    const QSignalBlocker quietX(m_x);
    const QSignalBlocker quietY(m_y);
    Init();
}

CBHSpliceTableItem::CBHSpliceTableItem(const CBHSpliceTableItem* other, QObject* parent,
                                       const char* name)
    : CBHSpliceTableItem(parent, name)
{
    // A null other keeps the defaults that the delegated constructor set.
    if (!other)
        return;
    CopyFields(*other);
    // Init has already connected the transformations, so without these blockers copying them would
    // emit through slotChildModified.
    const QSignalBlocker quietX(m_x);
    const QSignalBlocker quietY(m_y);
    m_x = other->m_x;
    m_y = other->m_y;
}

void CBHSpliceTableItem::Init()
{
    Reset();
    for (CBHLineTransformation* transformation : {&m_x, &m_y})
    {
        // Disconnecting first keeps a repeated Init from connecting twice; Qt would otherwise
        // deliver each change to slotChildModified once per connection.
        disconnect(transformation, &CBObject::signalModified, this,
                   &CBHSpliceTableItem::slotChildModified);
        connect(transformation, &CBObject::signalModified, this,
                &CBHSpliceTableItem::slotChildModified);
    }
}

void CBHSpliceTableItem::Reset()
{
    m_method = MethodTwoPlanes;
    m_laserSetupId = -1;
    m_referenceSetupId = -1;
    m_firstPlaneId = -1;
    m_secondPlaneId = -1;
    m_x.SetUndefined();
    m_y.SetUndefined();
    m_planeIds.clear();
}

int CBHSpliceTableItem::GetClassId()
{
    return ClassId::CBHSpliceTableItem;
}

void CBHSpliceTableItem::SetModified(unsigned bits, bool deep)
{
    CBObject::SetModified(bits, deep);
    // A shallow call marks only the item; a deep one passes the same bits on to both
    // transformations.
    if (!deep)
        return;
    m_x.SetModified(bits, deep);
    m_y.SetModified(bits, deep);
}

void CBHSpliceTableItem::ClearModified(bool deep)
{
    CBObject::ClearModified(deep);
    if (!deep)
        return;
    m_x.ClearModified(deep);
    m_y.ClearModified(deep);
}

void CBHSpliceTableItem::ClearError(bool deep)
{
    CBObject::ClearError(deep);
    if (deep)
        ClearChildErrors(std::initializer_list<CBHLineTransformation*>{&m_x, &m_y}, deep);
}

int CBHSpliceTableItem::GetLastError(bool clear)
{
    if (const int error = CBObject::GetLastError(clear))
        return error;
    return FirstChildError(std::initializer_list<CBHLineTransformation*>{&m_x, &m_y}, clear);
}

bool CBHSpliceTableItem::Serialize(CBArchive& ar)
{
    // When the frame cannot be opened, nothing is read or written and EndObject is skipped.
    if (!BeginObject(ar, GetClassId()))
        return ar.IsOk();
    if (ar.IsReading())
        Read(ar);
    else
        Write(ar);
    EndObject(ar, GetClassId());
    return ar.IsOk();
}

void CBHSpliceTableItem::Read(CBArchive& ar)
{
    int method = 0;
    // The order must match Write: setup ids, plane ids, method, then X, Y, the count and the ids.
    ar >> m_laserSetupId >> m_referenceSetupId >> m_firstPlaneId >> m_secondPlaneId >> method;
    m_method = method == MethodBestFit || method == MethodRotating ? method : MethodTwoPlanes;
    m_x.Serialize(ar);
    m_y.Serialize(ar);
    int count = 0;
    ar >> count;
    // Cleared before the count is checked, so a refused count leaves an empty list rather than the
    // old ids.
    m_planeIds.clear();
    if (!ar.CheckCount(count, planeIdBytes, "CBHSpliceTableItem::Serialize()"))
        return;
    for (int i = 0; i < count; ++i)
    {
        qint32 planeId = 0;
        ar >> planeId;
        m_planeIds.append(planeId);
    }
}

void CBHSpliceTableItem::Write(CBArchive& ar)
{
    ar << m_laserSetupId << m_referenceSetupId << m_firstPlaneId << m_secondPlaneId << m_method;
    m_x.Serialize(ar);
    m_y.Serialize(ar);
    // Written as an int to match the int that Read takes in before the ids.
    ar << int(m_planeIds.size());
    for (const qint32 planeId : m_planeIds)
        ar << planeId;
}

bool CBHSpliceTableItem::CheckAxis(int axis, const char* where)
{
    if (axis == AxisX || axis == AxisY)
        return true;
    RaiseError(ErrorCode::Domain, noMessage, QLatin1String(where), QString());
    return false;
}

CBHLineTransformation& CBHSpliceTableItem::GetTransformation(int axis)
{
    CheckAxis(axis, "CBHSpliceTableItem::GetTransformation");
    return axis == AxisX ? m_x : m_y;
}

void CBHSpliceTableItem::SetTransformation(int axis, double slope, double offset)
{
    if (!CheckAxis(axis, "CBHSpliceTableItem::SetTransformation"))
        return;
    CBHLineTransformation& transformation = axis == AxisX ? m_x : m_y;
    transformation.SetSlope(slope);
    transformation.SetOffset(offset);
}

void CBHSpliceTableItem::SetTransformation(int axis, const CBHLineTransformation& transformation)
{
    if (!CheckAxis(axis, "CBHSpliceTableItem::SetTransformation"))
        return;
    (axis == AxisX ? m_x : m_y) = transformation;
}

void CBHSpliceTableItem::SetIfChanged(int& field, int value)
{
    // Setting the value a field already holds stays quiet.
    if (ChangeField(field, value))
        emit signalModified();
}

int CBHSpliceTableItem::GetMethod() const
{
    return m_method;
}

void CBHSpliceTableItem::SetMethod(int method)
{
    // Any int is accepted here, unlike in Read; a method other than 0, 1 or 2 makes IsComplete
    // false.
    SetIfChanged(m_method, method);
}

int CBHSpliceTableItem::GetLaserSetupId() const
{
    return m_laserSetupId;
}

void CBHSpliceTableItem::SetLaserSetupId(int setupId)
{
    SetIfChanged(m_laserSetupId, setupId);
}

int CBHSpliceTableItem::GetReferenceSetupId() const
{
    return m_referenceSetupId;
}

void CBHSpliceTableItem::SetReferenceSetupId(int setupId)
{
    SetIfChanged(m_referenceSetupId, setupId);
}

int CBHSpliceTableItem::GetFirstPlaneId() const
{
    return m_firstPlaneId;
}

int CBHSpliceTableItem::GetSecondPlaneId() const
{
    return m_secondPlaneId;
}

void CBHSpliceTableItem::SetPlaneIdField(int& field, int planeId)
{
    // An unchanged id does nothing, not even a list check.
    if (!ChangeField(field, planeId))
        return;
    // Setting -1 leaves the old id in the list. For example, changing the first plane from 3 to 5
    // adds 5 and keeps 3.
    if (planeId != -1)
        AddPlaneId(planeId);
    // When AddPlaneId appended the id it has signalled already, so a new id signals twice.
    emit signalModified();
}

void CBHSpliceTableItem::SetFirstPlaneId(int planeId)
{
    SetPlaneIdField(m_firstPlaneId, planeId);
}

void CBHSpliceTableItem::SetSecondPlaneId(int planeId)
{
    SetPlaneIdField(m_secondPlaneId, planeId);
}

int CBHSpliceTableItem::GetPlaneCount() const
{
    return int(m_planeIds.size());
}

int CBHSpliceTableItem::GetPlaneId(int index) const
{
    return index >= 0 && index < GetPlaneCount() ? m_planeIds[index] : -1;
}

void CBHSpliceTableItem::AddPlaneId(int planeId)
{
    // AddPlaneId never appends a duplicate, though ids read from a file are appended unchecked.
    if (m_planeIds.contains(planeId))
        return;
    m_planeIds.append(planeId);
    emit signalModified();
}

void CBHSpliceTableItem::RemovePlaneId(int planeId)
{
    // removeAll returns how many entries it removed, so an absent id gives no signal.
    if (m_planeIds.removeAll(planeId) > 0)
        emit signalModified();
}

bool CBHSpliceTableItem::IsComplete() const
{
    // Whatever the method, an item with either setup at -1 is incomplete; a rotating item with
    // both lines defined but reference -1 is one such case.
    if (m_laserSetupId == -1 || m_referenceSetupId == -1)
        return false;
    switch (m_method)
    {
    case MethodBestFit:
        // The list must hold at least two ids: {4, 7} is complete, {4} is not.
        return GetPlaneCount() > 1;
    case MethodTwoPlanes:
        // Only the two fields count here; the list is not consulted.
        return m_firstPlaneId != -1 && m_secondPlaneId != -1;
    case MethodRotating:
        return m_x.IsDefined() && m_y.IsDefined();
    default:
        return false;
    }
}

bool CBHSpliceTableItem::IsCompleteRotating() const
{
    return m_method == MethodRotating && IsComplete();
}

void CBHSpliceTableItem::CopyFields(const CBHSpliceTableItem& other)
{
    // The transformations are left alone; the copying constructor assigns them with signals
    // blocked, and operator= assigns them directly.
    m_method = other.m_method;
    m_laserSetupId = other.m_laserSetupId;
    m_referenceSetupId = other.m_referenceSetupId;
    m_firstPlaneId = other.m_firstPlaneId;
    m_secondPlaneId = other.m_secondPlaneId;
    m_planeIds = other.m_planeIds;
}

CBHSpliceTableItem& CBHSpliceTableItem::operator=(const CBHSpliceTableItem& other)
{
    if (this == &other)
        return *this;
    CopyFields(other);
    // Assigned after the other fields and without blockers, so the transformations' change signals
    // reach this item.
    m_x = other.m_x;
    m_y = other.m_y;
    return *this;
}
