#include "CConvTolvane2PCTolerance.h"

#include "CAxoTolerance.h"
#include "CBaseConverter.h"
#include "CConverterTolvaneToPCShaft.h"
#include "CMVFileModel.h"
#include "CMVProperties.h"
#include "CSwitch.h"
#include "CTolvaneToleranceDoc.h"

IMPLEMENT_SERIAL(CConvTolvane2PCTolerance, CTolvaneConverter, 0x80000001)

CConvTolvane2PCTolerance::CConvTolvane2PCTolerance() = default;

CConvTolvane2PCTolerance::~CConvTolvane2PCTolerance() = default;

HRESULT CConvTolvane2PCTolerance::Convert(CObject* sourceDocument, CMVFileModel*,
                                          CObject* targetDocument, CMVFileModel* targetFile,
                                          LPVOID, LPVOID)
{
    if (!CheckDocuments(sourceDocument, {L"CTolvaneToleranceDoc"}, targetDocument, {L"CToleranceDoc"}))
        return E_FAIL;
    auto* source = dynamic_cast<CTolvaneToleranceDoc*>(sourceDocument);
    CAxoTolerance* target = HostObject<CAxoTolerance>(targetDocument);
    if (!source || !target)
        return E_FAIL;
    CBToleranceTable& table = source->GetToleranceTable();
    CConverterTolvaneToPCShaft engine;
    if (!engine.ConvertToleranceTable(&table, target))
        return E_FAIL;
    if (targetFile)
    {
        const CBQuorvaneAxoFile::SHeader& header = table.GetFileHeader().GetHeader();
        CMVProperties& properties = targetFile->GetProperties();
        if (!header.name.isEmpty())
            properties.SetStringProperty(L"name", CBaseConverter::ToWString(header.name));
        properties.SetStringProperty(L"comment", CBaseConverter::ToWString(header.comment));
    }
    return S_OK;
}

Diagnostics::CSwitch& CConvTolvane2PCTolerance::GetTraceSwitch() const
{
    static Diagnostics::CSwitch traceSwitch(L"CConvTolvane2PCTolerance", L"", 0, 1);
    return traceSwitch;
}
