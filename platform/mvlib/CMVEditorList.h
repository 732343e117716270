#pragma once

#include "CMVEditor.h"

#include <memory>
#include <vector>

// The host's editors, in the order the host registered them; an editor's
// index is its place in this list.
class CMVEditorList
{
public:
    void Add(std::unique_ptr<CMVEditor> editor);
    int GetCount() const;
    // Null outside the list.
    CMVEditor* GetAt(int index) const;

private:
    std::vector<std::unique_ptr<CMVEditor>> m_editors;
};
