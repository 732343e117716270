/*
 * Brings an Ostrel Brevik flatness or straightness work into a host document. Convert checks the
 * document pair and hands the work and the host train to CConverterOstrelBrevikToPCFlatness. Only
 * after that succeeds does it copy the file properties and attach a validator built on the host
 * plane.
 */
#include "CConvOstrelBrevik2PCFlatness.h"

#include "CAxoTrain.h"
#include "CBrevikValidator.h"
#include "CConverterOstrelBrevikToPCFlatness.h"
#include "CMVClass.h"
#include "COstrelBrevikFlatnessDoc.h"
#include "CSwitch.h"
#include "CTraceLine.h"

IMPLEMENT_SERIAL(CConvOstrelBrevik2PCFlatness, CDeviceConverter, 0x80000001)

CConvOstrelBrevik2PCFlatness::CConvOstrelBrevik2PCFlatness() = default;

CConvOstrelBrevik2PCFlatness::~CConvOstrelBrevik2PCFlatness() = default;

HRESULT CConvOstrelBrevik2PCFlatness::Convert(CObject* sourceDocument, CMVFileModel* sourceFile,
                                              CObject* targetDocument, CMVFileModel* targetFile,
                                              LPVOID, LPVOID)
{
    // The runtime class picks the document names, not a flag, so the straightness subclass runs
    // this same body.
    const bool straightness =
        CMVClass::IsClass(GetRuntimeClass(), L"CConvOstrelBrevik2PCStraightness");
    if (!CheckDocuments(sourceDocument,
                        {straightness ? L"COstrelBrevikStraightnessDoc" : L"COstrelBrevikFlatnessDoc"},
                        targetDocument, {straightness ? L"CStraightnessDoc" : L"CFlatnessDoc"}))
        return E_FAIL;
    // The straightness source is read through this cast too; a document that is not a
    // COstrelBrevikFlatnessDoc yields null and E_FAIL.
    auto* source = dynamic_cast<COstrelBrevikFlatnessDoc*>(sourceDocument);
    CAxoTrain* train = HostObject<CAxoTrain>(targetDocument);
    if (!source || !source->GetWork() || !train)
        return E_FAIL;
    source->InstallSettingsModel();
    CConverterOstrelBrevikToPCFlatness engine;
    if (engine.Convert(train, *source->GetWork()) != 0)
        return E_FAIL;
    CopyProperties(sourceFile, targetFile);
    auto* target = dynamic_cast<CMVHostDocument*>(targetDocument);
    // The validator is made on the heap and handed to the document through SetValidator.
    auto* validator = new CBrevikValidator(target->GetPlane());
    target->SetValidator(validator);
    // This is cleared last, so the freshly filled document does not count as changed.
    target->SetModifiedFlag(FALSE);
    return S_OK;
}

Diagnostics::CSwitch& CConvOstrelBrevik2PCFlatness::GetTraceSwitch() const
{
    static Diagnostics::CSwitch traceSwitch(L"CConvOstrelBrevik2PCFlatness", L"", 0, 1);
    return traceSwitch;
}
