/*
 * Keeps a link, not owned, from a group or element to the bore structure that holds it; a changed
 * link triggers StructureModified, and StructureOf casts a QObject to the structure type.
 */
#include "CBHStructureManaged.h"

#include "CBHOverhaulStructure.h"

CBHStructureManaged::CBHStructureManaged(CBHOverhaulStructure* structure) : m_structure(structure)
{
}

CBHOverhaulStructure* CBHStructureManaged::GetStructure() const
{
    return m_structure;
}

void CBHStructureManaged::SetStructure(CBHOverhaulStructure* structure)
{
    if (structure == m_structure)
        return;
    m_structure = structure;
    StructureModified();
}

CBHOverhaulStructure* CBHStructureManaged::StructureOf(QObject* object)
{
    return qobject_cast<CBHOverhaulStructure*>(object);
}
