#pragma once

#include "WindowsTypes.h"

class CDocument;

// The host's registry of open documents, told by a document after it opened,
// saved, created or closed a file. The host implements it.
class CMVDocumentRegistry
{
public:
    virtual ~CMVDocumentRegistry();

    virtual void OnDocumentOpened(CDocument* document, const wchar_t* path, BOOL failed) = 0;
    virtual void OnDocumentSaved(CDocument* document, const wchar_t* path) = 0;
    virtual void OnDocumentNew(CDocument* document, const wchar_t* path) = 0;
    virtual void OnDocumentClosed(CDocument* document, const wchar_t* path) = 0;
};
