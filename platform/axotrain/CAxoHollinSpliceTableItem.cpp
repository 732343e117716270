/*
 * Records one splice: links to two laser setups, a method number, slope and offset arrays indexed
 * by transformation, and a list of plane links. None of the linked objects is owned, so after the
 * train is copied RemapLinks must rewrite all of them, and Dump writes links, not the objects.
 */
#include "CAxoHollinSpliceTableItem.h"

#include "CAxoDump.h"
#include "CAxoHollinLaserSetup.h"
#include "CAxoHollinPlane.h"

void CAxoHollinSpliceTableItem::SetReferenceSetup(CAxoHollinLaserSetup* setup)
{
    m_referenceSetup.Set(setup);
}

CAxoHollinLaserSetup* CAxoHollinSpliceTableItem::GetReferenceSetup() const
{
    return m_referenceSetup.Get();
}

void CAxoHollinSpliceTableItem::SetLaserSetup(CAxoHollinLaserSetup* setup)
{
    m_laserSetup.Set(setup);
}

CAxoHollinLaserSetup* CAxoHollinSpliceTableItem::GetLaserSetup() const
{
    return m_laserSetup.Get();
}

void CAxoHollinSpliceTableItem::SetMethod(int method)
{
    m_method = method;
}

int CAxoHollinSpliceTableItem::GetMethod() const
{
    return m_method;
}

void CAxoHollinSpliceTableItem::SetSlope(int transformation, float slope)
{
    // Slopes and offsets are separate arrays under the same index, so setting one leaves the other
    // at its old value, undefined until set.
    m_slopes[transformation] = slope;
}

float CAxoHollinSpliceTableItem::GetSlope(int transformation) const
{
    return m_slopes[transformation];
}

void CAxoHollinSpliceTableItem::SetOffset(int transformation, float offset)
{
    m_offsets[transformation] = offset;
}

float CAxoHollinSpliceTableItem::GetOffset(int transformation) const
{
    return m_offsets[transformation];
}

int CAxoHollinSpliceTableItem::AddPlane(CAxoHollinPlane* plane)
{
    return m_planes.Add(plane);
}

int CAxoHollinSpliceTableItem::GetPlaneCount() const
{
    return m_planes.GetCount();
}

CAxoHollinPlane* CAxoHollinSpliceTableItem::GetPlane(int index) const
{
    return m_planes.GetAt(index);
}

void CAxoHollinSpliceTableItem::RemapLinks(const CAxoHollinLinkMap& map)
{
    // All three kinds of link are remapped together; skipping one would leave a copied item
    // pointing at the source train's objects.
    m_referenceSetup.Remap(map);
    m_laserSetup.Remap(map);
    m_planes.Remap(map);
}

void CAxoHollinSpliceTableItem::Dump(CAxoDump& dump) const
{
    dump.Link(L"referenceSetup", m_referenceSetup.Get());
    dump.Link(L"laserSetup", m_laserSetup.Get());
    dump.Integer(L"method", m_method);
    // One loop writes both arrays and takes its bound from the slope array; both arrays hold 2
    // entries.
    for (int t = 0; t < m_slopes.Size(); ++t)
    {
        dump.Number(CAxoDump::Indexed(L"slope", t), m_slopes[t]);
        dump.Number(CAxoDump::Indexed(L"offset", t), m_offsets[t]);
    }
    for (int i = 0; i < GetPlaneCount(); ++i)
        dump.Link(CAxoDump::Indexed(L"plane", i), GetPlane(i));
}
