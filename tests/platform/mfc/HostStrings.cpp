/*
 * Gives the host program a string table through MVGetStringTable; id 10 also appears in the test
 * library's table.
 */
#include "AfxStringResource.h"

#include <iterator>

namespace
{
const AFX_STRING_RESOURCE strings[] = {{1, L"Host one"}, {10, L"Host ten"}, {57344, L"Host title"}};
}

const AFX_STRING_TABLE* MVGetStringTable()
{
    static const AFX_STRING_TABLE table = {strings, std::size(strings)};
    return &table;
}
