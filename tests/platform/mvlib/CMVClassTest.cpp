/*
 * Checks that CMVClass::IsClass matches a runtime class only against its own name, character for
 * character and case-sensitive, with no base-class, prefix or case-folded matches; a null class or
 * a null name gives false.
 */
#include "CMVClass.h"
#include "CDocument.h"
#include "CMVHostDocument.h"

#include <gtest/gtest.h>

TEST(CMVClassTest, IsClassComparesTheExactClassName)
{
    EXPECT_TRUE(CMVClass::IsClass(RUNTIME_CLASS(CDocument), L"CDocument"));
    EXPECT_TRUE(CMVClass::IsClass(RUNTIME_CLASS(CMVHostDocument), L"CMVHostDocument"));
    // A derived class is not the class.
    EXPECT_FALSE(CMVClass::IsClass(RUNTIME_CLASS(CMVHostDocument), L"CDocument"));
    EXPECT_FALSE(CMVClass::IsClass(RUNTIME_CLASS(CDocument), L"CDocumen"));
    EXPECT_FALSE(CMVClass::IsClass(RUNTIME_CLASS(CDocument), L"cdocument"));
    EXPECT_FALSE(CMVClass::IsClass(nullptr, L"CDocument"));
    EXPECT_FALSE(CMVClass::IsClass(RUNTIME_CLASS(CDocument), nullptr));
}
