/*
 * Keeps each open document's latest path, which GetPath answers.
 */
#include "CMVHostRegistry.h"

namespace
{
std::wstring Text(const wchar_t* path)
{
    // A null path is kept as empty.
    return path ? path : L"";
}
} // namespace

void CMVHostRegistry::OnDocumentOpened(CDocument* document, const wchar_t* path, BOOL failed)
{
    // A failed open also forgets any path kept earlier for the document.
    if (failed)
        m_open.erase(document);
    else
        m_open[document] = Text(path);
}

void CMVHostRegistry::OnDocumentSaved(CDocument* document, const wchar_t* path)
{
    m_open[document] = Text(path);
}

void CMVHostRegistry::OnDocumentNew(CDocument* document, const wchar_t* path)
{
    m_open[document] = Text(path);
}

void CMVHostRegistry::OnDocumentClosed(CDocument* document, const wchar_t*)
{
    m_open.erase(document);
}

std::wstring CMVHostRegistry::GetPath(CDocument* document) const
{
    const auto found = m_open.find(document);
    // Empty for a document that is not open.
    return found == m_open.end() ? std::wstring() : found->second;
}
