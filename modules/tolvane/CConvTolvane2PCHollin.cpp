/*
 * Converts a Tolvane bore / centerline job back into a host bore or centerline train through
 * ConvertAside, then copies the file properties and notifies the host document. A source document
 * without a job, or a target without a host train, answers E_FAIL.
 */
#include "CConvTolvane2PCHollin.h"

#include "CAxoHollinBusinessSettingsModel.h"
#include "CAxoTrain.h"
#include "CConverterOstrelBrevikToPCQuillet.h"
#include "CSwitch.h"
#include "ConvertAside.h"
#include "CTolvaneHollinDoc.h"
#include "CModuleSettingsModel.h"

IMPLEMENT_SERIAL(CConvTolvane2PCHollin, CDeviceConverter, 0x80000001)

CConvTolvane2PCHollin::CConvTolvane2PCHollin() = default;

CConvTolvane2PCHollin::~CConvTolvane2PCHollin() = default;

HRESULT CConvTolvane2PCHollin::Convert(CObject* sourceDocument, CMVFileModel* sourceFile,
                                       CObject* targetDocument, CMVFileModel* targetFile, LPVOID,
                                       LPVOID)
{
    if (!CheckDocuments(sourceDocument, {L"CTolvaneHollinDoc"}, targetDocument,
                        {L"CHollinDoc", L"CQuilletDoc"}))
        return E_FAIL;
    CModuleSettingsModel::Require<CAxoHollinBusinessSettingsModel>();
    auto* source = dynamic_cast<CTolvaneHollinDoc*>(sourceDocument);
    CAxoTrain* target = HostObject<CAxoTrain>(targetDocument);
    if (!source || !source->GetOverhaul() || !target)
        return E_FAIL;
    CConverterOstrelBrevikToPCQuillet engine;
    // The lambda fills the train that ConvertAside hands it from the document's job, passing no
    // function list.
    if (!ConvertAside(*target, [&](CAxoTrain& train)
                      { return engine.Convert(source->GetOverhaul(), &train, nullptr); }))
        return E_FAIL;
    CopyProperties(sourceFile, targetFile);
    // The host document is told only after the conversion and the property copy have both come
    // through.
    dynamic_cast<CMVHostDocument*>(targetDocument)->NotifyConverted();
    return S_OK;
}

Diagnostics::CSwitch& CConvTolvane2PCHollin::GetTraceSwitch() const
{
    static Diagnostics::CSwitch traceSwitch(L"CConvTolvane2PCHollin", L"", 0, 1);
    return traceSwitch;
}
