/*
 * Acts as the report module's document manager and settings store. Settings come from the
 * --settings file and then from the command line, so the command line's are applied after the
 * file's lines. Each local copy is mapped to its device file name and kind; OpenDocumentFile uses
 * them to word a failure, which stays kept until SetFailure replaces it. Documents are handed to
 * the app once when added, and are taken from it, with their index, when a document this manager
 * added is detached.
 */
#include "CHostReportServices.h"

#include "CDocument.h"
#include "CHostCommandLine.h"
#include "CHostEditor.h"
#include "CHostError.h"
#include "CHostText.h"
#include "CLocalFile.h"
#include "CMVHostApp.h"
#include "HostStringIds.h"
#include "SHostFileKind.h"
#include "SHostSetting.h"

#include <QStringList>

namespace
{
// A settings file holds lines a person writes: a megabyte is far more than
// any needs.
constexpr qint64 maximumSettingsFileSize = 1024 * 1024;

// "key=value" into the settings; false for a text without a key.
bool SetSetting(CMVProperties& settings, const QString& text)
{
    SHostSetting setting;
    if (!SHostSetting::Parse(text, setting))
        return false;
    settings.SetStringProperty(setting.key.toStdWString(), setting.value.toStdWString());
    return true;
}
} // namespace

CHostReportServices::CHostReportServices(CMVHostApp& app) : m_app(app)
{
    CHostEditor::FillList(m_editors, *this);
}

CHostReportServices::~CHostReportServices() = default;

CMVProperties& CHostReportServices::GetSettings()
{
    return m_settings;
}

CMVEditorList& CHostReportServices::GetEditors()
{
    return m_editors;
}

void CHostReportServices::LoadSettings(const CHostCommandLine& line)
{
    const QString& path = line.GetSettingsFile();
    if (!path.isEmpty())
    {
        // The size cap makes a larger file fail with a message that names --settings, so the file
        // is never read whole.
        const QByteArray bytes = CLocalFile::Read(path, maximumSettingsFileSize, "--settings",
                                                  HostString::SettingsUnreadable);
        // Empty lines are left out; every other line sets one key.
        for (const QString& text : QString::fromUtf8(bytes).split(u'\n'))
            if (!text.trimmed().isEmpty() && !SetSetting(m_settings, text))
                throw CHostError(CHostText::Format(HostString::BadSettingsLine,
                                                   CHostText::Shown(path).toStdWString().c_str(),
                                                   CHostText::Shown(text).toStdWString().c_str()));
    }
    // Unlike a bad line in the file, which throws, a command-line text with no key is skipped
    // without a word.
    for (const QString& setting : line.GetSettings())
        SetSetting(m_settings, setting);
}

void CHostReportServices::SetDeviceFile(const QString& localCopy,
                                        const std::wstring& deviceFileName,
                                        const SHostFileKind* kind)
{
    // A second call for the same copy replaces its earlier name and kind.
    m_deviceFiles[localCopy.toStdWString()] = {deviceFileName, kind};
}

std::wstring CHostReportServices::GetDeviceFileName(const std::wstring& path) const
{
    const auto found = m_deviceFiles.find(path);
    // Any path never given to SetDeviceFile, such as a file that is no downloaded copy, comes back
    // unchanged.
    return found == m_deviceFiles.end() ? path : found->second.name;
}

const SHostFileKind* CHostReportServices::GetKind(const std::wstring& path) const
{
    const auto found = m_deviceFiles.find(path);
    return found == m_deviceFiles.end() ? nullptr : found->second.kind;
}

bool CHostReportServices::WasOpened(const QString& path) const
{
    // Only paths whose open succeeded through OpenDocumentFile are recorded, and they are matched
    // by their exact wide text.
    return m_opened.count(path.toStdWString()) > 0;
}

void CHostReportServices::SetFailure(const QString& reason)
{
    m_failure = reason;
}

const QString& CHostReportServices::GetFailure() const
{
    return m_failure;
}

QString CHostReportServices::GetNoReportReason(const std::wstring& deviceFileName) const
{
    // A kept failure takes precedence; with none kept, the NoReport text is formatted with the
    // device file name.
    return m_failure.isEmpty() ? CHostText::Format(HostString::NoReport, deviceFileName.c_str())
                               : m_failure;
}

void CHostReportServices::AddDocument(CDocument* document)
{
    // Null is ignored, and the set turns a repeated add into a no-op, so the app receives each
    // document only once.
    if (document && m_added.insert(document).second)
        m_app.AddDocument(document);
}

void CHostReportServices::AttachDocument(CDocument* document, CMVEditorObject* editorObject,
                                         BOOL attach)
{
    // Attaching does nothing; detaching a document this manager never added, or one already
    // detached, leaves both the app and the indexes untouched.
    if (attach || !m_added.erase(document))
        return;
    // The index is dropped along with the document, so a later GetDocumentIndex for it assigns a
    // new one.
    m_indexes.erase(document);
    m_app.RemoveDocument(document);
}

int CHostReportServices::GetDocumentIndex(CDocument* document)
{
    const auto found = m_indexes.find(document);
    if (found != m_indexes.end())
        return found->second;
    // A new document's index is the count of documents already indexed: with two known, the next
    // one gets 2.
    const int index = static_cast<int>(m_indexes.size());
    m_indexes[document] = index;
    return index;
}

void CHostReportServices::SetDocumentIndex(CDocument* document, int index)
{
    m_indexes[document] = index;
}

HRESULT CHostReportServices::OpenDocumentFile(const wchar_t* path, CDocument* document,
                                              DWORD flags)
{
    // Success needs both a document and its own open accepting the path; the path name is set only
    // after that.
    if (document && document->OnOpenDocument(path))
    {
        document->SetPathName(path);
        // A null path can still succeed if the document accepts it, but it is not recorded as
        // opened.
        if (path)
            m_opened.insert(path);
        return S_OK;
    }
    // For a local copy the failure names the device file and its kind's description; for any other
    // path it names the path itself and the word "file".
    const std::wstring deviceFileName = GetDeviceFileName(path ? path : L"");
    const SHostFileKind* kind = GetKind(path ? path : L"");
    SetFailure(CHostText::Format(HostString::OpenFailed, deviceFileName.c_str(),
                                 kind ? CHostText::Load(kind->description).c_str() : L"file"));
    return E_FAIL;
}
