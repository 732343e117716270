#pragma once

#include "CMVString.h"

#include <QString>

#include <type_traits>

// The host's texts by id from its string table, formatted with the Windows
// meaning of a wide format (%s takes a wide string).
class CHostText
{
public:
    // The text of that id; a sentence naming the id when the table has none.
    static CMVString Load(UINT id);
    // A class name or other Latin-1 text as a wide string.
    static std::wstring Wide(const char* text);
    // A name as a listing shows it, on one line and readable: control
    // characters, bytes that are no UTF-8 (CLocalFileName) and, with
    // backslashes, the backslash written as bash's $'...' writes them
    // (\n, \t, \r, \xHH, \\).
    static QString Shown(const QString& name, bool backslashes = true);

    template <typename... Arguments> static QString Format(UINT id, Arguments... arguments)
    {
        static_assert((std::is_trivially_copyable_v<Arguments> && ...),
                      "pass texts as wide character pointers");
        CMVString text;
        text.Format(Load(id).c_str(), arguments...);
        return QString::fromStdWString(text);
    }
};
