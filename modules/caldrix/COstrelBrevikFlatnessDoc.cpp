/*
 * Holds the flatness work as the document root and answers the device document base's hooks. A new
 * document starts an empty work, a loaded one copies the work's header into the header record, and
 * a failed load drops the work. The settings hooks go to the settings model registry, the property
 * hooks to the header properties helper. Saving runs the base's save while a wait cursor object is
 * alive.
 */
#include "COstrelBrevikFlatnessDoc.h"

#include "CAxoFlatBusinessSettingsModel.h"
#include "CBOOmbrelWork.h"
#include "CHeaderProperties.h"
#include "CMVFileModel.h"
#include "CModuleSettingsModel.h"
#include "CSwitch.h"
#include "CWaitCursor.h"

IMPLEMENT_SERIAL(COstrelBrevikFlatnessDoc, CDeviceDocument, 0x80000001)

COstrelBrevikFlatnessDoc::COstrelBrevikFlatnessDoc()
{
    CModuleSettingsModel::Offer<CAxoFlatBusinessSettingsModel>();
}

COstrelBrevikFlatnessDoc::~COstrelBrevikFlatnessDoc()
{
    CBBusinessSettings::GetInstance()->ResetModel();
}

BOOL COstrelBrevikFlatnessDoc::OnSaveDocument(const wchar_t* pathName)
{
    // The cursor object lives until the base's save returns, so it covers the whole save.
    const CWaitCursor wait;
    return CDeviceDocument::OnSaveDocument(pathName);
}

CBOOmbrelWork* COstrelBrevikFlatnessDoc::GetWork()
{
    return m_work.get();
}

void COstrelBrevikFlatnessDoc::SetWork(CBOOmbrelWork* work)
{
    m_work.reset(work);
}

CBQuorvaneAxoFile& COstrelBrevikFlatnessDoc::GetHeaderRecord()
{
    return m_headerRecord;
}

void COstrelBrevikFlatnessDoc::InstallSettingsModel()
{
    CModuleSettingsModel::Require<CAxoFlatBusinessSettingsModel>();
}

void COstrelBrevikFlatnessDoc::ExchangeProperties(bool toHeader)
{
    CMVFileModel* file = GetFileModel();
    // Both copy helpers dereference m_work, so this guard keeps them from running without a work.
    if (!file || !m_work)
        return;
    if (toHeader)
        CopyPropertiesToHeader(file->GetProperties());
    else
        CopyHeaderToProperties(file->GetProperties());
}

CBObject* COstrelBrevikFlatnessDoc::GetRoot()
{
    return m_work.get();
}

void COstrelBrevikFlatnessDoc::ResetRoot()
{
    m_work.reset();
}

void COstrelBrevikFlatnessDoc::StartRoot()
{
    // The work gets no QObject parent, so its lifetime rests on m_work alone.
    m_work = std::make_unique<CBOOmbrelWork>(static_cast<QObject*>(nullptr), nullptr);
}

bool COstrelBrevikFlatnessDoc::NewHoldsRoot() const
{
    return false;
}

void COstrelBrevikFlatnessDoc::RootReady()
{
    // Copied into the member, so later edits to the work's header reach the record only at the
    // next load.
    if (m_work)
        m_headerRecord = m_work->GetFileHeader();
}

bool COstrelBrevikFlatnessDoc::DropFailedLoad()
{
    m_work.reset();
    return false;
}

bool COstrelBrevikFlatnessDoc::NeedsFileModel() const
{
    return true;
}

void COstrelBrevikFlatnessDoc::RequireSettings()
{
    // Lets the base's open, save and new install the model the same way a conversion does.
    InstallSettingsModel();
}

void COstrelBrevikFlatnessDoc::CopyPropertiesToHeader(const CMVProperties& properties)
{
    // Callers need a work: m_work is dereferenced without a check.
    CHeaderProperties::AllToHeader(properties, m_work->GetFileHeader());
}

void COstrelBrevikFlatnessDoc::CopyHeaderToProperties(CMVProperties& properties)
{
    CHeaderProperties::FromHeader(m_work->GetFileHeader(), properties);
}

Diagnostics::CSwitch& COstrelBrevikFlatnessDoc::GetTraceSwitch() const
{
    // Built on the first call and shared by every instance of this document.
    static Diagnostics::CSwitch traceSwitch(L"COstrelBrevikFlatnessDoc", L"", 0, 1);
    return traceSwitch;
}
