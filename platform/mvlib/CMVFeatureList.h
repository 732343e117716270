#pragma once

#include "WindowsTypes.h"

#include <vector>

// A list of function ids: what a storage can do, or which functions an
// instrument supports.
class CMVFeatureList
{
public:
    void Add(int id);
    // The id at that index; 0 (no function has it) outside the list.
    int GetAt(int index) const;
    int GetSize() const;
    BOOL IsFeatureAvailable(int id) const;
    void RemoveAll();

private:
    std::vector<int> m_ids;
};
