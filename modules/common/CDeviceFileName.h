#pragma once

#include "CMVString.h"

#include <vector>

// The instrument's file-name scheme: the job strings of a file (user
// hierarchy, company, plant, area, train) and its name joined by "#%", then
// "." and the extension:
//
//   U1#%Works#%A1#%T1#%Pump.abc
//
// Empty job strings are left out together with their separator. A job string
// or name could hold "#%", which would split the scheme, or "/", "\" or
// "..", which name folders: each of these becomes "_" in the file name (the
// job strings themselves keep their text). Names written before are read as
// they are.
class CDeviceFileName
{
public:
    static constexpr wchar_t SEPARATOR[] = L"#%";
    static constexpr wchar_t REPLACEMENT[] = L"_";

    // Each non-empty part followed by "#%", then the name with the extension
    // appended; parts and name made safe first.
    static CMVString Compose(const std::vector<CMVString>& parts, const CMVString& name,
                             const CMVString& extension);
    // The text with every "#%", "/", "\" and ".." replaced, left to right.
    static CMVString MakeSafe(const CMVString& text);
    // The text after the last "#%"; the whole text when it holds none.
    static CMVString GetLastNamePart(const CMVString& text);
    // The name without its last "." and extension; a name without an
    // extension is its own stem.
    static CMVString GetStem(const CMVString& name);
};
