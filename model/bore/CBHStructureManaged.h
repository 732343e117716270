#pragma once

#include <QObject>

class CBHOverhaulStructure;

// The part of a group or an element that knows the bore structure holding
// it. The structure (or the list that creates the item for it) sets the
// link; the item then tells its listeners through StructureModified, since
// its names, lengths and checks go through the structure.
class CBHStructureManaged
{
public:
    explicit CBHStructureManaged(CBHOverhaulStructure* structure = nullptr);
    virtual ~CBHStructureManaged() = default;

    // The item's answers that go through the structure may have changed.
    virtual void StructureModified() = 0;

    // Not owned; null until a structure takes the item over.
    CBHOverhaulStructure* GetStructure() const;
    // Stores the link; StructureModified when it changes.
    void SetStructure(CBHOverhaulStructure* structure);

    // The structure that object is; null for anything else.
    static CBHOverhaulStructure* StructureOf(QObject* object);

protected:
    CBHStructureManaged(const CBHStructureManaged&) = default;
    CBHStructureManaged& operator=(const CBHStructureManaged&) = default;

private:
    CBHOverhaulStructure* m_structure;
};

Q_DECLARE_INTERFACE(CBHStructureManaged, "CBHStructureManaged")
