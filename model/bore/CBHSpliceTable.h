#pragma once

#include "CBHSpliceTableItem.h"
#include "CBObject.h"

#include <QList>

#include <functional>
#include <memory>
#include <vector>

class CBArchive;
class CBHLaserSetup;
class CBHLineTransformation;

// The splices of a bore job in the order they were made, and the lookups by
// laser setup id that splicing and results need. Each item is a child of the
// table, which owns it; an item taken out of the table is deleted.
//
// References between setups come from a file and may form cycles: every walk
// along them stops at a setup it has met already.
//
// In a file: frame 800026 with the count of items that are not rotating,
// then each such item's frame. Rotating items (method 2) are derived from the
// measurements and never stored.
class CBHSpliceTable : public CBObject
{
    Q_OBJECT

public:
    explicit CBHSpliceTable(QObject* parent = nullptr, const char* name = nullptr);
    // Copies of other's items when given, without a signal.
    CBHSpliceTable(const CBHSpliceTable* other, QObject* parent, const char* name);

    // Copies of other's items replace the own ones.
    CBHSpliceTable& operator=(const CBHSpliceTable& other);

    int GetClassId() override;
    void SetModified(unsigned bits, bool deep) override;
    void ClearModified(bool deep) override;
    void ClearError(bool deep) override;
    // The own error, else the first item's error in list order.
    int GetLastError(bool clear) override;
    bool Serialize(CBArchive& ar) override;
    // The count and the items inside the table's frame. Reading replaces
    // every item; a failed item ends the read, keeping the items before it.
    bool SerializeItems(CBArchive& ar);

    // The items in list order; the table keeps them.
    QList<CBHSpliceTableItem*> GetItems() const;
    int GetItemCount() const;

    // Deletes every item; signals.
    virtual void Clear();
    // A new default item appended; signals. Null when it cannot be made.
    CBHSpliceTableItem* AddItem();
    // The same with a copy of copy (a default item for null).
    CBHSpliceTableItem* AddItem(const CBHSpliceTableItem* copy);
    // Deletes the item at index; signals. False outside the list.
    bool RemoveItemAt(int index);
    // Copies of other's items replace the own ones. When one cannot be
    // made: the creation error, an empty table, false.
    bool CopyListOfItems(const CBHSpliceTable& other);

    // out is reset, then a copy of the first item of the setup that is not
    // rotating; false, out reset, when there is none.
    bool FindItemForSetup(int setupId, CBHSpliceTableItem& out) const;
    // The transformation that brings the setup's results into the rotating
    // reference line: the setup's own splice (the last of its items that is
    // not rotating) followed by the rotating item of the setup it refers to.
    // False when the setup's own splice is not defined, the setup it refers
    // to has no rotating item, or the composed lines are not both defined.
    bool GetComposedTransformation(int setupId, CBHLineTransformation& x,
                                   CBHLineTransformation& y) const;
    // The setup at the far end of the setup's references (callers pass
    // start -1); -1 when the setup refers to none. A walk that comes back to
    // a setup it has met ends there: that setup is the answer.
    int GetReferenceChainEnd(int setupId, int start) const;
    // The setups joined with the setup through one reference: every setup
    // that refers to its root directly, then the root; and with withRotating
    // every setup with a rotating item. Empty for -1.
    void GetChain(int setupId, bool withRotating, QList<qint32>& out) const;
    // The first item of the setup refers to the reference setup.
    bool IsSplicedInto(int referenceSetupId, int setupId) const;
    // False when either is null.
    bool IsSplicedInto(const CBHLaserSetup* reference, const CBHLaserSetup* setup) const;
    // A setup along the setup's own references, the setup included, has a
    // complete rotating item, wherever it stands in the list. Items of other
    // setups that refer to one along the way do not count. False for -1 and
    // for references that come back without meeting one.
    bool IsInRotatingChain(int setupId) const;

    // Deletes every rotating item, without a signal: they are not stored.
    void RemoveRotatingItems();
    // The first rotating item that refers to the setup itself; null for -1.
    CBHSpliceTableItem* FindRotatingItem(int setupId) const;
    bool HasRotatingItem(int setupId) const;
    // Assigns x and y to the setup's rotating item; false without one.
    bool SetRotatingTransformations(int setupId, const CBHLineTransformation& x,
                                    const CBHLineTransformation& y);

private:
    using ItemTest = std::function<bool(const CBHSpliceTableItem&)>;

    // The first item in list order that passes test; null for none.
    CBHSpliceTableItem* FindItem(const ItemTest& test) const;
    bool ReadItems(CBArchive& ar);
    void WriteItems(CBArchive& ar);

    std::vector<std::unique_ptr<CBHSpliceTableItem>> m_items;
};
