/*
 * Keeps a document's path, its modified flag and its list of views, and AddView and RemoveView
 * keep each view's m_pDocument in step with that list. Opening and saving only check that the file
 * can be read or written and then reset the modified flag. Contents are left to DeleteContents
 * overrides.
 */
#include "CDocument.h"

#include "CView.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

#include <algorithm>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CDocument::CDocument() = default;

CDocument::~CDocument()
{
    // Iterates over a copy because RemoveView erases from m_viewList; each view that is still
    // attached ends up with a null document.
    for (CView* view : std::vector<CView*>(m_viewList))
        RemoveView(view);
}

const std::wstring& CDocument::GetPathName() const
{
    return m_strPathName;
}

void CDocument::SetPathName(const wchar_t* pathName)
{
    m_strPathName = pathName ? pathName : L"";
}

BOOL CDocument::IsModified()
{
    return m_bModified;
}

void CDocument::SetModifiedFlag(BOOL modified)
{
    m_bModified = modified;
}

void CDocument::DeleteContents() {}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.clear();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(const wchar_t* pathName)
{
    QFile file(QString::fromWCharArray(pathName ? pathName : L""));
    // The file is only opened to check that it can be read and nothing is read from it; a failure
    // leaves the contents and the flag untouched.
    if (!file.open(QIODevice::ReadOnly))
        return FALSE;
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(const wchar_t* pathName)
{
    QSaveFile file(QString::fromWCharArray(pathName ? pathName : L""));
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // open or commit leaves the existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || !file.commit())
        return FALSE;
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    for (CView* view : std::vector<CView*>(m_viewList))
        RemoveView(view);
    DeleteContents();
    // This must be the last step, because it deletes the object; no member may be touched after
    // it.
    if (m_bAutoDelete)
        delete this;
}

void CDocument::AddView(CView* view)
{
    // Adding a view that already belongs to this document does nothing, so no view is listed
    // twice.
    if (!view || view->m_pDocument == this)
        return;
    if (view->m_pDocument)
        view->m_pDocument->RemoveView(view);
    m_viewList.push_back(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view)
{
    const auto found = std::find(m_viewList.begin(), m_viewList.end(), view);
    if (found == m_viewList.end())
        return;
    m_viewList.erase(found);
    view->m_pDocument = nullptr;
}

const std::vector<CView*>& CDocument::GetViews() const
{
    return m_viewList;
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject)
{
    // Iterates over a copy so that an OnUpdate which adds or removes views does not break the
    // loop; a null sender means every view is updated.
    for (CView* view : std::vector<CView*>(m_viewList))
        if (view != sender)
            view->OnUpdate(sender, hint, hintObject);
}
