/*
 * Keeps a bore structure's elements in a SortedList and ties each one to the list. AddElement is
 * the single place where an element is created, whether for a copy, a read or a new element. It
 * forwards the element's changes as the list's own and re-sorts the list when the element's
 * position value changes. Reading adds empty elements and lets each one read its own frame.
 */
#include "CBHElementList.h"

#include "CBArchive.h"
#include "ClassIds.h"

CBHElementList::CBHElementList(QObject* parent) : SortedList(parent, nullptr) {}

CBHElementList::CBHElementList(const CBHElementList* other, QObject* parent)
    : CBHElementList(parent)
{
    if (!other)
        return;
    // AddElement with a model builds each copy through the element's copy constructor, so the
    // copies keep their source's ids.
    CopyItems(*other, "CBHElementList::CBHElementList - 'resize( a_rList.count() )' failed",
              "CBHElementList::CBHElementList - Cannot create copy of element",
              [&](const CBHElement& element) { return AddElement(&element); });
}

CBHElementList::~CBHElementList()
{
    ClearItems();
}

CBHElementList& CBHElementList::operator=(const CBHElementList& other)
{
    CopyListOfElements(other);
    return *this;
}

int CBHElementList::GetClassId()
{
    return ClassId::CBHElementList;
}

bool CBHElementList::Serialize(CBArchive& ar)
{
    return SerializeList(ar, ClassId::CBHElementList,
                         [&]
                         {
                             if (!ReadItems(ar, "CBHElementList::Serialize()",
                                            "CBHElementList::Serialize - cannot load element data",
                                            [&] { return AddElement(nullptr); }))
                                 return false;
                             SortItems();
                             return true;
                         });
}

int CBHElementList::GetLastError(bool clear)
{
    // The same flag is passed twice, so the elements' errors are included only when clearing.
    return GetListError(clear, clear);
}

CBHElement* CBHElementList::AddElement(const CBHElement* model)
{
    CBHElement* element = m_items.AppendNew(model, this, nullptr);
    if (!element)
        return nullptr;
    // Every change of an element becomes a change of the list, and a change of its position value
    // re-sorts the list through slotSort.
    connect(element, &CBObject::signalModified, this, &CBObject::signalModified);
    connect(&element->GetPosition(), &CBBaseValue::signalModified, this, &CBHElementList::slotSort);
    // A new element joins whatever structure owns the list.
    element->SetStructure(CBHStructureManaged::StructureOf(parent()));
    emit signalModified();
    return element;
}

bool CBHElementList::InsertAt(int index, CBHElement* element)
{
    return InsertItem(index, element, true);
}

bool CBHElementList::RemoveAt(int index)
{
    CBHElement* element = m_items.At(index);
    if (!element)
        return false;
    // Every connection of the position value is cut before the removal, slotSort's among them.
    disconnect(&element->GetPosition(), nullptr, nullptr, nullptr);
    RemoveItem(index);
    emit signalModified();
    return true;
}

void CBHElementList::Clear()
{
    ClearItems(true);
}

bool CBHElementList::CopyListOfElements(const CBHElementList& other)
{
    // The same elements in the same order need no copy; this also covers assigning a list to
    // itself.
    if (m_items.HoldsSameAs(other.m_items))
        return true;
    Clear();
    if (!CopyItems(other, "CBHElementList::CopyListOfElements - 'resize( a_rList.count() )' failed",
                   "CBHElementList::CopyListOfElements - Cannot create copy of element",
                   [&](const CBHElement& element)
                   {
                       CBHElement* copy = AddElement(nullptr);
                       if (copy)
                       {
                           *copy = element;
                           copy->SetStructure(CBHStructureManaged::StructureOf(parent()));
                       }
                       return copy;
                   }))
        return false;
    emit signalModified();
    return true;
}

void CBHElementList::slotSort()
{
    // signalSorted is emitted only when a sort actually ran.
    if (SortIfEnabled())
        emit signalSorted();
}
