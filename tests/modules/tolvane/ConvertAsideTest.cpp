// A conversion into a host train fills a copy of it, which becomes the
// train's content only when the engine came through: an engine that fails
// after its first element leaves the train as it was. (A bore job is
// converted into a new job instead: HollinEndToEndTest.)
#include "CAxoDump.h"
#include "CAxoShaftTrainElement.h"
#include "CAxoTrain.h"
#include "CBTrain.h"
#include "CConverterPCToTolvaneShaft.h"
#include "ConvertAside.h"
#include "ConvertedTrain.h"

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

using ConvertAsideShaft = ConvertedTrainTest;
} // namespace

// The instrument's shaft train is converted in place: its writer fails only
// on a missing host train, before it touches the target, and the train's
// copy does not carry every field (the tolerance, a measurement's operator),
// so no copy could stand in for it.
TEST_F(ConvertAsideShaft, TheShaftWriterFailsOnlyBeforeItTouchesTheTrain)
{
    CBTrain target;
    ASSERT_NE(target.AddElementAt(0, 0), nullptr);
    EXPECT_FALSE(CConverterPCToTolvaneShaft().Convert(nullptr, target));
    EXPECT_EQ(target.GetElementCount(), 1);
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

// A conversion that comes through gives what converting in place gives: the
// host train's copy carries every field of the full train.
TEST_F(ConvertAsideShaft, ASuccessfulConversionGivesWhatConvertingInPlaceWould)
{
    ASSERT_TRUE(BuildAndConvert());
    CAxoTrain aside;
    ASSERT_TRUE(ConvertAside(aside, [&](CAxoTrain& converted)
                             { return CConverterTolvaneToPCShaft().Convert(train, &converted); }));
    EXPECT_EQ(CAxoDump::Of(aside), CAxoDump::Of(host));
}
