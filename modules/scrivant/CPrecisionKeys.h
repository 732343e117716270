#pragma once

#include "CMVString.h"

#include <vector>

// The keys of the precision settings a report copies from its editor: the
// 21 rows of key formats, each filled with one settings name.
class CPrecisionKeys
{
public:
    static constexpr int ROW_COUNT = 21;

    // The rows' keys for that name, in row order.
    static std::vector<CMVString> For(const CMVString& name);
};
