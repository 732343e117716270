#include "CTolvaneShaftDoc.h"

#include "CAxoBusinessSettingsModel.h"
#include "CBBusinessSettings.h"
#include "CBTrain.h"
#include "CHeaderProperties.h"
#include "CSwitch.h"

IMPLEMENT_SERIAL(CTolvaneShaftDoc, CTolvaneDocument, 0x80000001)

CTolvaneShaftDoc::CTolvaneShaftDoc() : m_train(std::make_unique<CBTrain>(nullptr, nullptr))
{
    auto model = std::make_unique<CAxoBusinessSettingsModel>();
    if (CBBusinessSettings::GetInstance()->SetModel(model.get()))
        model.release();
}

CTolvaneShaftDoc::~CTolvaneShaftDoc() = default;

CBTrain& CTolvaneShaftDoc::GetTrain()
{
    return *m_train;
}

CBObject& CTolvaneShaftDoc::GetRoot()
{
    return *m_train;
}

void CTolvaneShaftDoc::ResetRoot()
{
    m_train = std::make_unique<CBTrain>(nullptr, nullptr);
}

void CTolvaneShaftDoc::CopyPropertiesToHeader(const CMVProperties& properties)
{
    CHeaderProperties::ToHeader(properties, m_train->GetFileHeader());
}

Diagnostics::CSwitch& CTolvaneShaftDoc::GetTraceSwitch() const
{
    static Diagnostics::CSwitch traceSwitch(L"CTolvaneShaftDoc", L"", 0, 1);
    return traceSwitch;
}
