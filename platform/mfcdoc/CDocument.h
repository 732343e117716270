#pragma once

#include "CCmdTarget.h"
#include "WindowMessage.h"

#include <string>
#include <vector>

class CView;

// A document the host opens, saves and closes through these operations. The
// system's documents keep their contents themselves and never use the MFC
// archive, so the base reads and writes no contents of its own.
//
// Its views show it: a view added to the document is told of every
// UpdateAllViews and routes the commands it does not handle to it.
class CDocument : public CCmdTarget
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
    // Lets go of every view, empties the document and, when it deletes
    // itself (m_bAutoDelete, the default), deletes it: nothing of the
    // document may be used after the call then.
    virtual void OnCloseDocument();

    // The view shows the document from now on; a view of another document
    // leaves that one first.
    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& GetViews() const;
    // Tells every view but the sender (OnUpdate), in the order they were added.
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);

    BOOL m_bAutoDelete = TRUE;

protected:
    std::wstring m_strPathName;
    BOOL m_bModified = FALSE;

private:
    std::vector<CView*> m_viewList;
};
