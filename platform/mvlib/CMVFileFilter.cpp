/*
 * Builds a dialog filter string of one entry from a title and extensions.
 */
#include "CMVFileFilter.h"

CMVFileFilter::CMVFileFilter(const CMVString& title) : m_title(title) {}

void CMVFileFilter::AddExtension(const CMVString& extension)
{
    m_extensions.push_back(extension);
}

CMVString CMVFileFilter::ToString() const
{
    CMVString patterns;
    for (const CMVString& extension : m_extensions)
        patterns += (patterns.empty() ? L"*." : L";*.") + extension;
    return m_title + L"|" + patterns + L"||";
}
