#pragma once

#include "CAxoShaftTrainElement.h"
#include "CAxoTrain.h"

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
