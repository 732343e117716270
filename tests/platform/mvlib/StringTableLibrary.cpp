/*
 * Supplies a one-entry string table whose text the LIBRARY_TEXT macro gives.
 */
#include "AfxStringResource.h"

#include <iterator>

namespace
{
const AFX_STRING_RESOURCE strings[] = {{600, LIBRARY_TEXT}};
}

const AFX_STRING_TABLE* MVGetStringTable()
{
    static const AFX_STRING_TABLE table = {strings, std::size(strings)};
    return &table;
}
