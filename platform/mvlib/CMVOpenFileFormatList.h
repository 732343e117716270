#pragma once

#include "CMVString.h"

#include <vector>

// The file formats the host opens: one a distinct extension of its editor
// list, described by the first editor that opens it, in the list's order.
// The three selectors are the host's (which dialogs, which editor, which
// kinds); the stand-in's host opens every format anywhere and knows none.
class CMVOpenFileFormatList
{
public:
    struct SFormat
    {
        CMVString extension; // without the dot
        CMVString description;
    };

    CMVOpenFileFormatList(int dialog, int editor, int kinds);

    const std::vector<SFormat>& GetFormats() const;

private:
    std::vector<SFormat> m_formats;
};
