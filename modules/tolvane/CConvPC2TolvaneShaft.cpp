/*
 * Converts a host shaft train into a Tolvane shaft document. The train's elements are first
 * analysed against the instrument, and a failed analysis is shown so the user can decide whether
 * to go on. The file properties are copied only after a completed conversion.
 */
#include "CConvPC2TolvaneShaft.h"

#include "CAxoBusinessSettingsModel.h"
#include "CAxoTrain.h"
#include "CConverterPCToTolvaneShaft.h"
#include "CSwitch.h"
#include "TolvaneErrorListTitles.h"
#include "CModuleSettingsModel.h"
#include "CTolvaneShaftDoc.h"

IMPLEMENT_SERIAL(CConvPC2TolvaneShaft, CDeviceConverter, 0x80000001)

CConvPC2TolvaneShaft::CConvPC2TolvaneShaft() = default;

CConvPC2TolvaneShaft::~CConvPC2TolvaneShaft() = default;

HRESULT CConvPC2TolvaneShaft::Convert(CObject* sourceDocument, CMVFileModel* sourceFile,
                                      CObject* targetDocument, CMVFileModel* targetFile, LPVOID,
                                      LPVOID)
{
    if (!CheckDocuments(sourceDocument, {L"CShaftDoc"}, targetDocument, {L"CTolvaneShaftDoc"}))
        return E_FAIL;
    CModuleSettingsModel::Require<CAxoBusinessSettingsModel>();
    CAxoTrain* source = HostObject<CAxoTrain>(sourceDocument);
    auto* target = dynamic_cast<CTolvaneShaftDoc*>(targetDocument);
    if (!source || !target)
        return E_FAIL;
    CConverterPCToTolvaneShaft engine;
    // Analyses the elements from index 0 over the whole count of the train.
    if (!engine.AnalyseMachineTrain(source, 0, static_cast<unsigned>(source->GetCount())))
    {
        // Nothing reaches the instrument unless the user goes on.
        if (const HRESULT answer = ShowErrorList(engine, tolvaneTitles); answer != S_OK)
            return answer;
    }
    // The engine writes straight into the document's train; a failure answers E_FAIL and skips the
    // property copy.
    if (!engine.Convert(source, target->GetTrain()))
        return E_FAIL;
    CopyProperties(sourceFile, targetFile);
    return S_OK;
}

Diagnostics::CSwitch& CConvPC2TolvaneShaft::GetTraceSwitch() const
{
    static Diagnostics::CSwitch traceSwitch(L"CConvPC2TolvaneShaft", L"", 0, 1);
    return traceSwitch;
}
