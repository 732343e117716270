/*
 * Converts a Tolvane shaft document into a host shaft document. Convert checks both document kinds
 * by class name, calls CModuleSettingsModel::Require for the business settings model, then hands
 * the source's train, the target document and the target file to ShaftToHost with a fresh engine.
 * It returns ShaftToHost's result.
 */
#include "CConvTolvane2PCShaft.h"

#include "CAxoBusinessSettingsModel.h"
#include "CConverterTolvaneToPCShaft.h"
#include "CSwitch.h"
#include "CModuleSettingsModel.h"
#include "CTolvaneShaftDoc.h"

IMPLEMENT_SERIAL(CConvTolvane2PCShaft, CDeviceConverter, 0x80000001)

CConvTolvane2PCShaft::CConvTolvane2PCShaft() = default;

CConvTolvane2PCShaft::~CConvTolvane2PCShaft() = default;

HRESULT CConvTolvane2PCShaft::Convert(CObject* sourceDocument, CMVFileModel*,
                                      CObject* targetDocument, CMVFileModel* targetFile, LPVOID,
                                      LPVOID)
{
    // A source or target of another kind ends the conversion here, before any settings model or
    // engine is touched.
    if (!CheckDocuments(sourceDocument, {L"CTolvaneShaftDoc"}, targetDocument, {L"CShaftDoc"}))
        return E_FAIL;
    CModuleSettingsModel::Require<CAxoBusinessSettingsModel>();
    auto* source = dynamic_cast<CTolvaneShaftDoc*>(sourceDocument);
    // The name check alone does not give the typed pointer; a failed cast answers E_FAIL as well.
    if (!source)
        return E_FAIL;
    CConverterTolvaneToPCShaft engine;
    return ShaftToHost(engine, source->GetTrain(), targetDocument, targetFile);
}

Diagnostics::CSwitch& CConvTolvane2PCShaft::GetTraceSwitch() const
{
    // A function-local static, built on the first call and shared by every instance of this
    // converter from then on.
    static Diagnostics::CSwitch traceSwitch(L"CConvTolvane2PCShaft", L"", 0, 1);
    return traceSwitch;
}
