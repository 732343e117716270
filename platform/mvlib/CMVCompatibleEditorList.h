#pragma once

#include "CMVString.h"

#include <vector>

class CMVEditor;

// The editors of the current host application's editor list that open files
// of one extension, in the list's order. Empty without an application or
// editor list. `flags` are the host's; the stand-in knows none.
class CMVCompatibleEditorList
{
public:
    CMVCompatibleEditorList(const CMVString& extension, DWORD flags);

    int GetCount() const;
    // Null outside the list.
    CMVEditor* GetAt(int index) const;
    // The index, in the host's editor list, of the entry at that place; -1
    // outside the list.
    int GetEditorIndex(int index) const;

private:
    struct Entry
    {
        CMVEditor* editor;
        int hostIndex;
    };
    std::vector<Entry> m_entries;
};
