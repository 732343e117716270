// The host's words for the bore types and the lower group, a resource
// library of its own: the module does not carry them. Each bore type reads as
// the element type it stands for in the instrument's English language file.
#include "AfxStringResource.h"

#include <iterator>

namespace
{
const AFX_STRING_RESOURCE strings[] = {
    {95, L"Bearing"},
    {96, L"Seal"},
    {97, L"Bore"},
    {98, L"Bore with two planes"},
    {99, L"Bore with three planes"},
    {110, L"Marker"},
    {111, L"Fixed point"},
    {112, L"Diaphragm"},
    {113, L"Lower group"},
};
}

const AFX_STRING_TABLE* MVGetStringTable()
{
    static const AFX_STRING_TABLE table = {strings, std::size(strings)};
    return &table;
}
