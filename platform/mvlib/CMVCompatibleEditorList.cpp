/*
 * Picks out the editors of the application's editor list that open one extension, each with its
 * index in that list.
 */
#include "CMVCompatibleEditorList.h"

#include "AFX_MODULE_STATE.h"
#include "CMVApp.h"
#include "CMVEditorList.h"

CMVCompatibleEditorList::CMVCompatibleEditorList(const CMVString& extension, DWORD flags)
{
    // An application that is not a CMVApp has no editor list, and the list stays empty.
    auto* app = dynamic_cast<CMVApp*>(AfxGetApp());
    const CMVEditorList* editors = app ? app->GetEditorList() : nullptr;
    if (!editors)
        return;
    for (int i = 0; i < editors->GetCount(); ++i)
        if (CMVEditor* editor = editors->GetAt(i); editor->OpensExtension(extension))
            m_entries.push_back({editor, i});
}

int CMVCompatibleEditorList::GetCount() const
{
    return static_cast<int>(m_entries.size());
}

CMVEditor* CMVCompatibleEditorList::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_entries[static_cast<std::size_t>(index)].editor;
}

int CMVCompatibleEditorList::GetEditorIndex(int index) const
{
    if (index < 0 || index >= GetCount())
        return -1;
    return m_entries[static_cast<std::size_t>(index)].hostIndex;
}
