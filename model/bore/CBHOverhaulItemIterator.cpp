/*
 * Walks the items of a job structure in axis order. The job group comes first, at index 0. After
 * it, four sorted sources are merged: upper groups, lower groups, elements, and up to two units
 * (the laser and the control sensor of the last laser setup). m_place holds the position in the
 * merged walk and the place of the last item taken from each source. Next and Prev find the
 * candidate items next to those places and move one source. At, IndexOf and WalkTo start from
 * First or Last, and At and IndexOf restore the saved place afterwards. When the watched structure
 * is destroyed, the iterator resets itself.
 */
#include "CBHOverhaulItemIterator.h"

#include "AxisOrder.h"
#include "CBHElement.h"
#include "CBHGroup.h"
#include "CBHLaserSetup.h"
#include "CBHOverhaulStructure.h"

namespace
{
// As the sorted lists keep them, so that the merge agrees with each list.
bool Before(const CBHOverhaulItem& a, const CBHOverhaulItem& b)
{
    return ComesBefore(a.GetPosition(), b.GetPosition());
}
} // namespace

CBHOverhaulItemIterator::CBHOverhaulItemIterator(QObject* structure)
{
    Reset();
    SetStructure(structure);
}

CBHOverhaulItemIterator::CBHOverhaulItemIterator(const CBHOverhaulItemIterator& other) : QObject()
{
    Reset();
    *this = other;
}

CBHOverhaulItemIterator& CBHOverhaulItemIterator::operator=(const CBHOverhaulItemIterator& other)
{
    if (this == &other)
        return *this;
    // The structure comes first because SetStructure moves to First; the copied place then
    // replaces that position.
    if (other.m_structure)
    {
        SetStructure(other.m_structure);
    }
    else if (m_structure)
    {
        disconnect(m_structure, &QObject::destroyed, this,
                   &CBHOverhaulItemIterator::slotStructureDestroyed);
        m_structure = nullptr;
    }
    m_place = other.m_place;
    return *this;
}

CBHOverhaulItem* CBHOverhaulItemIterator::SetStructure(QObject* structure)
{
    // qobject_cast gives null for any object that is not a CBHOverhaulStructure, which leaves the
    // iterator without a structure.
    auto* walked = qobject_cast<CBHOverhaulStructure*>(structure);
    if (walked != m_structure)
    {
        if (m_structure)
            disconnect(m_structure, &QObject::destroyed, this,
                       &CBHOverhaulItemIterator::slotStructureDestroyed);
        m_structure = walked;
        if (m_structure)
            connect(m_structure, &QObject::destroyed, this,
                    &CBHOverhaulItemIterator::slotStructureDestroyed);
    }
    return First();
}

void CBHOverhaulItemIterator::slotStructureDestroyed(QObject*)
{
    // Dropping the pointer keeps the iterator from reading a structure that no longer exists.
    Reset();
}

void CBHOverhaulItemIterator::Reset()
{
    m_structure = nullptr;
    m_place = SPlace();
}

bool CBHOverhaulItemIterator::HasJob() const
{
    return m_structure && m_structure->GetOverhaul();
}

// A structure without a job has no sequence at all: nothing would lead from
// the job's place to its lists.
int CBHOverhaulItemIterator::Count() const
{
    if (!HasJob())
        return 0;
    // The 1 counts the job group, which is not part of any of the four sources.
    return 1 + m_structure->GetUpperGroupCount() + m_structure->GetLowerGroupCount() +
           m_structure->GetElementCount() + UnitCount();
}

bool CBHOverhaulItemIterator::IsEmpty() const
{
    return Count() == 0;
}

bool CBHOverhaulItemIterator::IsFirst() const
{
    return m_place.index == 0;
}

bool CBHOverhaulItemIterator::IsLast() const
{
    return Count() == m_place.index + 1;
}

CBHOverhaulItem* CBHOverhaulItemIterator::Current() const
{
    return m_place.current;
}

CBHOverhaulItem* CBHOverhaulItemIterator::operator*() const
{
    return m_place.current;
}

CBHOverhaulItem* CBHOverhaulItemIterator::operator()() const
{
    return m_place.current;
}

int CBHOverhaulItemIterator::Index() const
{
    return m_place.index;
}

int CBHOverhaulItemIterator::UnitCount() const
{
    // 2 when both units exist, 1 when only one does, 0 when the last setup has neither.
    return Unit(1) ? 2 : (Unit(0) ? 1 : 0);
}

CBHOverhaulItem* CBHOverhaulItemIterator::Unit(int index) const
{
    CBHLaserSetup* setup = m_structure ? m_structure->GetLastLaserSetup() : nullptr;
    if (!setup || index < 0 || index > 1)
        return nullptr;
    CBHOverhaulItem* laser = setup->GetLaser();
    CBHOverhaulItem* control = setup->GetControlSensor();
    // With one unit missing, Earlier returns the other one; index 1 exists only when both are
    // present.
    if (index == 0)
        return Earlier(laser, control);
    return laser && control ? Later(laser, control) : nullptr;
}

CBHOverhaulItemIterator::SCandidates
CBHOverhaulItemIterator::CandidatesAt(int upper, int lower, int element, int unit) const
{
    return {m_structure->GetUpperGroup(upper), m_structure->GetLowerGroup(lower),
            m_structure->GetElement(element), Unit(unit)};
}

CBHOverhaulItem* CBHOverhaulItemIterator::EarliestOf(const SCandidates& c)
{
    // On equal positions Earlier keeps its left argument, so the tie goes to the upper groups,
    // then the lower groups, then the elements, then the unit.
    return Earlier(c.upper, Earlier(c.lower, Earlier(c.element, c.unit)));
}

CBHOverhaulItem* CBHOverhaulItemIterator::LatestOf(const SCandidates& c)
{
    return Later(c.upper, Later(c.lower, Later(c.element, c.unit)));
}

void CBHOverhaulItemIterator::StepSource(const SCandidates& c, CBHOverhaulItem* item, int step)
{
    if (!item)
        return;
    // The source is found by pointer identity; an item that matches none of the first three is
    // counted as a unit.
    if (item == c.upper)
        m_place.upper += step;
    else if (item == c.lower)
        m_place.lower += step;
    else if (item == c.element)
        m_place.element += step;
    else
        m_place.unit += step;
}

CBHOverhaulItem* CBHOverhaulItemIterator::ResetPlace()
{
    m_place = SPlace();
    return nullptr;
}

CBHOverhaulItem* CBHOverhaulItemIterator::First()
{
    m_place = SPlace();
    if (HasJob())
    {
        m_place.index = 0;
        m_place.current = m_structure->GetOverhaulGroup();
    }
    return m_place.current;
}

CBHOverhaulItem* CBHOverhaulItemIterator::Last()
{
    const int count = Count();
    // A count of 1 means only the job group exists, and it is reached through First.
    if (count == 1)
        return First();
    if (count == 0)
        return ResetPlace();
    m_place.index = count - 1;
    // Each source's place is set to its last item, and the latest of those items is the last item
    // of the walk.
    m_place.upper = m_structure->GetUpperGroupCount() - 1;
    m_place.lower = m_structure->GetLowerGroupCount() - 1;
    m_place.element = m_structure->GetElementCount() - 1;
    m_place.unit = UnitCount() - 1;
    m_place.current =
        LatestOf(CandidatesAt(m_place.upper, m_place.lower, m_place.element, m_place.unit));
    return m_place.current;
}

CBHOverhaulItem* CBHOverhaulItemIterator::Next()
{
    // Past the last item, and for a walk that has already ended, the place resets, so loops that
    // test for index >= 0 stop.
    if (m_place.index < 0 || m_place.index >= Count() - 1)
        return ResetPlace();
    const SCandidates next =
        CandidatesAt(m_place.upper + 1, m_place.lower + 1, m_place.element + 1, m_place.unit + 1);
    CBHOverhaulItem* item = EarliestOf(next);
    StepSource(next, item, 1);
    if (item)
        ++m_place.index;
    m_place.current = item;
    return item;
}

// From the first item there is nothing before: the walk ends as past the
// last one.
CBHOverhaulItem* CBHOverhaulItemIterator::Prev()
{
    // The job group sits at index 0 and belongs to no source, so the step back from index 1 goes
    // through First.
    if (m_place.index == 1)
        return First();
    if (!m_structure || m_place.index <= 0)
        return ResetPlace();
    const SCandidates here =
        CandidatesAt(m_place.upper, m_place.lower, m_place.element, m_place.unit);
    // Prev undoes the Next that produced the current item: the source of the latest candidate
    // steps back, and the new current item is the latest candidate at the places that remain.
    StepSource(here, LatestOf(here), -1);
    CBHOverhaulItem* item =
        LatestOf(CandidatesAt(m_place.upper, m_place.lower, m_place.element, m_place.unit));
    if (item)
        --m_place.index;
    m_place.current = item;
    return item;
}

CBHOverhaulItem* CBHOverhaulItemIterator::Next(int n)
{
    // The loop stops as soon as the walk ends, so a large n cannot step past the end.
    for (int i = 0; i < n && m_place.index >= 0; ++i)
        Next();
    return m_place.current;
}

CBHOverhaulItem* CBHOverhaulItemIterator::Prev(int n)
{
    for (int i = 0; i < n && m_place.index >= 0; ++i)
        Prev();
    return m_place.current;
}

CBHOverhaulItem* CBHOverhaulItemIterator::WalkTo(int index)
{
    // The walk starts at the nearer end: with 10 items, index 6 starts from Last and takes 3 Prev
    // steps.
    const bool fromEnd = index > Count() / 2;
    if (fromEnd)
        Last();
    else
        First();
    while (m_place.index >= 0 && m_place.index != index)
    {
        if (fromEnd)
            Prev();
        else
            Next();
    }
    return m_place.current;
}

CBHOverhaulItem* CBHOverhaulItemIterator::MoveTo(int index)
{
    if (index < 0 || index >= Count())
        return ResetPlace();
    if (index == m_place.index)
        return m_place.current;
    return WalkTo(index);
}

CBHOverhaulItem* CBHOverhaulItemIterator::At(int index)
{
    if (index == m_place.index)
        return m_place.current;
    if (index < 0 || index >= Count())
        return nullptr;
    // The caller's place is saved and restored, so At only looks and does not move the iterator.
    const SPlace saved = m_place;
    CBHOverhaulItem* item = WalkTo(index);
    m_place = saved;
    return item;
}

int CBHOverhaulItemIterator::IndexOf(const CBHOverhaulItem* item)
{
    if (!item)
        return -1;
    if (item == m_place.current)
        return m_place.index;
    // Find moves the iterator, so the place is saved around it; an item not found returns the
    // ended index.
    const SPlace saved = m_place;
    const int index = Find(item);
    m_place = saved;
    return index;
}

int CBHOverhaulItemIterator::Find(const CBHOverhaulItem* item)
{
    if (!item)
    {
        ResetPlace();
        return -1;
    }
    First();
    // A linear search from the job group; when the walk ends, the index is the ended one.
    while (m_place.index >= 0 && m_place.current != item)
        Next();
    return m_place.index;
}

CBHOverhaulItem* CBHOverhaulItemIterator::Earlier(CBHOverhaulItem* a, CBHOverhaulItem* b)
{
    // A null argument gives the other one, so the merge skips sources that have run out.
    if (!a || !b)
        return a ? a : b;
    return Before(*b, *a) ? b : a;
}

CBHOverhaulItem* CBHOverhaulItemIterator::Later(CBHOverhaulItem* a, CBHOverhaulItem* b)
{
    if (!a || !b)
        return a ? a : b;
    return Before(*b, *a) ? a : b;
}
