/*
 * Document for a Caldrix shaft-alignment file whose root is a CBTrain, reached through
 * GetTypedRoot. Emptying it resets the business settings singleton's model before the base clears
 * the contents. RequireSettings and the converter install the shaft settings model through
 * InstallSettingsModel. Header and host file properties are copied in either direction through
 * CHeaderProperties, and ExchangeProperties picks the direction.
 */
#include "CCaldrixShaftDoc.h"

#include "CAxoBusinessSettingsModel.h"
#include "CHeaderProperties.h"
#include "CMVFileModel.h"
#include "CModuleSettingsModel.h"
#include "CSwitch.h"

IMPLEMENT_SERIAL(CCaldrixShaftDoc, CDeviceDocument, 0x80000001)

CCaldrixShaftDoc::CCaldrixShaftDoc() = default;

CCaldrixShaftDoc::~CCaldrixShaftDoc() = default;

void CCaldrixShaftDoc::DeleteContents()
{
    CBBusinessSettings::GetInstance()->ResetModel();
    CDeviceDocument::DeleteContents();
}

CBTrain& CCaldrixShaftDoc::GetTrain()
{
    return GetTypedRoot();
}

void CCaldrixShaftDoc::InstallSettingsModel()
{
    CModuleSettingsModel::Require<CAxoBusinessSettingsModel>();
}

void CCaldrixShaftDoc::ExchangeProperties(bool toHeader)
{
    CMVFileModel* file = GetFileModel();
    // Without the host's file model there are no properties to exchange.
    if (!file)
        return;
    if (toHeader)
        CopyPropertiesToHeader(file->GetProperties());
    else
        CopyHeaderToProperties(file->GetProperties());
}

void CCaldrixShaftDoc::RequireSettings()
{
    InstallSettingsModel();
}

void CCaldrixShaftDoc::CopyPropertiesToHeader(const CMVProperties& properties)
{
    CHeaderProperties::AllToHeader(properties, GetTypedRoot().GetFileHeader());
}

void CCaldrixShaftDoc::CopyHeaderToProperties(CMVProperties& properties)
{
    CHeaderProperties::FromHeader(GetTypedRoot().GetFileHeader(), properties);
}

Diagnostics::CSwitch& CCaldrixShaftDoc::GetTraceSwitch() const
{
    static Diagnostics::CSwitch traceSwitch(L"CCaldrixShaftDoc", L"", 0, 1);
    return traceSwitch;
}
