/*
 * Carries one instrument file through the module's documents. Open loads the local copy into a
 * device document of the kind's class. ToHost then converts that into a new host document, and
 * ToDevice converts the host document into a second new device document that it names and saves.
 * The three documents sit in separate owned slots, so the models that GetHostFile and ToDevice
 * return live as long as the conversion. ToHost must run before GetHostDocument, GetHostFile and
 * ToDevice, because they dereference the host slot.
 */
#include "CHostConversion.h"

#include "CDocument.h"
#include "CHostError.h"
#include "CHostText.h"
#include "CMVConverter.h"
#include "CMVFileModel.h"
#include "CMVHostDocument.h"
#include "COpenDocument.h"
#include "CreateByName.h"
#include "HostStringIds.h"
#include "SHostFileKind.h"

CHostConversion::CHostConversion(CMVHostApp& app, const SHostFileKind& kind,
                                 const std::wstring& fileName)
    : m_app(app), m_kind(kind), m_fileName(fileName)
{
}

CHostConversion::~CHostConversion() = default;

void CHostConversion::Open(const QString& localCopy)
{
    // Assigning here releases any device document an earlier Open left in m_device.
    m_device = std::make_unique<COpenDocument>(m_app, m_kind.deviceDocument);
    if (!m_device->GetDocument().OnOpenDocument(localCopy.toStdWString().c_str()))
        throw CHostError(CHostText::Format(HostString::OpenFailed, m_fileName.c_str(),
                                           CHostText::Load(m_kind.description).c_str()));
}

void CHostConversion::ToHost(const QString& localCopy)
{
    Open(localCopy);
    m_host = NewDocument(m_kind.hostDocument);
    Convert(m_kind.toHost, *m_device, *m_host);
}

CMVHostDocument& CHostConversion::GetHostDocument() const
{
    // A reference dynamic_cast throws std::bad_cast if the host document's class does not derive
    // from CMVHostDocument.
    return dynamic_cast<CMVHostDocument&>(m_host->GetDocument());
}

CMVFileModel& CHostConversion::GetHostFile() const
{
    return m_host->GetFile();
}

CMVFileModel& CHostConversion::ToDevice(const QString& localPath, const std::wstring& name)
{
    // A separate slot from m_device, so the document opened from the local copy is not the one
    // converted into.
    m_back = NewDocument(m_kind.deviceDocument);
    Convert(m_kind.toDevice, *m_host, *m_back);
    // Set before saving, so the saved file carries the name.
    m_back->GetFile().GetProperties().SetStringProperty(L"name", name);
    if (!m_back->GetDocument().OnSaveDocument(localPath.toStdWString().c_str()))
        throw CHostError(CHostText::Format(HostString::SaveFailed, m_fileName.c_str()));
    return m_back->GetFile();
}

std::wstring CHostConversion::NameOf(const std::wstring& deviceFileName)
{
    const QString name = QString::fromStdWString(deviceFileName);
    // For "A#%B#%part.shaft" the last "#%" leaves "part.shaft", and the last dot then gives
    // "part". A name with neither "#%" nor a dot is returned whole.
    const qsizetype separator = name.lastIndexOf(QLatin1String("#%"));
    const QString last = separator < 0 ? name : name.mid(separator + 2);
    const qsizetype dot = last.lastIndexOf(u'.');
    return (dot < 0 ? last : last.left(dot)).toStdWString();
}

std::unique_ptr<COpenDocument> CHostConversion::NewDocument(const char* className)
{
    auto document = std::make_unique<COpenDocument>(m_app, className);
    if (!document->GetDocument().OnNewDocument())
        throw CHostError(CHostText::Format(HostString::NewFailed, CHostText::Wide(className).c_str()));
    return document;
}

void CHostConversion::Convert(const char* converterClass, const COpenDocument& source,
                              const COpenDocument& target)
{
    const std::wstring name = CHostText::Wide(converterClass);
    // A class the module cannot create by name yields null, which ends the program with the
    // NoConverter exit code.
    std::unique_ptr<CMVConverter> converter = CreateByName<CMVConverter>(converterClass);
    if (!converter)
        throw CHostError(
            CHostText::Format(HostString::NoConverter, name.c_str(), m_fileName.c_str()),
            CHostError::NoConverter);
    const HRESULT result = converter->Convert(&source.GetDocument(), &source.GetFile(),
                                              &target.GetDocument(), &target.GetFile(), nullptr,
                                              nullptr);
    // Only S_OK counts as success, so other success codes such as S_FALSE also fail as a
    // conversion failure.
    if (result == E_ABORT)
        throw CHostError(CHostText::Format(HostString::ConversionCancelled, m_fileName.c_str()));
    if (result != S_OK)
        throw CHostError(CHostText::Format(HostString::ConversionFailed, m_fileName.c_str()));
}
