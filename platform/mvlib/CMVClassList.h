#pragma once

#include "CMVClass.h"

#include <vector>

// An ordered list of classes (an editor's document or report classes).
class CMVClassList
{
public:
    void Add(const CMVClass& mvClass);
    int GetCount() const;
    // Null outside the list.
    const CMVClass* GetAt(int index) const;

    // A new object of the class of that absolute name ("Namespace.Class"),
    // null when there is none (CMVClass::CreateInstance).
    static CObject* CreateInstance(const CMVString& absoluteName, bool aggregate);

private:
    std::vector<CMVClass> m_classes;
};
