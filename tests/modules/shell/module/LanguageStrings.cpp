/*
 * Supplies the language library's one-entry string table, reusing id 600, which the module's own
 * table also holds.
 */
#include "AfxStringResource.h"

#include <iterator>

namespace
{
const AFX_STRING_RESOURCE strings[] = {{600, L"Language six hundred"}};
}

const AFX_STRING_TABLE* MVGetStringTable()
{
    static const AFX_STRING_TABLE table = {strings, std::size(strings)};
    return &table;
}
