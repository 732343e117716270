/*
 * Keeps a document's path and modified flag, and gives the new, open and save steps that derived
 * documents extend; the base only checks that the file can be opened, or written in one piece.
 */
#include "CDocument.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

IMPLEMENT_DYNAMIC(CDocument, CObject)

CDocument::CDocument() = default;

CDocument::~CDocument() = default;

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
    // The file is opened only to test that it can be read; nothing is read, and a failure leaves
    // the contents and the flag unchanged.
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
    // open or commit leaves the old file in place; the base writes no bytes, so a successful save
    // leaves an empty file.
    if (!file.open(QIODevice::WriteOnly) || !file.commit())
        return FALSE;
    SetModifiedFlag(FALSE);
    return TRUE;
}
