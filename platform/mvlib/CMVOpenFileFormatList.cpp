/*
 * Builds the format list once, in the constructor, from the application's editor list. The three
 * selectors are not consulted, and an application that is not a CMVApp or has no editor list gives
 * an empty list.
 */
#include "CMVOpenFileFormatList.h"

#include "AFX_MODULE_STATE.h"
#include "CMVApp.h"
#include "CMVEditorList.h"

#include <QString>

#include <algorithm>

CMVOpenFileFormatList::CMVOpenFileFormatList(int dialog, int editor, int kinds)
{
    auto* app = dynamic_cast<CMVApp*>(AfxGetApp());
    const CMVEditorList* editors = app ? app->GetEditorList() : nullptr;
    if (!editors)
        return;
    for (int i = 0; i < editors->GetCount(); ++i)
    {
        const CMVEditor* entry = editors->GetAt(i);
        // An editor is added only when it opens none of the extensions already listed, so the
        // first editor for an extension names its format.
        const bool known = std::any_of(m_formats.begin(), m_formats.end(), [&](const SFormat& f) {
            return entry->OpensExtension(f.extension);
        });
        if (!known)
            m_formats.push_back({entry->GetExtension(), entry->GetName()});
    }
}

const std::vector<CMVOpenFileFormatList::SFormat>& CMVOpenFileFormatList::GetFormats() const
{
    return m_formats;
}
