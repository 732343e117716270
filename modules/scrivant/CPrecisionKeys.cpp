/*
 * Builds the keys of the precision settings for one settings name by filling every row of a fixed
 * format table, each format taking the name and the row's number. Example: the name "x" turns the
 * first row into "mv.opt.precision.x.length.0.small".
 */
#include "CPrecisionKeys.h"

#include <iterator>

namespace
{
// One row of the key table: a format and the number filled into its %d.
struct SRow
{
    const wchar_t* format; // %s: the settings name, %d: the number
    int number;
};

// The last row has no number.
constexpr SRow rows[] = {
    {L"mv.opt.precision.%s.length.%d.small", 0},
    {L"mv.opt.precision.%s.length.%d.large", 0},
    {L"mv.opt.precision.%s.length.%d.highprec", 0},
    {L"mv.opt.precision.%s.length.%d.lowprec", 0},
    {L"mv.opt.precision.%s.length.%d.large", 1},
    {L"mv.opt.precision.%s.length.%d.small", 1},
    {L"mv.opt.precision.%s.length.%d.highprec", 1},
    {L"mv.opt.precision.%s.length.%d.lowprec", 1},
    {L"mv.opt.precision.%s.temperature.%d", 0},
    {L"mv.opt.precision.%s.temperature.%d", 1},
    {L"mv.opt.precision.%s.angle.%d.large", 0},
    {L"mv.opt.precision.%s.angle.%d.small", 0},
    {L"mv.opt.precision.%s.angle.%d.highprec", 0},
    {L"mv.opt.precision.%s.angle.%d.lowprec", 0},
    {L"mv.opt.precision.%s.angle.%d.large", 1},
    {L"mv.opt.precision.%s.angle.%d.small", 1},
    {L"mv.opt.precision.%s.angle.%d.highprec", 1},
    {L"mv.opt.precision.%s.angle.%d.lowprec", 1},
    {L"mv.opt.precision.%s.velocity.%d", 0},
    {L"mv.opt.precision.%s.velocity.%d", 1},
    {L"mv.opt.precision.%s.thermalconst", 0},
};
// Ties the table length to ROW_COUNT, so adding or removing a row without updating the class no
// longer compiles.
static_assert(std::size(rows) == CPrecisionKeys::ROW_COUNT);
} // namespace

// Returns one key per row, in table order, so two calls for different names line up row by row.
std::vector<CMVString> CPrecisionKeys::For(const CMVString& name)
{
    std::vector<CMVString> keys;
    for (const SRow& row : rows)
    {
        CMVString key;
        key.Format(row.format, name.c_str(), row.number);
        keys.push_back(key);
    }
    return keys;
}
