/*
 * Converts a Tolvane tolerance table document into a host tolerance document. Convert checks both
 * kinds by name and casts both documents. An engine writes the table into the host tolerance
 * object. When a target file is given, the table's file header is then copied into that file's
 * properties.
 */
#include "CConvTolvane2PCTolerance.h"

#include "CAxoTolerance.h"
#include "CBaseConverter.h"
#include "CConverterTolvaneToPCShaft.h"
#include "CHeaderProperties.h"
#include "CMVFileModel.h"
#include "CSwitch.h"
#include "CTolvaneToleranceDoc.h"

IMPLEMENT_SERIAL(CConvTolvane2PCTolerance, CDeviceConverter, 0x80000001)

CConvTolvane2PCTolerance::CConvTolvane2PCTolerance() = default;

CConvTolvane2PCTolerance::~CConvTolvane2PCTolerance() = default;

HRESULT CConvTolvane2PCTolerance::Convert(CObject* sourceDocument, CMVFileModel*,
                                          CObject* targetDocument, CMVFileModel* targetFile,
                                          LPVOID, LPVOID)
{
    // A wrong kind on either side answers E_FAIL before any cast is tried.
    if (!CheckDocuments(sourceDocument, {L"CTolvaneToleranceDoc"}, targetDocument, {L"CToleranceDoc"}))
        return E_FAIL;
    auto* source = dynamic_cast<CTolvaneToleranceDoc*>(sourceDocument);
    CAxoTolerance* target = HostObject<CAxoTolerance>(targetDocument);
    // HostObject may give no tolerance object for the target; that case fails like a bad source
    // cast.
    if (!source || !target)
        return E_FAIL;
    CBToleranceTable& table = source->GetToleranceTable();
    CConverterTolvaneToPCShaft engine;
    // The engine fills target from the table; a false answer leaves the file properties untouched.
    if (!engine.ConvertToleranceTable(&table, target))
        return E_FAIL;
    // With no target file the table still converts and S_OK is returned, only without header
    // properties.
    if (targetFile)
    {
        // Every string of the header crosses, so that a table sent back
        // keeps them.
        CHeaderProperties::TableFromHeader(table.GetFileHeader(), targetFile->GetProperties());
    }
    return S_OK;
}

Diagnostics::CSwitch& CConvTolvane2PCTolerance::GetTraceSwitch() const
{
    // A function-local static, built once on first use and shared by every instance.
    static Diagnostics::CSwitch traceSwitch(L"CConvTolvane2PCTolerance", L"", 0, 1);
    return traceSwitch;
}
