/*
 * Fits each laser setup of type 1 into the line of the first type-2 setup and writes the fits as
 * rotating items of the splice table. Calculate drives the work: it removes the table's rotating
 * items, resets, and has CollectSetups build, per setup, the ids of the measured planes it counts
 * on, with every type-2 measurement filed under the reference. It then takes the list sharing the
 * most planes with the reference's, fits that setup through SpliceSetup and merges its list into
 * the reference's, until FindBestPartnerOfReference finds no partner. The plane lists, setup infos
 * and reference index all belong to that last calculation.
 */
#include "CBHSpliceRotating.h"

#include "CBHLaserSetup.h"
#include "CBHLineTransformation.h"
#include "CBHMeasurementPlane.h"
#include "CBHMeasurementXy.h"
#include "CBHOverhaul.h"
#include "CBHSplice.h"
#include "CBHSpliceTable.h"
#include "ClassIds.h"

CBHSpliceRotating::CBHSpliceRotating(QObject* parent, const char* name)
    : CBHSpliceManager(parent, name)
{
    Init();
}

CBHSpliceRotating::CBHSpliceRotating(const CBHSpliceRotating* other, QObject* parent,
                                     const char* name)
    : CBHSpliceManager(other, parent, name)
{
    Init();
    if (other)
        CopyState(*other);
}

CBHSpliceRotating& CBHSpliceRotating::operator=(const CBHSpliceRotating& other)
{
    if (this == &other)
        return *this;
    CopyState(other);
    CBHSpliceManager::operator=(other);
    return *this;
}

int CBHSpliceRotating::GetClassId()
{
    return ClassId::CBHSpliceRotating;
}

void CBHSpliceRotating::Init()
{
    m_referenceIndex = -1;
}

void CBHSpliceRotating::Reset()
{
    CBHSpliceManager::Reset();
    m_referenceIndex = -1;
    emit signalModified();
}

void CBHSpliceRotating::CopyState(const CBHSpliceRotating& other)
{
    m_planeLists = other.m_planeLists;
    m_setupInfos = other.m_setupInfos;
    m_referenceIndex = other.m_referenceIndex;
}

bool CBHSpliceRotating::RemoveRotatingItems()
{
    if (CBHSpliceTable* table = GetSpliceTable())
        table->RemoveRotatingItems();
    return true;
}

int CBHSpliceRotating::IndexOfSetup(int setupId) const
{
    // Blank setup infos carry id -1, so without this guard a search for -1 would find them.
    if (setupId == -1)
        return -1;
    for (int i = 0; i < m_setupInfos.size(); ++i)
    {
        if (m_setupInfos[i].laserSetupId == setupId)
            return i;
    }
    return -1;
}

bool CBHSpliceRotating::ResizeLists()
{
    const CBHOverhaul* job = GetJob();
    if (!job)
        return false;
    const int count = job->GetLaserSetupCount();
    m_planeLists.clear();
    m_planeLists.resize(count);
    m_setupInfos.clear();
    m_setupInfos.resize(count);
    m_referenceIndex = -1;
    return m_planeLists.size() == count && m_setupInfos.size() == count;
}

bool CBHSpliceRotating::CollectSetups()
{
    CBHOverhaul* job = GetJob();
    if (!job)
        return false;
    // A failed resize leaves no lists, no infos and no reference behind.
    if (!ResizeLists())
    {
        m_planeLists.clear();
        m_setupInfos.clear();
        m_referenceIndex = -1;
        return false;
    }
    for (int i = 0; i < m_setupInfos.size(); ++i)
    {
        // A missing setup keeps a blank info, which IndexOfSetup never finds.
        if (const CBHLaserSetup* setup = job->GetLaserSetup(i))
        {
            m_setupInfos[i] = {setup->GetId(), setup->IsType2()};
            // Example: setups of types 1, 2, 2 give reference index 1; the later type-2 setup is
            // not a reference.
            if (setup->IsType2() && m_referenceIndex == -1)
                m_referenceIndex = i;
        }
    }
    if (m_referenceIndex == -1)
        return true;
    CPositionChanges changes;
    for (const CBHMeasurementPlane* plane : MeasuredPlanes())
    {
        for (int i = 0; i < plane->GetMeasurementCount(); ++i)
        {
            CBHMeasurementXy& measurement = *plane->GetMeasurement(i);
            if (!Counts(measurement))
                continue;
            changes.See(plane->GetPosition());
            // Every rotating setup measures in the reference's line.
            const CBHLaserSetup* setup = measurement.GetLaserSetup();
            // Example: with the reference at index 1, a plane measured by a type-2 setup at index
            // 2 goes into list 1, while one measured by a type-1 setup goes into that setup's own
            // list.
            const int target = setup->IsType2() ? m_referenceIndex : IndexOfSetup(setup->GetId());
            if (target != -1 && !m_planeLists[target].contains(plane->GetId()))
                m_planeLists[target].append(plane->GetId());
        }
    }
    // Counting measurements at a single position give nothing to fit, so the collection fails.
    if (changes.Count() <= 1)
        return false;
    for (const SLaserSetupInfo& info : m_setupInfos)
    {
        const int index = IndexOfSetup(info.laserSetupId);
        if (info.type2 || index == -1 || m_planeLists[index].isEmpty())
            continue;
        QList<qint32> chain;
        // The planes of the setups in this setup's splice chain are pooled into this setup's list.
        job->GetSplice().GetConnectedSetups(info.laserSetupId, chain);
        for (const qint32 setupId : chain)
            MergePlaneLists(index, IndexOfSetup(setupId));
    }
    return true;
}

int CBHSpliceRotating::FindBestPartnerOfReference() const
{
    if (m_referenceIndex < 0 || m_referenceIndex >= m_planeLists.size())
        return -1;
    const QList<qint32>& reference = m_planeLists[m_referenceIndex];
    return MostShared(int(m_planeLists.size()), m_referenceIndex,
                      [&](int i)
                      {
                          // The score of list i is how many of its ids the reference's list holds:
                          // reference {1, 2, 3} and list {2, 3, 9} score 2.
                          return std::ranges::count_if(m_planeLists[i], [&reference](qint32 planeId)
                                                       { return reference.contains(planeId); });
                      });
}

bool CBHSpliceRotating::SpliceSetup(int setupIndex)
{
    const CBHOverhaul* job = GetJob();
    CBHSpliceTable* table = GetSpliceTable();
    if (!job || !table || m_planeLists.size() < 2 || m_referenceIndex < 0 ||
        m_referenceIndex >= m_planeLists.size() || setupIndex < 0 ||
        setupIndex >= m_planeLists.size() || setupIndex == m_referenceIndex)
        return false;
    const CBHLaserSetup* reference = job->GetLaserSetup(m_referenceIndex);
    const CBHLaserSetup* setup = job->GetLaserSetup(setupIndex);
    // Answering true here lets Calculate go on, and the partner's planes are still merged into the
    // reference's list.
    if (!reference || !setup || reference == setup || !setup->IsType1() ||
        table->IsInRotatingChain(setup->GetId()))
        return true;
    CBHLineTransformation x;
    CBHLineTransformation y;
    if (!CalculateBestFit(reference, setup, GetCommonPlaneIndexes(m_referenceIndex, setupIndex), y,
                          x))
        return false;
    // An existing rotating item for the setup is updated in place rather than added a second time.
    if (table->HasRotatingItem(setup->GetId()))
        return table->SetRotatingTransformations(setup->GetId(), x, y);
    CBHSpliceTableItem& item = GetItem();
    // Reference and setup id are both the fitted setup's own id, which is the form
    // FindRotatingItem and the table's composition look for.
    item.SetReferenceSetupId(setup->GetId());
    item.SetLaserSetupId(setup->GetId());
    item.SetMethod(CBHSpliceTableItem::MethodRotating);
    item.SetTransformation(CBHSpliceTableItem::AxisX, x.GetSlope(), x.GetOffset());
    item.SetTransformation(CBHSpliceTableItem::AxisY, y.GetSlope(), y.GetOffset());
    return table->AddItem(&item) != nullptr;
}

bool CBHSpliceRotating::Calculate()
{
    // Old rotating items go first, so the rotating-chain and existing-item checks in SpliceSetup
    // see only this run's items.
    RemoveRotatingItems();
    Reset();
    if (!GetJob() || !GetSpliceTable() || !CollectSetups())
        return false;
    if (m_planeLists.size() < 2 || m_referenceIndex == -1)
        return false;
    bool fitted = false;
    // Each merge empties the partner's list, so the walk ends.
    for (int partner = FindBestPartnerOfReference(); partner != -1;
         partner = FindBestPartnerOfReference())
    {
        // Items added before a failing fit stay in the table.
        if (!SpliceSetup(partner))
            return false;
        // The reference's list grows by the partner's planes, so a later setup may be fitted over
        // planes it shares only with earlier partners.
        MergePlaneLists(m_referenceIndex, partner);
        fitted = true;
    }
    return fitted;
}

bool CBHSpliceRotating::MergePlaneLists(int target, int source)
{
    return MergeIdLists(m_planeLists, target, source);
}

QList<qint32> CBHSpliceRotating::GetCommonPlaneIndexes(int listA, int listB) const
{
    return CommonPlaneIndexes(m_planeLists, listA, listB);
}
