/*
 * Builds and takes apart device file names of the "#%" scheme. Compose makes each job string and
 * the name safe and joins them; the other functions recover the last part and strip an extension.
 */
#include "CDeviceFileName.h"

#include "CMVPath.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace
{
// What a job string or name may not hold in a device file name.
constexpr std::array<std::wstring_view, 4> unsafe = {L"#%", L"/", L"\\", L".."};
} // namespace

// Empty parts are dropped with their separator: parts {"U1", "", "A1"} with name "Pump" compose to
// "U1#%A1#%Pump" before the extension is appended.
CMVString CDeviceFileName::Compose(const std::vector<CMVString>& parts, const CMVString& name,
                                   const CMVString& extension)
{
    CMVString composed;
    for (const CMVString& part : parts)
    {
        if (!part.empty())
            composed += MakeSafe(part) + SEPARATOR;
    }
    return CMVPath::AppendExtension(composed + MakeSafe(name), extension);
}

// At each position the first pattern that matches, in table order, is replaced by one "_" and
// skipped whole. For example, "a/..b" gives "a__b", and "..." gives "_." because ".." is consumed
// first.
CMVString CDeviceFileName::MakeSafe(const CMVString& text)
{
    CMVString safe;
    std::wstring_view rest = text;
    while (!rest.empty())
    {
        const auto match = std::find_if(unsafe.begin(), unsafe.end(),
                                        [rest](std::wstring_view bad) { return rest.starts_with(bad); });
        if (match != unsafe.end())
        {
            safe += REPLACEMENT;
            rest.remove_prefix(match->size());
        }
        else
        {
            safe += rest.front();
            rest.remove_prefix(1);
        }
    }
    return safe;
}

CMVString CDeviceFileName::GetLastNamePart(const CMVString& text)
{
    // std::size(SEPARATOR) counts the terminator, so 3 - 1 = 2 skips exactly "#%": "U1#%Pump.abc"
    // has the separator at 2 and gives "Pump.abc".
    const std::size_t separator = text.rfind(SEPARATOR);
    return separator == CMVString::npos ? text
                                        : CMVString(text.substr(separator + std::size(SEPARATOR) - 1));
}

CMVString CDeviceFileName::GetStem(const CMVString& name)
{
    const CMVString extension = CMVPath::GetExtension(name);
    if (extension.empty())
        return name;
    // The extension and its dot are cut off: "Pump.abc" has size 8, minus 3 minus 1 keeps 4
    // characters, "Pump".
    return name.substr(0, name.size() - extension.size() - 1);
}
