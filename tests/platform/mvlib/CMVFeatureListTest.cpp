/*
 * Checks that CMVFeatureList keeps its ids in the order they were added and looks them up by
 * value. An index outside the list reads as 0, and RemoveAll makes every id unavailable again.
 */
#include "CMVFeatureList.h"

#include <gtest/gtest.h>

TEST(CMVFeatureListTest, KeepsIdsInTheOrderAdded)
{
    CMVFeatureList features;
    EXPECT_EQ(features.GetSize(), 0);
    for (int id : {2000, 2001, 2002, 2005})
        features.Add(id);
    EXPECT_EQ(features.GetSize(), 4);
    EXPECT_EQ(features.GetAt(0), 2000);
    EXPECT_EQ(features.GetAt(3), 2005);
    EXPECT_TRUE(features.IsFeatureAvailable(2002));
    EXPECT_FALSE(features.IsFeatureAvailable(2003));
}

TEST(CMVFeatureListTest, IndexOutsideTheListGivesZero)
{
    CMVFeatureList features;
    features.Add(5000);
    EXPECT_EQ(features.GetAt(-1), 0);
    EXPECT_EQ(features.GetAt(1), 0);
}

TEST(CMVFeatureListTest, RemoveAllEmptiesTheList)
{
    CMVFeatureList features;
    features.Add(5000);
    features.RemoveAll();
    EXPECT_EQ(features.GetSize(), 0);
    EXPECT_FALSE(features.IsFeatureAvailable(5000));
}
