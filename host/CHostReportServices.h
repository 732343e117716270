#pragma once

#include "CMVDocManager.h"
#include "CMVEditorList.h"
#include "CMVProperties.h"

#include <QString>

#include <map>
#include <set>
#include <string>

class CHostCommandLine;
class CMVHostApp;
struct SHostFileKind;

// What the host offers the report module: its global settings, its editors
// (CHostEditor) and its document manager, which opens a file in an
// editor's document. It knows each local copy's device file name, so that
// reports and titles name the file as the instrument does, and keeps the
// reason why the last file or report failed.
class CHostReportServices : public CMVDocManager
{
public:
    explicit CHostReportServices(CMVHostApp& app);
    ~CHostReportServices() override;

    CMVProperties& GetSettings();
    CMVEditorList& GetEditors();
    // The settings of --settings, then those of --set. Throws CHostError for
    // a file that cannot be read or a line that is no key=value.
    void LoadSettings(const CHostCommandLine& line);

    // kind: the copy's kind, null for a file of no kind the host knows.
    void SetDeviceFile(const QString& localCopy, const std::wstring& deviceFileName,
                       const SHostFileKind* kind);
    // The device file name of a local copy; the path itself for another file.
    std::wstring GetDeviceFileName(const std::wstring& path) const;
    // The kind of a local copy; null for another file.
    const SHostFileKind* GetKind(const std::wstring& path) const;

    // Whether a document of an editor opened the file at that path.
    bool WasOpened(const QString& path) const;

    // Why the last open or report failed; empty when nothing failed.
    void SetFailure(const QString& reason);
    const QString& GetFailure() const;
    // Why the file of that device file name gave no report: the last
    // failure, else that no editor with a report opens it.
    QString GetNoReportReason(const std::wstring& deviceFileName) const;

    void AddDocument(CDocument* document) override;
    // Detaching a document the manager added drops the host's file model of it.
    void AttachDocument(CDocument* document, CMVEditorObject* editorObject, BOOL attach) override;
    int GetDocumentIndex(CDocument* document) override;
    void SetDocumentIndex(CDocument* document, int index) override;
    // 0 when the document opened the file, E_FAIL (with the reason kept)
    // when not.
    HRESULT OpenDocumentFile(const wchar_t* path, CDocument* document, DWORD flags) override;

private:
    CMVHostApp& m_app;
    CMVProperties m_settings;
    CMVEditorList m_editors;
    struct SDeviceFile
    {
        std::wstring name;
        const SHostFileKind* kind;
    };
    std::map<std::wstring, SDeviceFile> m_deviceFiles;
    std::set<std::wstring> m_opened;
    std::set<CDocument*> m_added;
    std::map<CDocument*, int> m_indexes;
    QString m_failure;
};
