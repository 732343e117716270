/*
 * Owns the host's editors in registration order; each index is an editor's place here.
 */
#include "CMVEditorList.h"

void CMVEditorList::Add(std::unique_ptr<CMVEditor> editor)
{
    m_editors.push_back(std::move(editor));
}

int CMVEditorList::GetCount() const
{
    return static_cast<int>(m_editors.size());
}

CMVEditor* CMVEditorList::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    // The pointer is not the caller's: it lives as long as the list.
    return m_editors[static_cast<std::size_t>(index)].get();
}
