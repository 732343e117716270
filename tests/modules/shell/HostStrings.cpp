/*
 * The test program's own one-entry string table, which the resource chain reaches after the
 * modules' tables.
 */
#include "AfxStringResource.h"

#include <iterator>

namespace
{
const AFX_STRING_RESOURCE strings[] = {{601, L"Host six hundred one"}};
}

const AFX_STRING_TABLE* MVGetStringTable()
{
    static const AFX_STRING_TABLE table = {strings, std::size(strings)};
    return &table;
}
