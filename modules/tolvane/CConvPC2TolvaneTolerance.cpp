/*
 * Converts a host tolerance document into a Tolvane tolerance table. The shaft converter fills the
 * table aside, and the table is copied over the document's only when the engine succeeds; the file
 * properties then follow.
 */
#include "CConvPC2TolvaneTolerance.h"

#include "CAxoTolerance.h"
#include "CBToleranceTable.h"
#include "CConverterPCToTolvaneShaft.h"
#include "CSwitch.h"
#include "CTolvaneToleranceDoc.h"

IMPLEMENT_SERIAL(CConvPC2TolvaneTolerance, CDeviceConverter, 0x80000001)

CConvPC2TolvaneTolerance::CConvPC2TolvaneTolerance() = default;

CConvPC2TolvaneTolerance::~CConvPC2TolvaneTolerance() = default;

HRESULT CConvPC2TolvaneTolerance::Convert(CObject* sourceDocument, CMVFileModel* sourceFile,
                                          CObject* targetDocument, CMVFileModel* targetFile,
                                          LPVOID, LPVOID)
{
    // Any other pair of document classes fails before anything is read.
    if (!CheckDocuments(sourceDocument, {L"CToleranceDoc"}, targetDocument, {L"CTolvaneToleranceDoc"}))
        return E_FAIL;
    CAxoTolerance* source = HostObject<CAxoTolerance>(sourceDocument);
    auto* target = dynamic_cast<CTolvaneToleranceDoc*>(targetDocument);
    if (!source || !target)
        return E_FAIL;
    // Built aside: a table the engine gives up on half way must never be
    // what the document saves to the instrument.
    CBToleranceTable converted;
    CConverterPCToTolvaneShaft engine;
    if (!engine.ConvertToleranceTable(source, &converted))
        return E_FAIL;
    // Copy-assigned through the reference the document hands out, so the document's table changes
    // here and at no earlier step.
    target->GetToleranceTable() = converted;
    CopyProperties(sourceFile, targetFile);
    return S_OK;
}

Diagnostics::CSwitch& CConvPC2TolvaneTolerance::GetTraceSwitch() const
{
    static Diagnostics::CSwitch traceSwitch(L"CConvPC2TolvaneTolerance", L"", 0, 1);
    return traceSwitch;
}
