#include "CTolvaneToleranceDoc.h"

#include "CBToleranceTable.h"
#include "CHeaderProperties.h"
#include "CSwitch.h"

IMPLEMENT_SERIAL(CTolvaneToleranceDoc, CTolvaneDocument, 0x80000001)

CTolvaneToleranceDoc::CTolvaneToleranceDoc()
    : m_table(std::make_unique<CBToleranceTable>(nullptr, nullptr))
{
}

CTolvaneToleranceDoc::~CTolvaneToleranceDoc() = default;

CBToleranceTable& CTolvaneToleranceDoc::GetToleranceTable()
{
    return *m_table;
}

CBObject& CTolvaneToleranceDoc::GetRoot()
{
    return *m_table;
}

void CTolvaneToleranceDoc::ResetRoot()
{
    m_table = std::make_unique<CBToleranceTable>(nullptr, nullptr);
}

void CTolvaneToleranceDoc::CopyPropertiesToHeader(const CMVProperties& properties)
{
    CHeaderProperties::NameToHeader(properties, m_table->GetFileHeader());
}

Diagnostics::CSwitch& CTolvaneToleranceDoc::GetTraceSwitch() const
{
    static Diagnostics::CSwitch traceSwitch(L"CTolvaneToleranceDoc", L"", 0, 1);
    return traceSwitch;
}
