#pragma once

#include "CMVString.h"

#include <vector>

// A file dialog's filter of one entry: a title and the extensions it shows.
class CMVFileFilter
{
public:
    explicit CMVFileFilter(const CMVString& title);

    // The extension without the dot.
    void AddExtension(const CMVString& extension);

    // "title|*.a;*.b||", as the dialogs take it; "title|||" without any
    // extension, so that such a dialog shows no file.
    CMVString ToString() const;

private:
    CMVString m_title;
    std::vector<CMVString> m_extensions;
};
