#pragma once

#include "CAxoShaftTrainElement.h"
#include "CAxoTrain.h"
#include "CConverterTolvaneToPCShaft.h"
#include "InstrumentTrainFixture.h"
#include "PinnedClock.h"

#include <gtest/gtest.h>

// The shaft element at index of a host train. A missing one fails the test
// and answers an empty element, so that the test goes on without a crash.
inline CAxoShaftTrainElement& Element(CAxoTrain& train, int index)
{
    if (auto* element = KindCast<CAxoShaftTrainElement>(train.GetTrainElement(index)))
        return *element;
    ADD_FAILURE() << "the host train has no shaft element " << index;
    static CAxoShaftTrainElement none;
    none = CAxoShaftTrainElement();
    return none;
}

// An instrument train, the host train it becomes and the engine between,
// on a pinned clock: trains built one after the other take the same times.
class ConvertedTrainTest : public InstrumentTrainTest
{
protected:
    // The full instrument train, converted.
    ::testing::AssertionResult BuildAndConvert(const InstrumentTrain::SOptions& options = {})
    {
        if (!InstrumentTrain::Build(train, options))
            return ::testing::AssertionFailure() << "the model refuses the full train";
        if (!engine.Convert(train, &host))
            return ::testing::AssertionFailure() << "the conversion fails";
        return ::testing::AssertionSuccess();
    }

    // First, so that the train is made on it too.
    const PinnedClock clock;
    CBTrain train;
    CAxoTrain host;
    CConverterTolvaneToPCShaft engine;
};
