/*
 * Checks and converts a host bore / centerline train for the instrument. Analyse runs
 * CHollinTrainAnalyser over the train. It copies into this converter's own error list only the
 * findings whose function the instrument neither offers directly nor covers through a wider
 * function, as IsSupported decides from the covers table. Convert takes the train's first element,
 * which must be of the Hollin train element kind. It hands the train, that element and the job to
 * CHollinJobWriter and returns the result of its Write.
 */
#include "CConverterPCToOstrelBrevikQuillet.h"

#include "CAxoHollinTrainElement.h"
#include "CAxoTolvaneErrorImpl.h"
#include "CAxoTrain.h"
#include "CHollinJobWriter.h"
#include "CHollinTrainAnalyser.h"
#include "CMVFeatureList.h"
#include "CTolvaneHollinFeatures.h"

#include <algorithm>

namespace
{
using Features = CTolvaneHollinFeatures;

// A function the instrument also offers when it supports a wider one.
struct SCover
{
    int functionId;
    int coveredBy[2];
};

// Each row lists up to two wider functions, and 0 marks an unused slot. For example,
// FunctionBores60 counts as supported when the list offers FunctionBores120 or FunctionBoresMore.
constexpr SCover covers[] = {
    {Features::FunctionUpperGroup, {Features::FunctionUpperGroups, 0}},
    {Features::FunctionLowerGroup, {Features::FunctionLowerGroups, 0}},
    {Features::FunctionBores60, {Features::FunctionBores120, Features::FunctionBoresMore}},
    {Features::FunctionBores120, {Features::FunctionBoresMore, 0}},
};

bool IsSupported(int functionId, const CMVFeatureList* supported)
{
    // Without a feature list nothing is supported, so every finding that names a function is kept.
    if (!supported)
        return false;
    if (supported->IsFeatureAvailable(functionId))
        return true;
    for (const SCover& cover : covers)
    {
        // Only the first row for the function is consulted. A function with no row is supported
        // only when the list names it directly.
        if (cover.functionId != functionId)
            continue;
        return std::any_of(std::begin(cover.coveredBy), std::end(cover.coveredBy),
                           [&](int id) { return id != 0 && supported->IsFeatureAvailable(id); });
    }
    return false;
}
} // namespace

bool CConverterPCToOstrelBrevikQuillet::Analyse(CAxoTrain* train, CAxoTrainLimits* limits,
                                                CMVFeatureList* supported)
{
    CAxoListT<CAxoError, 1> findings;
    CHollinTrainAnalyser().Analyse(train, limits, findings);
    for (const CAxoError* finding : findings)
    {
        const auto* context =
            static_cast<const CHollinTrainAnalyser::CErrorImpl*>(finding->GetErrorImplementation());
        // A finding whose function id is 0 is kept whatever the list offers.
        if (context->functionId != 0 && IsSupported(context->functionId, supported))
            continue;
        const int code = finding->ExGetResultCode();
        // The finding's own error or warning status decides which list entry is made, and the
        // result code crosses unchanged.
        CAxoTolvaneErrorImpl* copy =
            finding->ExIsError() ? AddError(code) : AddWarning(code);
        copy->machineIndex = context->detail;
        copy->couplingIndex = context->functionId;
        copy->subCode = context->limitId;
        copy->detailText = context->elementName;
        copy->SetLimits(limits);
        // Copying stops once the converter holds an error, so findings after the first kept error
        // are never copied.
        if (HasErrors())
            break;
    }
    return GetErrorList().IsEmpty();
}

bool CConverterPCToOstrelBrevikQuillet::Convert(CAxoTrain* train, CBHOverhaul* overhaul,
                                                CMVFeatureList*, int)
{
    const auto* element =
        train ? KindCast<CAxoHollinTrainElement>(train->GetTrainElement(0)) : nullptr;
    if (!element || !overhaul)
    {
        AddError(CAxoTolvaneErrorImpl::CodeMissingTrain);
        return false;
    }
    return CHollinJobWriter(*train, *element, *overhaul).Write();
}
