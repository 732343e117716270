#pragma once

#include "CObject.h"

#include <string>

// A document the host opens, saves and closes through these operations. The
// system's documents keep their contents themselves and never use the MFC
// archive, so the base reads and writes no contents of its own.
class CDocument : public CObject
{
    DECLARE_DYNAMIC(CDocument)

public:
    CDocument();
    ~CDocument() override;

    const std::wstring& GetPathName() const;
    virtual void SetPathName(const wchar_t* pathName);

    virtual BOOL IsModified();
    virtual void SetModifiedFlag(BOOL modified = TRUE);

    // Empties the document; the base has nothing to empty.
    virtual void DeleteContents();
    // Empties the document, forgets its path and marks it unmodified.
    virtual BOOL OnNewDocument();
    // FALSE when the file cannot be opened for reading; otherwise empties the
    // document and marks it unmodified.
    virtual BOOL OnOpenDocument(const wchar_t* pathName);
    // Replaces the file with the document's contents (none in the base) only
    // when the whole file could be written; then marks the document
    // unmodified. A failed save answers FALSE and leaves the old file as it was.
    virtual BOOL OnSaveDocument(const wchar_t* pathName);

protected:
    std::wstring m_strPathName;
    BOOL m_bModified = FALSE;
};
