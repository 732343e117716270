#pragma once

#include "CMVString.h"

// Path helpers of the host library. Both "/" and "\" end a folder name, as
// paths may come from the host in either form.
class CMVPath
{
public:
    // The text after the last "." of the file name, without the dot; empty
    // when the file name has no dot.
    static CMVString GetExtension(const std::wstring& path);
    // The path with "." and the extension appended; the path unchanged for an
    // empty extension.
    static CMVString AppendExtension(const std::wstring& path, const std::wstring& extension);
    // The file name without its folders and without its last extension.
    static CMVString GetFileNameWithoutExtension(const std::wstring& path);
    // True when both name the same file: "/" and "\" alike, "." and ".."
    // and doubled separators resolved. Case counts, as it does for the
    // files of the host's file system.
    static bool IsPathEqual(const std::wstring& first, const std::wstring& second);
    // The path the library was loaded from; empty for a null handle.
    static CMVString GetModuleFileNameW(HINSTANCE module);
};
