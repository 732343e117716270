/*
 * Tolerance-table document. It hands the base template's CBToleranceTable root to converters and
 * copies the host file's properties into that table's file header; it has no settings-model hooks.
 */
#include "CTolvaneToleranceDoc.h"

#include "CHeaderProperties.h"
#include "CSwitch.h"

IMPLEMENT_SERIAL(CTolvaneToleranceDoc, CDeviceDocument, 0x80000001)

CTolvaneToleranceDoc::CTolvaneToleranceDoc() = default;

CTolvaneToleranceDoc::~CTolvaneToleranceDoc() = default;

CBToleranceTable& CTolvaneToleranceDoc::GetToleranceTable()
{
    return GetTypedRoot();
}

void CTolvaneToleranceDoc::CopyPropertiesToHeader(const CMVProperties& properties)
{
    CHeaderProperties::ToHeader(properties, GetTypedRoot().GetFileHeader());
}

Diagnostics::CSwitch& CTolvaneToleranceDoc::GetTraceSwitch() const
{
    static Diagnostics::CSwitch traceSwitch(L"CTolvaneToleranceDoc", L"", 0, 1);
    return traceSwitch;
}
