/*
 * Keeps a train's history labels in a list whose first entry after Init is the fixed label, along
 * with a counter for the next label id and the current index. AddLabel either hands out ids from
 * the counter or takes a label made elsewhere and moves the counter past its id. DeleteLabel
 * refuses the fixed label. Index lookups answer UNDEFINED_INT, null or a null string outside the
 * list. Serialize writes the counter, the current index and the count before the item frames, and
 * Read rebuilds the whole list from the file.
 */
#include "CBHistoryLabel.h"

#include "CBArchive.h"
#include "CBClock.h"
#include "CITranslator.h"
#include "ClassIds.h"

#include <algorithm>
#include <limits>

namespace
{
// Language text id of the fixed first label's name.
constexpr int fixedLabelTextId = 503;
}

CBHistoryLabel::CBHistoryLabel()
{
    Init();
}

// The current index is not copied and keeps its default of no current label.
CBHistoryLabel::CBHistoryLabel(const CBHistoryLabel& other)
    : m_nextLabelId(other.m_nextLabelId), m_items(other.m_items)
{
}

// Unlike the copy constructor, this keeps this object's own current index, even when that index
// does not name a label of the copied list.
CBHistoryLabel& CBHistoryLabel::operator=(const CBHistoryLabel& other)
{
    m_nextLabelId = other.m_nextLabelId;
    m_items = other.m_items;
    return *this;
}

CBHistoryLabel::~CBHistoryLabel() = default;

int CBHistoryLabel::GetClassId() const
{
    return ClassId::CBHistoryLabel;
}

void CBHistoryLabel::Init()
{
    m_items.clear();
    m_nextLabelId = 0;
    // The fixed label gets its translated name and the present time. Ids from AddLabel start at 0,
    // so they never meet its negative link id.
    m_items.append(CBHistoryLabelItem(GetTranslatedString(fixedLabelTextId),
                                      CBClock::Now(),
                                      CBHistoryLabelItem::FIXED_LINK_ID));
    m_currentIndex = 0;
}

void CBHistoryLabel::Reset()
{
    Init();
}

int CBHistoryLabel::AddLabel(const QString& text)
{
    // The next id would not fit into an int.
    if (m_nextLabelId == std::numeric_limits<int>::max())
        return UNDEFINED_INT;
    // The label takes the counter's value, e.g. 0 on a fresh list, and the counter moves to 1.
    const int id = m_nextLabelId++;
    m_items.append(CBHistoryLabelItem(text, CBClock::Now(), id));
    return id;
}

bool CBHistoryLabel::AddLabel(const CBHistoryLabelItem& item)
{
    const int id = item.GetLinkId();
    const auto sameId = [id](const CBHistoryLabelItem& held) { return held.GetLinkId() == id; };
    if (id < 0 || std::any_of(m_items.cbegin(), m_items.cend(), sameId))
        return false;
    m_items.append(item);
    // Moves the counter past a larger id so later AddLabel(text) calls do not hand it out again.
    // E.g. with next id 2, adding id 7 sets it to 8. At int max the counter stays, and the next
    // AddLabel(text) returns UNDEFINED_INT.
    if (id >= m_nextLabelId)
        m_nextLabelId = id == std::numeric_limits<int>::max() ? id : id + 1;
    return true;
}

int CBHistoryLabel::DeleteLabel(int index)
{
    if (!IsIndex(index) || m_items[index].GetLinkId() == CBHistoryLabelItem::FIXED_LINK_ID)
        return UNDEFINED_INT;
    const int id = m_items.takeAt(index).GetLinkId();
    // Removing a label shifts every later index, so the current index is dropped rather than
    // adjusted.
    m_currentIndex = UNDEFINED_INT;
    return id;
}

int CBHistoryLabel::GetCount() const
{
    return static_cast<int>(m_items.size());
}

int CBHistoryLabel::GetLabelId(int index) const
{
    return IsIndex(index) ? m_items[index].GetLinkId() : UNDEFINED_INT;
}

CBHistoryLabelItem* CBHistoryLabel::GetItem(int index)
{
    return IsIndex(index) ? &m_items[index] : nullptr;
}

QString& CBHistoryLabel::GetLabelText(int index)
{
    if (IsIndex(index))
        return m_items[index].GetName();
    m_noText = QString();
    return m_noText;
}

void CBHistoryLabel::SetLabelText(int index, const QString& text)
{
    if (IsIndex(index))
        m_items[index].SetName(text);
}

int CBHistoryLabel::GetCurrentIndex() const
{
    return m_currentIndex;
}

void CBHistoryLabel::SetCurrentIndex(int index)
{
    m_currentIndex = index;
}

bool CBHistoryLabel::Serialize(CBArchive& ar)
{
    if (!ar.OpenObject(GetClassId()))
        return false;
    if (ar.IsReading())
    {
        Read(ar);
    }
    else
    {
        // The count goes before the items so that Read knows how many item frames follow.
        ar << m_nextLabelId << m_currentIndex << GetCount();
        for (CBHistoryLabelItem& item : m_items)
            item.Serialize(ar);
    }
    ar.EndOfObject(GetClassId());
    return ar.IsOk();
}

void CBHistoryLabel::Read(CBArchive& ar)
{
    constexpr const char* where = "CBHistoryLabel::Serialize()";
    int count = 0;
    ar >> m_nextLabelId >> m_currentIndex >> count;
    // The file replaces the whole list, fixed label included, and nothing Init made survives a
    // read.
    m_items.clear();
    // Ids below 0 are the marks for "none" and for the fixed label.
    if (m_nextLabelId < 0)
        ar.RaiseReadError(where);
    // Before each item: the items still to come must each find at least a
    // frame head, so a count the frame cannot hold fails at once and no item
    // reads as absent.
    for (int i = 0; ar.CheckCount(count - i, CBArchive::FRAME_HEAD_BYTES, where) && i < count; ++i)
    {
        CBHistoryLabelItem item;
        // An item whose frame fails to read is left out, so the list can end up shorter than
        // count.
        if (item.Serialize(ar))
            m_items.append(item);
    }
    // A file may name a label the list does not hold.
    m_currentIndex = std::clamp(m_currentIndex, UNDEFINED_INT, GetCount() - 1);
}

bool CBHistoryLabel::IsIndex(int index) const
{
    return index >= 0 && index < GetCount();
}
