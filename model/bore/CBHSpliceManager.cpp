/*
 * Holds what every splice method shares: the working table item and two guarded links, one to the
 * job and one to the splice table. The deep flag, error and reset calls pass on to the working
 * item, and the manager's frame wraps only that item. Both links change through one setter that
 * signals only on a real change. Derived copy constructors run their copying under CopyQuietly,
 * and derived methods find their plane copies' elements again after a load through RelinkPlanes.
 */
#include "CBHSpliceManager.h"

#include "CBArchive.h"
#include "CBHElement.h"
#include "CBHMeasurementPlane.h"
#include "CBHOverhaul.h"
#include "CBHSpliceTable.h"
#include "ClassIds.h"

#include <QSignalBlocker>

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
    // Because this goes through SetLink, the assignment signals only when other's job differs from
    // this one's.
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
    // The same object, or a null link set to null, stores nothing and emits no signal.
    if (link == object)
        return;
    link = object;
    emit signalModified();
}

void CBHSpliceManager::CopyQuietly(const std::function<void()>& copy)
{
    {
        // The blocker ends with the inner block, so signals are live again when the flags are
        // cleared.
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

CBHOverhaul* CBHSpliceManager::GetJob() const
{
    // The answer is null both when there is no link and when the link is to an object of another
    // class.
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
