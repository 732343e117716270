/*
 * Converts a Caldrix shaft document into a host shaft document. After checking both document
 * classes by name, it installs the shaft settings model and hands the train to ShaftToHost with a
 * Caldrix-to-host engine. The source file model, context and reserved arguments are unused.
 */
#include "CConvCaldrix2PCShaft.h"

#include "CCaldrixShaftDoc.h"
#include "CConverterCaldrixToPCShaft.h"
#include "CSwitch.h"

IMPLEMENT_SERIAL(CConvCaldrix2PCShaft, CDeviceConverter, 0x80000001)

CConvCaldrix2PCShaft::CConvCaldrix2PCShaft() = default;

CConvCaldrix2PCShaft::~CConvCaldrix2PCShaft() = default;

HRESULT CConvCaldrix2PCShaft::Convert(CObject* sourceDocument, CMVFileModel*,
                                      CObject* targetDocument, CMVFileModel* targetFile, LPVOID,
                                      LPVOID)
{
    if (!CheckDocuments(sourceDocument, {L"CCaldrixShaftDoc"}, targetDocument, {L"CShaftDoc"}))
        return E_FAIL;
    auto* source = dynamic_cast<CCaldrixShaftDoc*>(sourceDocument);
    if (!source)
        return E_FAIL;
    // Installed before the train is read and converted.
    source->InstallSettingsModel();
    CConverterCaldrixToPCShaft engine;
    return ShaftToHost(engine, source->GetTrain(), targetDocument, targetFile);
}

Diagnostics::CSwitch& CConvCaldrix2PCShaft::GetTraceSwitch() const
{
    static Diagnostics::CSwitch traceSwitch(L"CConvCaldrix2PCShaft", L"", 0, 1);
    return traceSwitch;
}
