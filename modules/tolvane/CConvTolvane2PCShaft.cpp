#include "CConvTolvane2PCShaft.h"

#include "CAxoBusinessSettingsModel.h"
#include "CAxoTrain.h"
#include "CConverterTolvaneToPCShaft.h"
#include "CHeaderProperties.h"
#include "CMVFileModel.h"
#include "CSwitch.h"
#include "ConvertAside.h"
#include "CModuleSettingsModel.h"
#include "CTolvaneShaftDoc.h"

IMPLEMENT_SERIAL(CConvTolvane2PCShaft, CDeviceConverter, 0x80000001)

CConvTolvane2PCShaft::CConvTolvane2PCShaft() = default;

CConvTolvane2PCShaft::~CConvTolvane2PCShaft() = default;

HRESULT CConvTolvane2PCShaft::Convert(CObject* sourceDocument, CMVFileModel*,
                                      CObject* targetDocument, CMVFileModel* targetFile, LPVOID,
                                      LPVOID)
{
    if (!CheckDocuments(sourceDocument, {L"CTolvaneShaftDoc"}, targetDocument, {L"CShaftDoc"}))
        return E_FAIL;
    CModuleSettingsModel::Require<CAxoBusinessSettingsModel>();
    auto* source = dynamic_cast<CTolvaneShaftDoc*>(sourceDocument);
    CAxoTrain* target = HostObject<CAxoTrain>(targetDocument);
    if (!source || !target)
        return E_FAIL;
    CConverterTolvaneToPCShaft engine;
    if (!ConvertAside(*target, [&](CAxoTrain& train)
                      { return engine.Convert(source->GetTrain(), &train); }))
        return E_FAIL;
    if (targetFile)
        CHeaderProperties::FromHeader(source->GetTrain().GetFileHeader(),
                                      targetFile->GetProperties());
    dynamic_cast<CMVHostDocument*>(targetDocument)->NotifyConverted();
    return S_OK;
}

Diagnostics::CSwitch& CConvTolvane2PCShaft::GetTraceSwitch() const
{
    static Diagnostics::CSwitch traceSwitch(L"CConvTolvane2PCShaft", L"", 0, 1);
    return traceSwitch;
}
