/*
 * Owns the splice table's items in order and answers questions about the references between laser
 * setups that those items record. Items are only ever appended at the end, and AddItem,
 * RemoveItemAt and Clear signal. Rotating items, told apart by their method, are left out when
 * writing, and they are skipped by FindItemForSetup and by the own-splice step of
 * GetComposedTransformation. That step joins a setup's own splice with the rotating item of its
 * reference. The reference walks keep a set of the setups they have met, because a file can hold
 * references that come round.
 */
#include "CBHSpliceTable.h"

#include "CBArchive.h"
#include "CBHLaserSetup.h"
#include "CBHLineTransformation.h"
#include "ClassIds.h"
#include "ErrorCodes.h"
#include "InsertNew.h"

#include <QSet>
#include <QSignalBlocker>

#include <algorithm>

namespace
{
// The bore model's errors carry message id 0.
constexpr int noMessage = 0;

bool IsRotating(const CBHSpliceTableItem& item)
{
    return item.GetMethod() == CBHSpliceTableItem::MethodRotating;
}

// Step two of a composition: the rotating line joins the own splice, or
// stands alone when there is none.
void Compose(CBHLineTransformation& own, const CBHLineTransformation& rotating, bool composed)
{
    // An undefined rotating line leaves own untouched, whether own is defined or not.
    if (!rotating.IsDefined())
        return;
    if (composed)
        own += rotating;
    else
        own = rotating;
}
} // namespace

CBHSpliceTable::CBHSpliceTable(QObject* parent, const char* name) : CBObject(parent, name) {}

CBHSpliceTable::CBHSpliceTable(const CBHSpliceTable* other, QObject* parent, const char* name)
    : CBHSpliceTable(parent, name)
{
    if (!other)
        return;
    // The blocker silences the signals of Clear and AddItem while the items are copied.
    const QSignalBlocker quiet(this);
    CopyListOfItems(*other);
}

CBHSpliceTable& CBHSpliceTable::operator=(const CBHSpliceTable& other)
{
    // Self-assignment is caught inside CopyListOfItems.
    CopyListOfItems(other);
    return *this;
}

int CBHSpliceTable::GetClassId()
{
    return ClassId::CBHSpliceTable;
}

void CBHSpliceTable::SetModified(unsigned bits, bool deep)
{
    CBObject::SetModified(bits, deep);
    if (!deep)
        return;
    for (const auto& item : m_items)
        item->SetModified(bits, deep);
}

void CBHSpliceTable::ClearModified(bool deep)
{
    CBObject::ClearModified(deep);
    if (!deep)
        return;
    for (const auto& item : m_items)
        item->ClearModified(deep);
}

void CBHSpliceTable::ClearError(bool deep)
{
    CBObject::ClearError(deep);
    if (deep)
        ClearChildErrors(GetItems(), deep);
}

int CBHSpliceTable::GetLastError(bool clear)
{
    if (const int error = CBObject::GetLastError(clear))
        return error;
    return FirstChildError(GetItems(), clear);
}

bool CBHSpliceTable::Serialize(CBArchive& ar)
{
    if (!BeginObject(ar, GetClassId()))
        return ar.IsOk();
    const bool done = SerializeItems(ar);
    EndObject(ar, GetClassId());
    // A failed item read answers false even when the archive itself is still fine.
    return done && ar.IsOk();
}

bool CBHSpliceTable::SerializeItems(CBArchive& ar)
{
    // A failed archive is neither read nor written.
    if (!ar.IsOk())
        return false;
    if (ar.IsReading())
        return ReadItems(ar) && ar.IsOk();
    WriteItems(ar);
    return ar.IsOk();
}

bool CBHSpliceTable::ReadItems(CBArchive& ar)
{
    constexpr const char* where = "CBHSpliceTable::SerializeItems()";
    // Reading replaces the table; when an item fails, the items read before it stay.
    Clear();
    int count = 0;
    ar >> count;
    // Checked before each item: an item is at least a frame head, and the
    // items still to come must fit into what is left.
    for (int i = 0; ar.CheckCount(count - i, CBArchive::FRAME_HEAD_BYTES, where) && i < count; ++i)
    {
        // Reading into a scratch item first means that a failing read adds no item to the table.
        CBHSpliceTableItem scratch;
        if (!scratch.Serialize(ar))
            return false;
        CBHSpliceTableItem* item = AddItem();
        if (!item)
        {
            RaiseError(ErrorCode::Creation, noMessage, QLatin1String(where), QString());
            return false;
        }
        *item = scratch;
    }
    return ar.IsOk();
}

void CBHSpliceTable::WriteItems(CBArchive& ar)
{
    const auto stored = [](const auto& item) { return !IsRotating(*item); };
    // Example: four items, one of them rotating, write the count 3 and three frames, so the count
    // and the frames agree.
    ar << int(std::ranges::count_if(m_items, stored));
    for (const auto& item : m_items)
    {
        if (stored(item))
            item->Serialize(ar);
    }
}

QList<CBHSpliceTableItem*> CBHSpliceTable::GetItems() const
{
    QList<CBHSpliceTableItem*> items;
    // The list holds the table's own items, not copies.
    items.reserve(qsizetype(m_items.size()));
    for (const auto& item : m_items)
        items.append(item.get());
    return items;
}

int CBHSpliceTable::GetItemCount() const
{
    return int(m_items.size());
}

void CBHSpliceTable::Clear()
{
    m_items.clear();
    emit signalModified();
}

CBHSpliceTableItem* CBHSpliceTable::AddItem()
{
    return AddItem(nullptr);
}

CBHSpliceTableItem* CBHSpliceTable::AddItem(const CBHSpliceTableItem* copy)
{
    // A null copy gives a default item; only an item that was actually made signals.
    CBHSpliceTableItem* item = InsertNew(m_items, m_items.size(), copy, this, nullptr);
    if (item)
        emit signalModified();
    return item;
}

bool CBHSpliceTable::RemoveItemAt(int index)
{
    if (index < 0 || index >= GetItemCount())
        return false;
    m_items.erase(m_items.begin() + index);
    emit signalModified();
    return true;
}

bool CBHSpliceTable::CopyListOfItems(const CBHSpliceTable& other)
{
    if (this == &other)
        return true;
    // Clearing first makes this a replacement; a failure leaves the table empty with the creation
    // error raised.
    Clear();
    for (const auto& source : other.m_items)
    {
        if (!AddItem(source.get()))
        {
            RaiseError(ErrorCode::Creation, noMessage,
                       QStringLiteral("CBHSpliceTable::CopyListOfItems"), QString());
            Clear();
            return false;
        }
    }
    return true;
}

CBHSpliceTableItem* CBHSpliceTable::FindItem(const ItemTest& test) const
{
    const auto found = std::ranges::find_if(m_items, [&](const auto& item) { return test(*item); });
    // The first match in table order wins.
    return found == m_items.end() ? nullptr : found->get();
}

bool CBHSpliceTable::FindItemForSetup(int setupId, CBHSpliceTableItem& out) const
{
    // out is reset before the search, so a false answer leaves it in its initial state.
    out.Init();
    const CBHSpliceTableItem* found =
        FindItem([setupId](const CBHSpliceTableItem& item)
                 { return item.GetLaserSetupId() == setupId && !IsRotating(item); });
    if (!found)
        return false;
    out = *found;
    return true;
}

bool CBHSpliceTable::GetComposedTransformation(int setupId, CBHLineTransformation& x,
                                               CBHLineTransformation& y) const
{
    x.SetUndefined();
    y.SetUndefined();
    int reference = -1;
    // Every own, non-rotating item of the setup overwrites x, y and reference, so the last one in
    // table order counts.
    for (const auto& item : m_items)
    {
        if (item->GetLaserSetupId() != setupId || IsRotating(*item))
            continue;
        x = item->GetTransformation(CBHSpliceTableItem::AxisX);
        y = item->GetTransformation(CBHSpliceTableItem::AxisY);
        reference = item->GetReferenceSetupId();
    }
    // Without an own item, or with one whose reference is -1, the setup is its own reference and
    // the result is the rotating line alone.
    if (reference == -1)
        reference = setupId;
    const bool composed = reference != setupId;
    // A spliced setup needs both axes of its own splice defined.
    if (composed && (!x.IsDefined() || !y.IsDefined()))
        return false;
    // This finds the first rotating item whose reference is the reference setup; SpliceSetup
    // writes such items with reference and setup equal.
    CBHSpliceTableItem* rotating =
        FindItem([reference](const CBHSpliceTableItem& item)
                 { return item.GetReferenceSetupId() == reference && IsRotating(item); });
    // With no rotating item for the reference the answer is false, even for a setup with a
    // complete own splice.
    if (!rotating)
        return false;
    Compose(x, rotating->GetTransformation(CBHSpliceTableItem::AxisX), composed);
    Compose(y, rotating->GetTransformation(CBHSpliceTableItem::AxisY), composed);
    // Example: an item 5→3 and a rotating item 3→3 give setup 5 its own lines plus the rotating
    // ones, while setup 3 without an own item gets the rotating lines alone.
    return x.IsDefined() && y.IsDefined();
}

int CBHSpliceTable::GetReferenceChainEnd(int setupId, int start) const
{
    if (setupId == start)
        return -1;
    // A file can hold references that come round: the walk ends at the
    // first setup it meets again.
    QSet<int> met{setupId};
    if (start != -1)
        met.insert(start);
    int end = -1;
    // Example: items 5→3 and 3→1 walk from 5 to 3 to 1 and answer 1; with 5→3 and 3→5 the walk
    // answers 5, the first setup met again.
    for (int current = setupId;;)
    {
        const CBHSpliceTableItem* item = FindItem(
            [current](const CBHSpliceTableItem& candidate) {
                return candidate.GetLaserSetupId() == current &&
                       candidate.GetReferenceSetupId() != -1;
            });
        // A setup without a referencing item answers -1; otherwise the answer is the last
        // reference reached.
        if (!item)
            return end;
        end = item->GetReferenceSetupId();
        if (met.contains(end))
            return end;
        met.insert(end);
        current = end;
    }
}

void CBHSpliceTable::GetChain(int setupId, bool withRotating, QList<qint32>& out) const
{
    out.clear();
    if (setupId == -1)
        return;
    // -1 names no setup: an item not yet tied to one adds nothing.
    const auto append = [&out](int id)
    {
        if (id != -1 && !out.contains(id))
            out.append(id);
    };
    // The root is the setup's own reference when it has one, else the setup itself when some item
    // references it; a setup in no splice has no root.
    int root = -1;
    const CBHSpliceTableItem* own = FindItem([setupId](const CBHSpliceTableItem& item)
                                             { return item.GetLaserSetupId() == setupId; });
    if (own && own->GetReferenceSetupId() != -1)
        root = own->GetReferenceSetupId();
    else if (FindItem([setupId](const CBHSpliceTableItem& item)
                      { return item.GetReferenceSetupId() == setupId; }))
        root = setupId;
    if (root != -1)
    {
        // Example: items 5→3 and 7→3 give the chain {5, 7, 3} for setup 5, 7 or 3, with the root
        // last.
        for (const auto& item : m_items)
        {
            if (item->GetReferenceSetupId() == root)
                append(item->GetLaserSetupId());
        }
        append(root);
    }
    if (!withRotating)
        return;
    // Every rotating item's setup joins, whether or not it belongs to this chain.
    for (const auto& item : m_items)
    {
        if (IsRotating(*item))
            append(item->GetLaserSetupId());
    }
}

bool CBHSpliceTable::IsSplicedInto(int referenceSetupId, int setupId) const
{
    if (referenceSetupId == -1 || setupId == -1)
        return false;
    // The first item for the setup decides, a rotating one included.
    const CBHSpliceTableItem* item = FindItem([setupId](const CBHSpliceTableItem& candidate)
                                              { return candidate.GetLaserSetupId() == setupId; });
    return item && item->GetReferenceSetupId() == referenceSetupId;
}

bool CBHSpliceTable::IsSplicedInto(const CBHLaserSetup* reference, const CBHLaserSetup* setup) const
{
    if (!reference || !setup)
        return false;
    return IsSplicedInto(reference->GetId(), setup->GetId());
}

bool CBHSpliceTable::IsInRotatingChain(int setupId) const
{
    // The walk follows the setup's own references only, and ends on a setup
    // it met already: references read from a file can come round.
    QSet<int> met;
    // Example: an item 5→3 and a complete rotating item for 3 answer true for setup 5 on the
    // second step; a setup whose references end without such an item answers false.
    for (int current = setupId; current != -1 && !met.contains(current);)
    {
        met.insert(current);
        if (FindItem([current](const CBHSpliceTableItem& item)
                     { return item.GetLaserSetupId() == current && item.IsCompleteRotating(); }))
            return true;
        const CBHSpliceTableItem* own = FindItem(
            [current](const CBHSpliceTableItem& item)
            {
                const int reference = item.GetReferenceSetupId();
                // Skipping references to the setup itself keeps a rotating item or a
                // self-reference from being followed.
                return item.GetLaserSetupId() == current && reference != -1 && reference != current;
            });
        if (!own)
            return false;
        current = own->GetReferenceSetupId();
    }
    return false;
}

void CBHSpliceTable::RemoveRotatingItems()
{
    // The remaining items keep their order, and no signal is emitted.
    std::erase_if(m_items, [](const auto& item) { return IsRotating(*item); });
}

CBHSpliceTableItem* CBHSpliceTable::FindRotatingItem(int setupId) const
{
    if (setupId == -1)
        return nullptr;
    return FindItem(
        [setupId](const CBHSpliceTableItem& item)
        {
            // Setup and reference being equal is the form SpliceSetup gives rotating items.
            return item.GetLaserSetupId() == setupId && item.GetReferenceSetupId() == setupId &&
                   IsRotating(item);
        });
}

bool CBHSpliceTable::HasRotatingItem(int setupId) const
{
    return FindRotatingItem(setupId) != nullptr;
}

bool CBHSpliceTable::SetRotatingTransformations(int setupId, const CBHLineTransformation& x,
                                                const CBHLineTransformation& y)
{
    CBHSpliceTableItem* item = FindRotatingItem(setupId);
    if (!item)
        return false;
    // The item is changed in place and keeps its position in the table.
    item->SetTransformation(CBHSpliceTableItem::AxisX, x);
    item->SetTransformation(CBHSpliceTableItem::AxisY, y);
    return true;
}
