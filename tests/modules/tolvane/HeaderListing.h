#pragma once

#include <QString>

class CBQuorvaneAxoFile;

// The header's sixteen strings and its time, one "field=value" a line; a
// null string shows as <null>, a null time as "time=null".
QString HeaderListing(const CBQuorvaneAxoFile& file);
