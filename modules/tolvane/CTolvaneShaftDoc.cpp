#include "CTolvaneShaftDoc.h"

#include "CAxoBusinessSettingsModel.h"
#include "CBBusinessSettings.h"
#include "CHeaderProperties.h"
#include "CSwitch.h"

IMPLEMENT_SERIAL(CTolvaneShaftDoc, CTolvaneDocument, 0x80000001)

CTolvaneShaftDoc::CTolvaneShaftDoc()
{
    auto model = std::make_unique<CAxoBusinessSettingsModel>();
    if (CBBusinessSettings::GetInstance()->SetModel(model.get()))
        model.release();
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

Diagnostics::CSwitch& CTolvaneShaftDoc::GetTraceSwitch() const
{
    static Diagnostics::CSwitch traceSwitch(L"CTolvaneShaftDoc", L"", 0, 1);
    return traceSwitch;
}
