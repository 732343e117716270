/*
 * Exports a host shaft train into a Caldrix shaft document. Convert checks the pair and lets
 * CConverterPCToCaldrixShaft analyse the train, showing any findings through ShowErrorList. It
 * then converts into the target's train and copies the file properties.
 */
#include "CConvPC2CaldrixShaft.h"

#include "CAxoTrain.h"
#include "CCaldrixShaftDoc.h"
#include "CConverterPCToCaldrixShaft.h"
#include "CSwitch.h"
#include "CaldrixShaftStringIds.h"

IMPLEMENT_SERIAL(CConvPC2CaldrixShaft, CDeviceConverter, 0x80000001)

CConvPC2CaldrixShaft::CConvPC2CaldrixShaft() = default;

CConvPC2CaldrixShaft::~CConvPC2CaldrixShaft() = default;

HRESULT CConvPC2CaldrixShaft::Convert(CObject* sourceDocument, CMVFileModel* sourceFile,
                                      CObject* targetDocument, CMVFileModel* targetFile, LPVOID,
                                      LPVOID)
{
    if (!CheckDocuments(sourceDocument, {L"CShaftDoc"}, targetDocument, {L"CCaldrixShaftDoc"}))
        return E_FAIL;
    CAxoTrain* source = HostObject<CAxoTrain>(sourceDocument);
    auto* target = dynamic_cast<CCaldrixShaftDoc*>(targetDocument);
    if (!source || !target)
        return E_FAIL;
    target->InstallSettingsModel();
    CConverterPCToCaldrixShaft engine;
    // A failed analysis does not end the conversion by itself: only an answer other than S_OK from
    // the list stops it, and that answer is returned unchanged.
    if (!engine.AnalyseMachineTrain(source))
    {
        // Nothing reaches the instrument unless the user goes on.
        if (const HRESULT answer = ShowErrorList(engine); answer != S_OK)
            return answer;
    }
    if (!engine.Convert(source, target->GetTrain()))
        return E_FAIL;
    CopyProperties(sourceFile, targetFile);
    return S_OK;
}

HRESULT CConvPC2CaldrixShaft::ShowErrorList(CBaseConverter& engine)
{
    // The three titles go in the order error, error and warning, warning.
    return CDeviceConverter::ShowErrorList(
        engine, {CaldrixShaftString::ErrorListTitle, CaldrixShaftString::ErrorAndWarningListTitle,
                 CaldrixShaftString::WarningListTitle});
}

Diagnostics::CSwitch& CConvPC2CaldrixShaft::GetTraceSwitch() const
{
    // One switch serves all instances and is built on the first call.
    static Diagnostics::CSwitch traceSwitch(L"CConvPC2CaldrixShaft", L"", 0, 1);
    return traceSwitch;
}
