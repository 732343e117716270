/*
 * Tests the runtime class information declared for the host test classes: the name, object size,
 * schema and base stored in each class record. It also covers lookup by exact registered name,
 * narrow or wide, and creation by name. The last checks walk the base chain with IsDerivedFrom and
 * test an object with IsKindOf.
 */
#include "HostClasses.h"

#include <gtest/gtest.h>

#include <memory>

TEST(CRuntimeClassTest, DeclarationsDescribeTheClass)
{
    const CRuntimeClass* thing = RUNTIME_CLASS(CHostThing);
    EXPECT_STREQ(thing->m_lpszClassName, "CHostThing");
    EXPECT_EQ(thing->m_nObjectSize, static_cast<int>(sizeof(CHostThing)));
    // The two classes carry different schema values, compared here as given.
    EXPECT_EQ(thing->m_wSchema, 0x80000001u);
    EXPECT_EQ(thing->m_pBaseClass, RUNTIME_CLASS(CObject));
    EXPECT_EQ(RUNTIME_CLASS(CHostInterface)->m_wSchema, 0xFFFFu);
}

TEST(CRuntimeClassTest, FromNameFindsRegisteredClassesByExactName)
{
    // Lookup is exact: case must match, a prefix does not, and a null name finds nothing.
    EXPECT_EQ(CRuntimeClass::FromName("CHostThing"), RUNTIME_CLASS(CHostThing));
    EXPECT_EQ(CRuntimeClass::FromName(L"CHostDerivedThing"), RUNTIME_CLASS(CHostDerivedThing));
    EXPECT_EQ(CRuntimeClass::FromName("chostthing"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("CHostThin"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName(static_cast<const char*>(nullptr)), nullptr);
    // Only the serial declaration registers a class.
    EXPECT_EQ(CRuntimeClass::FromName("CHostInterface"), nullptr);
}

TEST(CRuntimeClassTest, CreateObjectByNameBuildsTheClass)
{
    // The created object is held by unique_ptr, so the test deletes it.
    std::unique_ptr<CObject> object(CRuntimeClass::CreateObject("CHostDerivedThing"));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetRuntimeClass(), RUNTIME_CLASS(CHostDerivedThing));
    std::unique_ptr<CObject> wide(CRuntimeClass::CreateObject(L"CHostThing"));
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->GetRuntimeClass(), RUNTIME_CLASS(CHostThing));
}

TEST(CRuntimeClassTest, UnknownNameOrClassWithoutCreationCreatesNothing)
{
    EXPECT_EQ(CRuntimeClass::CreateObject("CNoSuchClass"), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject(L""), nullptr);
    // A class record that cannot create objects returns null.
    EXPECT_EQ(RUNTIME_CLASS(CHostInterface)->CreateObject(), nullptr);
}

TEST(CRuntimeClassTest, IsDerivedFromFollowsTheBaseChain)
{
    struct Case
    {
        const CRuntimeClass* runtimeClass;
        const CRuntimeClass* base;
        BOOL expected;
    };
    // A class counts as derived from itself and from each base up to CObject, but never from a
    // derived class, an unrelated class or null.
    const Case cases[] = {
        {RUNTIME_CLASS(CHostDerivedThing), RUNTIME_CLASS(CHostDerivedThing), TRUE},
        {RUNTIME_CLASS(CHostDerivedThing), RUNTIME_CLASS(CHostThing), TRUE},
        {RUNTIME_CLASS(CHostDerivedThing), RUNTIME_CLASS(CObject), TRUE},
        {RUNTIME_CLASS(CHostThing), RUNTIME_CLASS(CHostDerivedThing), FALSE},
        {RUNTIME_CLASS(CHostThing), RUNTIME_CLASS(CHostInterface), FALSE},
        {RUNTIME_CLASS(CHostThing), nullptr, FALSE},
    };
    for (const Case& c : cases)
    {
        // Names both classes in a failure, writing "null" for a missing base.
        SCOPED_TRACE(std::string(c.runtimeClass->m_lpszClassName) + " from " +
                     (c.base ? c.base->m_lpszClassName : "null"));
        EXPECT_EQ(c.runtimeClass->IsDerivedFrom(c.base), c.expected);
    }
}

TEST(CRuntimeClassTest, IsKindOfTestsTheObjectsClass)
{
    // IsKindOf applies the base-chain test to the object's own class.
    CHostDerivedThing object;
    EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(CHostThing)));
    EXPECT_FALSE(object.IsKindOf(RUNTIME_CLASS(CHostInterface)));
}
