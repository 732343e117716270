#pragma once

#include "CMVDocumentRegistry.h"

#include <map>
#include <string>

// The host's registry of open documents: the path each document was last
// opened, saved or started under, until it is closed. A document whose open
// failed is not open.
class CMVHostRegistry : public CMVDocumentRegistry
{
public:
    void OnDocumentOpened(CDocument* document, const wchar_t* path, BOOL failed) override;
    void OnDocumentSaved(CDocument* document, const wchar_t* path) override;
    void OnDocumentNew(CDocument* document, const wchar_t* path) override;
    void OnDocumentClosed(CDocument* document, const wchar_t* path) override;

    std::wstring GetPath(CDocument* document) const;

private:
    std::map<CDocument*, std::wstring> m_open;
};
