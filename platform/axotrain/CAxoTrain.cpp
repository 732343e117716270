/*
 * Keeps a train's elements and history entries in child lists, with three integer settings
 * (orientation, shim mode, result type) stored exactly as given. Dump writes the three integers
 * first, then every element from left to right, then every history entry.
 */
#include "CAxoTrain.h"

#include "CAxoDump.h"
#include "CAxoSettings.h"

int CAxoTrain::GetCount() const
{
    return m_elements.GetCount();
}

CAxoTrainElement* CAxoTrain::GetTrainElement(int index) const
{
    return m_elements.GetAt(index);
}

int CAxoTrain::AddTrainElement(CAxoTrainElement* element, int side)
{
    // A left side inserts at index 0, so the element becomes the first one. Any other side inserts
    // at GetCount(), which appends it. For example, with two elements a left add lands at index 0
    // and a right add at index 2.
    return m_elements.InsertAt(side == CAxoSettings::SideLeft ? 0 : GetCount(), element);
}

void CAxoTrain::RemoveTrainElement(int index)
{
    m_elements.RemoveAt(index);
}

void CAxoTrain::RemoveAllTrainElements()
{
    m_elements.RemoveAll();
}

void CAxoTrain::SetOrientation(int orientation)
{
    m_orientation = orientation;
}

int CAxoTrain::GetOrientation() const
{
    return m_orientation;
}

void CAxoTrain::SetShimMode(int mode)
{
    m_shimMode = mode;
}

int CAxoTrain::GetShimMode() const
{
    return m_shimMode;
}

void CAxoTrain::SetResultType(int type)
{
    m_resultType = type;
}

int CAxoTrain::GetResultType() const
{
    return m_resultType;
}

const CUnitFormat& CAxoTrain::GetUnitFormat() const
{
    return m_unitFormat;
}

// Has an empty body, so every value set earlier stays unchanged.
void CAxoTrain::ApplyMeasurements()
{
}

int CAxoTrain::AddHistoryEntry(CAxoHistoryEntry* entry)
{
    return m_history.Add(entry);
}

int CAxoTrain::GetHistoryEntryCount() const
{
    return m_history.GetCount();
}

CAxoHistoryEntry* CAxoTrain::GetHistoryEntry(int index) const
{
    return m_history.GetAt(index);
}

void CAxoTrain::Dump(CAxoDump& dump) const
{
    dump.Integer(L"orientation", m_orientation);
    dump.Integer(L"shimMode", m_shimMode);
    dump.Integer(L"resultType", m_resultType);
    // The elements are written in list order, which is left to right, and before any history
    // entry.
    for (const CAxoTrainElement* element : m_elements)
        dump.Object(*element);
    for (const CAxoHistoryEntry* entry : m_history)
        dump.Object(*entry);
}
