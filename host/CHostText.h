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

    template <typename... Arguments> static QString Format(UINT id, Arguments... arguments)
    {
        static_assert((std::is_trivially_copyable_v<Arguments> && ...),
                      "pass texts as wide character pointers");
        CMVString text;
        text.Format(Load(id).c_str(), arguments...);
        return QString::fromStdWString(text);
    }
};
