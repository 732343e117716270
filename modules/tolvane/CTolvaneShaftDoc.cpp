/*
 * Shaft-alignment document whose CBTrain root is owned by the base template. It offers the shaft
 * settings model at construction, requires it when the base calls RequireSettings, and copies the
 * host file's properties into the train's file header.
 */
#include "CTolvaneShaftDoc.h"

#include "CAxoBusinessSettingsModel.h"
#include "CHeaderProperties.h"
#include "CSwitch.h"
#include "CModuleSettingsModel.h"

IMPLEMENT_SERIAL(CTolvaneShaftDoc, CDeviceDocument, 0x80000001)

CTolvaneShaftDoc::CTolvaneShaftDoc()
{
    CModuleSettingsModel::Offer<CAxoBusinessSettingsModel>();
}

CTolvaneShaftDoc::~CTolvaneShaftDoc() = default;

CBTrain& CTolvaneShaftDoc::GetTrain()
{
    return GetTypedRoot();
}

void CTolvaneShaftDoc::CopyPropertiesToHeader(const CMVProperties& properties)
{
    CHeaderProperties::ToHeader(properties, GetTypedRoot().GetFileHeader());
}

void CTolvaneShaftDoc::RequireSettings()
{
    CModuleSettingsModel::Require<CAxoBusinessSettingsModel>();
}

Diagnostics::CSwitch& CTolvaneShaftDoc::GetTraceSwitch() const
{
    static Diagnostics::CSwitch traceSwitch(L"CTolvaneShaftDoc", L"", 0, 1);
    return traceSwitch;
}
