/*
 * Tests the result codes and severity of CAxoError, its ownership of a CAxoErrorImpl text object,
 * and CAxoListT, whose second template argument makes the list either own its items or only point
 * at them. OwnerText adds to a shared counter when it is destroyed, so each test can count exactly
 * when an error or a list deletes a text object and when it leaves it alone.
 */
#include "CAxoError.h"
#include "CAxoErrorImpl.h"
#include "CAxoListT.h"

#include <gtest/gtest.h>

namespace
{
// A text object that says who owns it.
class OwnerText : public CAxoErrorImpl
{
public:
    // With no counter given, destruction is counted nowhere.
    explicit OwnerText(int* deleted = nullptr)
        : m_deleted(deleted)
    {
    }
    ~OwnerText() override
    {
        if (m_deleted)
            ++*m_deleted;
    }
    // The text comes from the owning error; an object that has no owner yet gives empty text.
    std::wstring GetText() const override
    {
        const CAxoError* error = GetError();
        return error ? L"code " + std::to_wstring(error->ExGetResultCode()) : L"";
    }

private:
    int* m_deleted;
};
} // namespace

TEST(CAxoErrorTest, OnlyCodeZeroIsOK)
{
    EXPECT_TRUE(CAxoError::IsOK(0));
    for (const int code : {1, 12, 13, -1, 714})
        EXPECT_FALSE(CAxoError::IsOK(code)) << code;
}

TEST(CAxoErrorTest, SeverityTellsErrorsFromWarnings)
{
    // SeverityError and FacilityModule come back as the plain numbers 3 and 2, the same numbers
    // the constructor calls below pass directly.
    const CAxoError error(714, CAxoError::SeverityError, CAxoError::FacilityModule);
    EXPECT_EQ(error.ExGetResultCode(), 714);
    EXPECT_EQ(error.ExGetSeverity(), 3);
    EXPECT_EQ(error.ExGetFacility(), 2);
    EXPECT_TRUE(error.ExIsError());
    EXPECT_FALSE(error.ExIsWarning());
    const CAxoError warning(12, CAxoError::SeverityWarning, CAxoError::FacilityModule);
    EXPECT_FALSE(warning.ExIsError());
    EXPECT_TRUE(warning.ExIsWarning());
    EXPECT_EQ(warning.GetText(), L"") << "no text object";
}

TEST(CAxoErrorTest, TheErrorOwnsItsTextObject)
{
    int deleted = 0;
    auto* text = new OwnerText(&deleted);
    EXPECT_EQ(text->GetText(), L"") << "no owner yet";
    {
        CAxoError error(13, 2, 2);
        error.SetErrorImplementation(text);
        EXPECT_EQ(text->GetError(), &error);
        EXPECT_EQ(error.GetErrorImplementation(), text);
        EXPECT_EQ(error.GetText(), L"code 13");

        // A text object that already has an owner is not taken over, so the second error is left
        // with none.
        CAxoError other(12, 2, 2);
        other.SetErrorImplementation(text);
        EXPECT_EQ(other.GetErrorImplementation(), nullptr) << "owned by the first error";
        EXPECT_EQ(text->GetError(), &error);

        // Replacing the text object deletes the old one at once; the new one goes with the error
        // at the closing brace, which brings the count to 2.
        error.SetErrorImplementation(new OwnerText(&deleted));
        EXPECT_EQ(deleted, 1) << "the replaced object is deleted";
    }
    EXPECT_EQ(deleted, 2);
}

TEST(CAxoListTTest, AnOwningListDeletesItsItems)
{
    int deleted = 0;
    {
        // Argument 1 makes the list own its items: RemoveAt deletes the item, an index out of
        // range removes nothing, and destroying the list deletes the rest.
        CAxoListT<CAxoErrorImpl, 1> list;
        EXPECT_TRUE(list.IsEmpty());
        list.Add(new OwnerText(&deleted));
        list.Add(new OwnerText(&deleted));
        list.Add(new OwnerText(&deleted));
        EXPECT_EQ(list.GetCount(), 3);
        list.RemoveAt(1);
        EXPECT_EQ(deleted, 1);
        list.RemoveAt(5);
        list.RemoveAt(-1);
        EXPECT_EQ(list.GetCount(), 2);
    }
    EXPECT_EQ(deleted, 3);
}

TEST(CAxoListTTest, APointingListDeletesNothing)
{
    int deleted = 0;
    OwnerText a(&deleted);
    OwnerText b(&deleted);
    {
        // Argument 0 makes the list hold pointers only, so objects on the stack can go in and
        // nothing is deleted.
        CAxoListT<CAxoErrorImpl, 0> list;
        list.Add(&a);
        list.InsertAt(0, &b);
        EXPECT_EQ(list.GetAt(0), &b);
        EXPECT_EQ(list.GetAt(1), &a);
        // GetAt with an index out of range gives nullptr instead of failing.
        EXPECT_EQ(list.GetAt(2), nullptr);
        EXPECT_EQ(list.GetAt(-1), nullptr);
        list.RemoveAll();
        EXPECT_TRUE(list.IsEmpty());
    }
    EXPECT_EQ(deleted, 0);
}

TEST(CAxoListTTest, InsertAtOutsideTheListGoesToAnEnd)
{
    CAxoListT<int, 0> list;
    int one = 1;
    int two = 2;
    int three = 3;
    list.Add(&two);
    // -4 puts the item at the front and 99 at the back, so the range-for sees 1, 2, 3.
    list.InsertAt(-4, &one);
    list.InsertAt(99, &three);
    std::vector<int> order;
    for (const int* item : list)
        order.push_back(*item);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}
