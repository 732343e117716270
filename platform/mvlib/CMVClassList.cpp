/*
 * Keeps classes in the order added; creation by name goes straight to CMVClass and does not
 * consult the list.
 */
#include "CMVClassList.h"

void CMVClassList::Add(const CMVClass& mvClass)
{
    m_classes.push_back(mvClass);
}

int CMVClassList::GetCount() const
{
    return static_cast<int>(m_classes.size());
}

const CMVClass* CMVClassList::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    // The pointer can dangle after a later Add, since the vector may reallocate.
    return &m_classes[static_cast<std::size_t>(index)];
}

CObject* CMVClassList::CreateInstance(const CMVString& absoluteName, bool aggregate)
{
    return CMVClass(absoluteName).CreateInstance(aggregate);
}
