#include "CConvPC2TolvaneHollin.h"

#include "CAxoHollinBusinessSettingsModel.h"
#include "CAxoHollinTrainElement.h"
#include "CAxoTrain.h"
#include "CBHOverhaul.h"
#include "CConverterPCToOstrelBrevikQuillet.h"
#include "CSwitch.h"
#include "TolvaneErrorListTitles.h"
#include "CTolvaneHollinDoc.h"
#include "CTolvaneHollinFeatures.h"
#include "CModuleSettingsModel.h"

#include <memory>

IMPLEMENT_SERIAL(CConvPC2TolvaneHollin, CDeviceConverter, 0x80000001)

CConvPC2TolvaneHollin::CConvPC2TolvaneHollin() = default;

CConvPC2TolvaneHollin::~CConvPC2TolvaneHollin() = default;

HRESULT CConvPC2TolvaneHollin::Convert(CObject* sourceDocument, CMVFileModel* sourceFile,
                                       CObject* targetDocument, CMVFileModel* targetFile, LPVOID,
                                       LPVOID)
{
    if (!CheckDocuments(sourceDocument, {L"CHollinDoc", L"CQuilletDoc"}, targetDocument,
                        {L"CTolvaneHollinDoc"}))
        return E_FAIL;
    CModuleSettingsModel::Require<CAxoHollinBusinessSettingsModel>();
    CAxoTrain* source = HostObject<CAxoTrain>(sourceDocument);
    auto* target = dynamic_cast<CTolvaneHollinDoc*>(targetDocument);
    if (!source || !KindCast<CAxoHollinTrainElement>(source->GetTrainElement(0)) || !target ||
        !target->GetOverhaul())
        return E_FAIL;
    // What the instrument holds, made for this conversion alone.
    CTolvaneHollinFeatures features;
    CConverterPCToOstrelBrevikQuillet engine;
    if (!engine.Analyse(source, &features.limits, &features.functions))
    {
        // Nothing reaches the instrument unless the user goes on.
        if (const HRESULT answer = ShowErrorList(engine, tolvaneTitles); answer != S_OK)
            return answer;
    }
    // Into a new job: one the engine gives up on half way never becomes the
    // document's. (A copy of the held job would not do: the job's copy does
    // not carry every property.)
    auto converted = std::make_unique<CBHOverhaul>(static_cast<QObject*>(nullptr), nullptr);
    if (!engine.Convert(source, converted.get(), &features.functions, 0))
        return E_FAIL;
    target->ReplaceOverhaul(std::move(converted));
    CopyProperties(sourceFile, targetFile);
    target->RecalculatePolygon();
    return S_OK;
}

Diagnostics::CSwitch& CConvPC2TolvaneHollin::GetTraceSwitch() const
{
    static Diagnostics::CSwitch traceSwitch(L"CConvPC2TolvaneHollin", L"", 0, 1);
    return traceSwitch;
}
