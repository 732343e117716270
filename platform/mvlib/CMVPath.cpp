/*
 * Splits paths into folder, name and extension by hand, treating both separators alike, and
 * compares whole paths through Qt's path cleaning.
 */
#include "CMVPath.h"

#include "AfxLibrary.h"

#include <QDir>
#include <QString>

namespace
{
std::size_t FileNameStart(const std::wstring& path)
{
    // A path without a separator is all file name, so its name starts at 0.
    const std::size_t separator = path.find_last_of(L"/\\");
    return separator == std::wstring::npos ? 0 : separator + 1;
}

// Position of the extension's dot in the file name, or npos.
std::size_t ExtensionDot(const std::wstring& path)
{
    const std::size_t dot = path.rfind(L'.');
    // A dot inside a folder name, as in "a.d/b", is not an extension dot.
    return dot == std::wstring::npos || dot < FileNameStart(path) ? std::wstring::npos : dot;
}
} // namespace

CMVString CMVPath::GetExtension(const std::wstring& path)
{
    const std::size_t dot = ExtensionDot(path);
    // For "x/b.tar.gz" this gives "gz"; for "b." it gives an empty text.
    return dot == std::wstring::npos ? CMVString() : CMVString(path.substr(dot + 1));
}

CMVString CMVPath::AppendExtension(const std::wstring& path, const std::wstring& extension)
{
    return extension.empty() ? CMVString(path) : CMVString(path + L"." + extension);
}

CMVString CMVPath::GetFileNameWithoutExtension(const std::wstring& path)
{
    const std::size_t start = FileNameStart(path);
    const std::size_t dot = ExtensionDot(path);
    // For "a/b.c": start 2 and dot 3, so "b". Without a dot the name runs to the end of the path.
    const std::size_t end = dot == std::wstring::npos ? path.size() : dot;
    return path.substr(start, end - start);
}

CMVString CMVPath::GetModuleFileNameW(HINSTANCE module)
{
    return AfxGetModuleFileName(module);
}

bool CMVPath::IsPathEqual(const std::wstring& first, const std::wstring& second)
{
    const auto clean = [](const std::wstring& path) {
        // Backslashes become slashes before cleaning, so both forms resolve the same way; the
        // comparison stays case-sensitive.
        return QDir::cleanPath(QString::fromStdWString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
    };
    return clean(first) == clean(second);
}
