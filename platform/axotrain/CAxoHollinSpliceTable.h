#pragma once

#include "CAxoChildListT.h"
#include "CAxoHollinSpliceTableItem.h"

// The splice table of a bore / centerline train: its type (0 until set) and
// its items, which it owns in the order added.
class CAxoHollinSpliceTable
    : public CAxoKindT<CAxoHollinSpliceTable, CAxoObject, CAxoKind::HollinSpliceTable>
{
public:
    void SetType(int type);
    int GetType() const;

    // Takes a free item (CAxoObject) at the end; CAxoError::ErrorInvalidObject,
    // and the item not taken, for one that is not.
    int Add(CAxoHollinSpliceTableItem* item);
    int GetCount() const;
    CAxoHollinSpliceTableItem* GetAt(int index) const;
    void RemoveAll();

    // After a copy of the train element: see CAxoHollinSpliceTableItem.
    void RemapLinks(const CAxoHollinLinkMap& map);
    void Dump(CAxoDump& dump) const override;

private:
    int m_type = 0;
    CAxoChildListT<CAxoHollinSpliceTableItem> m_items;
};
