#include "CBHStructureManaged.h"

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

CBHOverhaulStructure* CBHStructureManaged::StructureOf(QObject*)
{
    // The library has no structure class yet, so no object is one: the
    // lists hand their items no structure.
    return nullptr;
}
