/*
 * Owns meta values in a vector of unique pointers, looked up by a linear search for the first
 * equal name.
 */
#include "CMVMetaValueList.h"

#include <algorithm>

namespace
{
// Templated so one search serves both const and non-const lists.
template <typename List> auto FindIn(List& values, const CMVString& name)
{
    return std::find_if(values.begin(), values.end(),
                        [&name](const auto& value) { return value->GetName() == name; });
}
} // namespace

CMVMetaValue* CMVMetaValueList::Find(CMVMetaValueList& list, const CMVString& name)
{
    const auto found = FindIn(list.m_values, name);
    return found == list.m_values.end() ? nullptr : found->get();
}

const CMVMetaValue* CMVMetaValueList::Find(const CMVMetaValueList& list, const CMVString& name)
{
    const auto found = FindIn(list.m_values, name);
    return found == list.m_values.end() ? nullptr : found->get();
}

CMVMetaValue* CMVMetaValueList::GetMetaValue(CMVMetaValueList& list, const CMVString& name)
{
    if (CMVMetaValue* value = Find(list, name))
        return value;
    // A missing name is appended, so it comes last in order.
    list.m_values.push_back(std::make_unique<CMVMetaValue>(name));
    return list.m_values.back().get();
}

void CMVMetaValueList::Add(std::unique_ptr<CMVMetaValue> value)
{
    if (!value)
        return;
    const auto found = FindIn(m_values, value->GetName());
    // Replacing in place keeps the name's position but destroys the old value, so pointers to it
    // dangle.
    if (found != m_values.end())
        *found = std::move(value);
    else
        m_values.push_back(std::move(value));
}

int CMVMetaValueList::GetSize() const
{
    return static_cast<int>(m_values.size());
}

const CMVMetaValue& CMVMetaValueList::GetAt(int index) const
{
    // at throws std::out_of_range for an index outside 0 to GetSize() - 1.
    return *m_values.at(static_cast<std::size_t>(index));
}
