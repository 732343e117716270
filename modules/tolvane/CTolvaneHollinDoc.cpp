/*
 * Keeps the bore / centerline job of one document as an owned CBHOverhaul and implements the base
 * document's root hooks on it. StartRoot makes a fresh job, RootReady recalculates its polygon
 * once it is loaded, and ResetRoot and DropFailedLoad drop it. The bore settings model is offered
 * at construction, required again through RequireSettings, and reset at destruction. Header
 * copying goes through CHeaderProperties on the job's file header.
 */
#include "CTolvaneHollinDoc.h"

#include "CAxoHollinBusinessSettingsModel.h"
#include "CBHOverhaul.h"
#include "CBHPolygon.h"
#include "CHeaderProperties.h"
#include "CSwitch.h"
#include "CModuleSettingsModel.h"
#include "CWaitCursor.h"

IMPLEMENT_SERIAL(CTolvaneHollinDoc, CDeviceDocument, 0x80000001)

CTolvaneHollinDoc::CTolvaneHollinDoc()
{
    CModuleSettingsModel::Offer<CAxoHollinBusinessSettingsModel>();
}

CTolvaneHollinDoc::~CTolvaneHollinDoc()
{
    CBBusinessSettings::GetInstance()->ResetModel();
}

CBHOverhaul* CTolvaneHollinDoc::GetOverhaul()
{
    return m_overhaul.get();
}

void CTolvaneHollinDoc::ReplaceOverhaul(std::unique_ptr<CBHOverhaul> overhaul)
{
    // The incoming job takes over the held job's header, so a job converted aside keeps the
    // document's header; when no job is held, the new job keeps its own header.
    if (m_overhaul)
        overhaul->GetFileHeader() = m_overhaul->GetFileHeader();
    m_overhaul = std::move(overhaul);
}

void CTolvaneHollinDoc::RecalculatePolygon()
{
    // Without a job there is nothing to recalculate, so the call is skipped.
    if (m_overhaul)
        m_overhaul->GetPolygon()->Recalculate(nullptr);
}

CBObject* CTolvaneHollinDoc::GetRoot()
{
    return m_overhaul.get();
}

void CTolvaneHollinDoc::ResetRoot()
{
    m_overhaul.reset();
}

void CTolvaneHollinDoc::StartRoot()
{
    m_overhaul = std::make_unique<CBHOverhaul>(static_cast<QObject*>(nullptr), nullptr);
}

void CTolvaneHollinDoc::RootReady()
{
    RecalculatePolygon();
}

bool CTolvaneHollinDoc::DropFailedLoad()
{
    // Afterwards GetOverhaul answers null, as it does before any file is opened.
    m_overhaul.reset();
    return false;
}

BOOL CTolvaneHollinDoc::OnSaveDocument(const wchar_t* pathName)
{
    // The wait cursor lives until the base save returns, on every way out of this function.
    const CWaitCursor wait;
    return CDeviceDocument::OnSaveDocument(pathName);
}

bool CTolvaneHollinDoc::NeedsFileModel() const
{
    return true;
}

void CTolvaneHollinDoc::RequireSettings()
{
    CModuleSettingsModel::Require<CAxoHollinBusinessSettingsModel>();
}

void CTolvaneHollinDoc::CopyPropertiesToHeader(const CMVProperties& properties)
{
    // The job is dereferenced directly, so this may only run while a job is held; the same holds
    // for CopyHeaderToProperties.
    CHeaderProperties::AllToHeader(properties, m_overhaul->GetFileHeader());
}

void CTolvaneHollinDoc::CopyHeaderToProperties(CMVProperties& properties)
{
    CHeaderProperties::FromHeader(m_overhaul->GetFileHeader(), properties);
}

Diagnostics::CSwitch& CTolvaneHollinDoc::GetTraceSwitch() const
{
    static Diagnostics::CSwitch traceSwitch(L"CTolvaneHollinDoc", L"", 0, 1);
    return traceSwitch;
}
