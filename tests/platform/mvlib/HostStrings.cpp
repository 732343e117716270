/*
 * Supplies MVGetStringTable with two host entries, one with empty text.
 */
#include "AfxStringResource.h"

#include <iterator>

namespace
{
const AFX_STRING_RESOURCE strings[] = {{100, L"Host hundred"}, {101, L""}};
}

const AFX_STRING_TABLE* MVGetStringTable()
{
    static const AFX_STRING_TABLE table = {strings, std::size(strings)};
    return &table;
}
