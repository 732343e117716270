/*
 * Holds one train: its settings, the owned laser setups, bores and groups, the preset line and the
 * splice table. Planes are not held here but reached through the bores, which GetPlaneCount and
 * GetPlane join into one index range, bore by bore. The copy constructor copies every member and
 * then calls RemapLinks, which rewrites each pointer at a setup or plane so that it refers to this
 * element's own objects.
 */
#include "CAxoHollinTrainElement.h"

#include "CAxoDump.h"
#include "CAxoHollinLinkMap.h"

CAxoHollinTrainElement::CAxoHollinTrainElement()
{
    // The preset line is a member, not an entry in m_groups, so its type and automatic naming are
    // set here, and the group counts and type counts never include it.
    m_presetLine.SetType(CAxoHollinGroup::GroupTypeAll);
    m_presetLine.SetAutoName(true);
}

CAxoHollinTrainElement::CAxoHollinTrainElement(const CAxoHollinTrainElement& other)
    : CAxoKindT(other), m_name(other.m_name), m_serialNumber(other.m_serialNumber),
      m_namingSchema(other.m_namingSchema), m_referenceType(other.m_referenceType),
      m_viewType(other.m_viewType), m_coordinateSystem(other.m_coordinateSystem),
      m_axisNameMode(other.m_axisNameMode), m_userAxisLabels(other.m_userAxisLabels),
      m_devCompatibility(other.m_devCompatibility), m_laserSetups(other.m_laserSetups),
      m_bores(other.m_bores), m_groups(other.m_groups), m_presetLine(other.m_presetLine),
      m_spliceTable(other.m_spliceTable)
{
    // Must run only after every member has been copied, because the map pairs the objects of both
    // elements and needs all their lists filled.
    RemapLinks(other);
}

CAxoNameValue& CAxoHollinTrainElement::GetName()
{
    return m_name;
}

const CAxoNameValue& CAxoHollinTrainElement::GetName() const
{
    return m_name;
}

CAxoNameValue& CAxoHollinTrainElement::GetSerialNumber()
{
    return m_serialNumber;
}

const CAxoNameValue& CAxoHollinTrainElement::GetSerialNumber() const
{
    return m_serialNumber;
}

void CAxoHollinTrainElement::SetNamingSchema(int schema)
{
    m_namingSchema = schema;
}

int CAxoHollinTrainElement::GetNamingSchema() const
{
    return m_namingSchema;
}

void CAxoHollinTrainElement::SetReferenceType(int type)
{
    m_referenceType = type;
}

int CAxoHollinTrainElement::GetReferenceType() const
{
    return m_referenceType;
}

void CAxoHollinTrainElement::SetViewType(int type)
{
    m_viewType = type;
}

int CAxoHollinTrainElement::GetViewType() const
{
    return m_viewType;
}

void CAxoHollinTrainElement::SetCoordinateSystem(int system)
{
    m_coordinateSystem = system;
}

int CAxoHollinTrainElement::GetCoordinateSystem() const
{
    return m_coordinateSystem;
}

void CAxoHollinTrainElement::SetAxisNameMode(int mode)
{
    m_axisNameMode = mode;
}

int CAxoHollinTrainElement::GetAxisNameMode() const
{
    return m_axisNameMode;
}

void CAxoHollinTrainElement::SetUserAxisLabel(int orientation, const std::wstring& label)
{
    m_userAxisLabels[orientation] = label;
}

const std::wstring& CAxoHollinTrainElement::GetUserAxisLabel(int orientation) const
{
    return m_userAxisLabels[orientation];
}

CAxoHollinDeviceCompatibility& CAxoHollinTrainElement::GetDevCompatibility()
{
    return m_devCompatibility;
}

const CAxoHollinDeviceCompatibility& CAxoHollinTrainElement::GetDevCompatibility() const
{
    return m_devCompatibility;
}

int CAxoHollinTrainElement::AddLaserSetup(CAxoHollinLaserSetup* setup)
{
    // Returns the child list's result, an index or an error code.
    return m_laserSetups.Add(setup);
}

int CAxoHollinTrainElement::GetLaserSetupCount() const
{
    return m_laserSetups.GetCount();
}

CAxoHollinLaserSetup* CAxoHollinTrainElement::GetLaserSetup(int index) const
{
    return m_laserSetups.GetAt(index);
}

int CAxoHollinTrainElement::GetLaserSetupIndex(const CAxoHollinLaserSetup* setup) const
{
    return m_laserSetups.IndexOf(setup);
}

CAxoHollinLaserSetup* CAxoHollinTrainElement::FindLaserSetup(int id) const
{
    // Linear scan in list order; when ids repeat, the setup added first wins.
    for (CAxoHollinLaserSetup* setup : m_laserSetups)
    {
        if (setup->GetID() == id)
            return setup;
    }
    return nullptr;
}

void CAxoHollinTrainElement::RemoveAllLaserSetups()
{
    m_laserSetups.RemoveAll();
}

int CAxoHollinTrainElement::AddBore(CAxoHollinBore* bore)
{
    return m_bores.Add(bore);
}

int CAxoHollinTrainElement::GetBoreCount() const
{
    return m_bores.GetCount();
}

CAxoHollinBore* CAxoHollinTrainElement::GetBore(int index) const
{
    return m_bores.GetAt(index);
}

int CAxoHollinTrainElement::GetBoreIndex(const CAxoHollinBore* bore) const
{
    return m_bores.IndexOf(bore);
}

void CAxoHollinTrainElement::RemoveAllBores()
{
    m_bores.RemoveAll();
}

int CAxoHollinTrainElement::GetPlaneCount() const
{
    int count = 0;
    // Example: bores with 2 and 3 planes give 5.
    for (const CAxoHollinBore* bore : m_bores)
        count += bore->GetPlaneCount();
    return count;
}

CAxoHollinPlane* CAxoHollinTrainElement::GetPlane(int index) const
{
    // index is moved past each bore's planes in turn. Example: with bores of 2 and 3 planes, index
    // 3 skips the first bore (3 - 2 = 1) and returns plane 1 of the second. A negative index or
    // one past the total falls through to null.
    for (const CAxoHollinBore* bore : m_bores)
    {
        if (index >= 0 && index < bore->GetPlaneCount())
            return bore->GetPlane(index);
        index -= bore->GetPlaneCount();
    }
    return nullptr;
}

CAxoHollinPlane* CAxoHollinTrainElement::FindPlane(int id) const
{
    for (const CAxoHollinBore* bore : m_bores)
    {
        for (int i = 0; i < bore->GetPlaneCount(); ++i)
        {
            // Bores are searched in order, and within each bore its planes in order; the first
            // plane with the id is returned.
            if (bore->GetPlane(i)->GetID() == id)
                return bore->GetPlane(i);
        }
    }
    return nullptr;
}

int CAxoHollinTrainElement::AddGroup(CAxoHollinGroup* group)
{
    return m_groups.Add(group);
}

int CAxoHollinTrainElement::GetGroupCount() const
{
    return m_groups.GetCount();
}

CAxoHollinGroup* CAxoHollinTrainElement::GetGroup(int index) const
{
    return m_groups.GetAt(index);
}

int CAxoHollinTrainElement::GetGroupTypeIndex(const CAxoHollinGroup* group) const
{
    // The membership check comes first; without it the loop below would never find group and would
    // run past the last group.
    if (m_groups.IndexOf(group) < 0)
        return -1;
    int index = 0;
    // Counts the earlier groups of the same type. Example: for groups of types 2, 3 and 2, the
    // third group gives 1.
    for (int i = 0; GetGroup(i) != group; ++i)
        index += GetGroup(i)->GetType() == group->GetType() ? 1 : 0;
    return index;
}

int CAxoHollinTrainElement::GetGroupTypeCount(int type) const
{
    int count = 0;
    for (const CAxoHollinGroup* group : m_groups)
        count += group->GetType() == type ? 1 : 0;
    return count;
}

void CAxoHollinTrainElement::RemoveAllGroups()
{
    m_groups.RemoveAll();
}

CAxoHollinGroup* CAxoHollinTrainElement::GetPresetLine()
{
    // Returns the member's address, which is never null and is valid as long as the element.
    return &m_presetLine;
}

const CAxoHollinGroup* CAxoHollinTrainElement::GetPresetLine() const
{
    return &m_presetLine;
}

CAxoHollinSpliceTable& CAxoHollinTrainElement::GetSpliceTable()
{
    return m_spliceTable;
}

const CAxoHollinSpliceTable& CAxoHollinTrainElement::GetSpliceTable() const
{
    return m_spliceTable;
}

void CAxoHollinTrainElement::RemapLinks(const CAxoHollinTrainElement& other)
{
    // Pairs are made by index: setup i and plane i of other map to setup i and plane i of this
    // element. This relies on both elements having the same setups and planes in the same order,
    // as they do right after the copy.
    CAxoHollinLinkMap map;
    for (int i = 0; i < GetLaserSetupCount(); ++i)
        map.Add(*other.GetLaserSetup(i), *GetLaserSetup(i));
    for (int i = 0; i < GetPlaneCount(); ++i)
        map.Add(*other.GetPlane(i), *GetPlane(i));
    // Every holder of links is visited: the bores, the groups, the preset line and the splice
    // table; a holder left out here would keep pointing into other.
    for (CAxoHollinBore* bore : m_bores)
        bore->RemapLinks(map);
    for (CAxoHollinGroup* group : m_groups)
        group->RemapLinks(map);
    m_presetLine.RemapLinks(map);
    m_spliceTable.RemapLinks(map);
}

void CAxoHollinTrainElement::Dump(CAxoDump& dump) const
{
    // Settings come first, then the owned objects in list order, with the preset line and the
    // splice table last.
    dump.Name(L"name", m_name);
    dump.Name(L"serialNumber", m_serialNumber);
    dump.Integer(L"namingSchema", m_namingSchema);
    dump.Integer(L"referenceType", m_referenceType);
    dump.Integer(L"viewType", m_viewType);
    dump.Integer(L"coordinateSystem", m_coordinateSystem);
    dump.Integer(L"axisNameMode", m_axisNameMode);
    for (int o = 0; o < m_userAxisLabels.Size(); ++o)
        dump.Text(CAxoDump::Indexed(L"userAxisLabel", o), m_userAxisLabels[o]);
    dump.Object(m_devCompatibility, L"devCompatibility");
    for (const CAxoHollinLaserSetup* setup : m_laserSetups)
        dump.Object(*setup);
    for (const CAxoHollinBore* bore : m_bores)
        dump.Object(*bore);
    for (const CAxoHollinGroup* group : m_groups)
        dump.Object(*group);
    dump.Object(m_presetLine, L"presetLine");
    dump.Object(m_spliceTable, L"spliceTable");
}
