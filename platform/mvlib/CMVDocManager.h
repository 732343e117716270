#pragma once

#include "WindowsTypes.h"

class CDocument;
class CMVEditorObject;

// The host's document manager: it keeps the documents it opened files in,
// each with its index and its editor object. The host implements it.
class CMVDocManager
{
public:
    virtual ~CMVDocManager();

    virtual void AddDocument(CDocument* document) = 0;
    // Attaches the document to the editor object (attach TRUE) or detaches
    // it (FALSE, no editor object).
    virtual void AttachDocument(CDocument* document, CMVEditorObject* editorObject,
                                BOOL attach) = 0;
    // -1 for a document the manager does not know.
    virtual int GetDocumentIndex(CDocument* document) = 0;
    virtual void SetDocumentIndex(CDocument* document, int index) = 0;
    // Opens the file in the document: 0 when it opened, negative when it
    // failed, positive when it did not open for another reason (the user
    // gave up, say).
    virtual HRESULT OpenDocumentFile(const wchar_t* path, CDocument* document, DWORD flags) = 0;
};
