/*
 * Exports a host flatness or straightness plane to an Ostrel Brevik document. Convert checks the
 * pair and that the train holds no other flat plane, then asks Accepts whether a CBrevikValidator
 * passes the plane. A rejected plane goes to SplitSource, where the host document splits and
 * reduces it. A passed plane is written by CConverterPCToOstrelBrevikFlatness into a new work that
 * the target takes over, and the host file's properties then go to the header record and the
 * target file.
 */
#include "CConvPC2OstrelBrevikFlatness.h"

#include "CAxoFlatPositionPlane.h"
#include "CAxoFlatTrainElement.h"
#include "CAxoTrain.h"
#include "CBOOmbrelWork.h"
#include "CBrevikValidator.h"
#include "CConverterPCToOstrelBrevikFlatness.h"
#include "CHeaderProperties.h"
#include "CMVClass.h"
#include "CMVFileModel.h"
#include "COstrelBrevikFlatnessDoc.h"
#include "CSwitch.h"

#include <memory>

IMPLEMENT_SERIAL(CConvPC2OstrelBrevikFlatness, CDeviceConverter, 0x80000001)

CConvPC2OstrelBrevikFlatness::CConvPC2OstrelBrevikFlatness() = default;

CConvPC2OstrelBrevikFlatness::~CConvPC2OstrelBrevikFlatness() = default;

HRESULT CConvPC2OstrelBrevikFlatness::Convert(CObject* sourceDocument, CMVFileModel* sourceFile,
                                              CObject* targetDocument, CMVFileModel* targetFile,
                                              LPVOID context, LPVOID)
{
    // The runtime class makes the choice, so the straightness subclass runs this body under its
    // own names.
    const bool straightness =
        CMVClass::IsClass(GetRuntimeClass(), L"CConvPC2OstrelBrevikStraightness");
    if (!CheckDocuments(sourceDocument, {straightness ? L"CStraightnessDoc" : L"CFlatnessDoc"},
                        targetDocument,
                        {straightness ? L"COstrelBrevikStraightnessDoc" : L"COstrelBrevikFlatnessDoc"}))
        return E_FAIL;
    auto* source = dynamic_cast<CMVHostDocument*>(sourceDocument);
    CAxoTrain* train = HostObject<CAxoTrain>(sourceDocument);
    auto* target = dynamic_cast<COstrelBrevikFlatnessDoc*>(targetDocument);
    CAxoFlatPositionPlane* plane = source ? source->GetPlane() : nullptr;
    if (!train || !target || !HoldsOnlyPlane(*train, plane))
        return E_FAIL;
    target->InstallSettingsModel();
    CBrevikValidator validator(plane);
    // A rejected plane is not an error here: the split's answer becomes Convert's answer.
    if (!Accepts(validator, plane))
        return SplitSource(sourceDocument, sourceFile, target->GetPathName().c_str(), context, 0);
    // The unique_ptr frees the work if the engine fails; only on success does release hand it to
    // the target.
    auto work = std::make_unique<CBOOmbrelWork>(static_cast<QObject*>(nullptr), nullptr);
    CConverterPCToOstrelBrevikFlatness engine;
    if (engine.Convert(*work, train) != 0)
        return E_FAIL;
    target->SetWork(work.release());
    // Without a host file the header record is left as it is.
    if (sourceFile)
        CHeaderProperties::AllToHeader(sourceFile->GetProperties(), target->GetHeaderRecord());
    CopyProperties(sourceFile, targetFile);
    return S_OK;
}

HRESULT CConvPC2OstrelBrevikFlatness::SplitSource(CObject* sourceDocument, CMVFileModel*,
                                                  const wchar_t* targetPath, LPVOID context,
                                                  DWORD)
{
    auto* source = dynamic_cast<CMVHostDocument*>(sourceDocument);
    if (!source)
        return E_FAIL;
    CAxoFlatPositionPlane* plane = source->GetPlane();
    CBrevikValidator validator(plane);
    // Split and reduce run in this order against a validator of their own; either one failing
    // gives E_FAIL.
    if (!source->SplitPlane(plane, &validator, 0))
        return E_FAIL;
    return source->ReducePlane(targetPath, plane, context, 0) ? 1 : E_FAIL;
}

bool CConvPC2OstrelBrevikFlatness::Accepts(CBrevikValidator& validator,
                                           const CAxoFlatPositionPlane* plane)
{
    // Both checks run, so that a sink the host sets hears of every fault.
    const bool planeFits = validator.CheckPlane();
    if (!validator.CheckMeasurementCount() || !planeFits)
        return false;
    // A line holds two fixed points, any other plane three: the engine
    // would un-fix those beyond, so such a plane goes back to the host.
    const int mostFixed = plane->GetType() == CAxoFlatPositionPlane::PlaneTypeSingleLine
                              ? validator.GetExtraLimit()
                              : validator.GetFixedPointRange().maximum;
    return plane->GetFixedPointCount() <= mostFixed;
}

bool CConvPC2OstrelBrevikFlatness::HoldsOnlyPlane(const CAxoTrain& train,
                                                  const CAxoFlatPositionPlane* plane)
{
    // Elements that are not flat elements, or that hold no plane, are passed over, so an empty
    // train passes.
    for (int i = 0; i < train.GetCount(); ++i)
    {
        const auto* element = KindCast<CAxoFlatTrainElement>(train.GetTrainElement(i));
        const CAxoFlatPositionPlane* held = element ? element->GetPositionPlane() : nullptr;
        if (held && held != plane)
            return false;
    }
    return true;
}

Diagnostics::CSwitch& CConvPC2OstrelBrevikFlatness::GetTraceSwitch() const
{
    // A function-local static gives one switch shared by every instance.
    static Diagnostics::CSwitch traceSwitch(L"CConvPC2OstrelBrevikFlatness", L"", 0, 1);
    return traceSwitch;
}
