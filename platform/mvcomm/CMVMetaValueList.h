#pragma once

#include "CMVMetaValue.h"

#include <memory>
#include <vector>

// The meta values of a storage or of one of its files, one a name, in the
// order they were added. The list owns them; pointers to them stay valid
// while they are in the list.
class CMVMetaValueList
{
public:
    CMVMetaValueList() = default;
    CMVMetaValueList(const CMVMetaValueList&) = delete;
    CMVMetaValueList& operator=(const CMVMetaValueList&) = delete;

    // The value of that name, or null.
    static CMVMetaValue* Find(CMVMetaValueList& list, const CMVString& name);
    static const CMVMetaValue* Find(const CMVMetaValueList& list, const CMVString& name);
    // The value of that name, created empty when the list has none.
    static CMVMetaValue* GetMetaValue(CMVMetaValueList& list, const CMVString& name);

    // Adds the value, in place of one of the same name.
    void Add(std::unique_ptr<CMVMetaValue> value);

    int GetSize() const;
    const CMVMetaValue& GetAt(int index) const;

private:
    std::vector<std::unique_ptr<CMVMetaValue>> m_values;
};
