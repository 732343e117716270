// A conversion fills a copy of its target, which becomes the target's content
// only when the engine came through: an engine that fails after its first
// element leaves the target as it was. (A bore job is converted into a new
// job instead: HollinEndToEndTest.)
#include "CAxoShaftTrainElement.h"
#include "CAxoTrain.h"
#include "CBTrain.h"
#include "ConvertAside.h"
#include "TolvaneSettingsTest.h"

#include <gtest/gtest.h>

namespace
{
// A target of one element: a run that fails after adding one more element
// changes nothing; one that adds two and comes through gives three.
template <class Target, class AddElement, class Count>
void ExpectOnlyASuccessArrives(Target& target, AddElement add, Count count)
{
    add(target);
    ASSERT_EQ(count(target), 1);
    EXPECT_FALSE(ConvertAside(target,
                              [&](Target& converted)
                              {
                                  add(converted);
                                  return false;
                              }));
    EXPECT_EQ(count(target), 1);
    EXPECT_TRUE(ConvertAside(target,
                             [&](Target& converted)
                             {
                                 add(converted);
                                 add(converted);
                                 return true;
                             }));
    EXPECT_EQ(count(target), 3);
}

using ConvertAsideShaft = TolvaneSettingsTest;
} // namespace

TEST_F(ConvertAsideShaft, AFailedConversionLeavesTheShaftTrainAsItWas)
{
    CBTrain train;
    ExpectOnlyASuccessArrives(
        train,
        [](CBTrain& target) { EXPECT_NE(target.AddElementAt(0, target.GetElementCount()), nullptr); },
        [](const CBTrain& target) { return target.GetElementCount(); });
}

TEST(ConvertAside, AFailedConversionLeavesTheHostTrainAsItWas)
{
    CAxoTrain train;
    ExpectOnlyASuccessArrives(
        train,
        [](CAxoTrain& target)
        { EXPECT_EQ(target.AddTrainElement(CAxoShaftTrainElement::CreateInstance(), 1), 0); },
        [](const CAxoTrain& target) { return target.GetCount(); });
}
