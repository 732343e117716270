/*
 * Checks the structure link that a managed item keeps. Setting a link that differs from the stored
 * one, null included, reaches the item's StructureModified override once, while setting the same
 * link again does not. StructureOf gives back the object only when it is a CBHOverhaulStructure,
 * and null for any other QObject or for null.
 */
#include "CBHStructureManaged.h"
#include "CBHOverhaulStructure.h"

#include <gtest/gtest.h>

namespace
{
// Counts the StructureModified calls that the base makes, so a test can see how many link changes
// it reported.
class CManagedItem : public CBHStructureManaged
{
public:
    void StructureModified() override { ++modifications; }
    int modifications = 0;
};

// The link is only stored, never followed: any address stands for a structure.
CBHOverhaulStructure* Token(int& storage)
{
    return static_cast<CBHOverhaulStructure*>(static_cast<void*>(&storage));
}
} // namespace

TEST(CBHStructureManagedTest, ANewLinkIsAChangeOfTheItem)
{
    int first = 0;
    int second = 0;
    CManagedItem item;
    EXPECT_EQ(item.GetStructure(), nullptr);

    item.SetStructure(Token(first));
    EXPECT_EQ(item.GetStructure(), Token(first));
    EXPECT_EQ(item.modifications, 1);
    item.SetStructure(Token(first));
    EXPECT_EQ(item.modifications, 1) << "the same link changes nothing";
    item.SetStructure(Token(second));
    item.SetStructure(nullptr);
    EXPECT_EQ(item.GetStructure(), nullptr);
    // Three changes: to first, to second, then to null; the repeated first adds none.
    EXPECT_EQ(item.modifications, 3);
}

TEST(BoreStructureManagedTest, OnlyAStructureIsOne)
{
    CBHOverhaulStructure structure;
    QObject other;
    EXPECT_EQ(CBHStructureManaged::StructureOf(&structure), &structure);
    EXPECT_EQ(CBHStructureManaged::StructureOf(&other), nullptr);
    EXPECT_EQ(CBHStructureManaged::StructureOf(nullptr), nullptr);
}
