/*
 * Checks the text a CAxoFlatnessErrorImpl gives for each result code. Codes 800 to 811 each have
 * their own text, and codes outside that range (799, 812, 0) get "Unknown error.". An impl
 * attached to no error gives an empty text.
 */
#include "CAxoFlatnessErrorImpl.h"
#include "../tolvane/HostResources.h"
#include "CAxoError.h"

#include <gtest/gtest.h>

#include <memory>

// Each code's text from the module's string table; 804 has the table's last
// text, any other code the unknown error's.
TEST(CAxoFlatnessErrorImplTest, TheTextOfEachCode)
{
    // Kept alive for the whole loop, so every row's GetText runs while it exists.
    const HostResources resources;
    struct SRow
    {
        int code;
        const wchar_t* text;
    };
    // The row for 804 reads "is too small" while 803 has no "is"; the expected texts follow the
    // module exactly.
    const SRow rows[] = {
        {800, L"Number of points too large."},
        {801, L"Number of rows too large."},
        {802, L"Number of rows too small."},
        {803, L"Number of columns too large."},
        {804, L"Number of columns is too small."},
        {805, L"Number of circles too large."},
        {806, L"Number of circles too small."},
        {807, L"Number of segments of a circle is too large."},
        {808, L"Number of segments of a circle is too small."},
        {809, L"Number of measurements is too large."},
        {810, L"Number of fixed points is too large."},
        {811, L"Number of fixed points is too small."},
        {799, L"Unknown error."},
        {812, L"Unknown error."},
        {0, L"Unknown error."},
    };
    for (const SRow& row : rows)
    {
        // Labels any failure with the row's code.
        SCOPED_TRACE(row.code);
        CAxoError error(row.code, CAxoError::SeverityError, CAxoError::FacilityModule);
        // A fresh error and impl for each row; the text is read through the error, not the impl.
        error.SetErrorImplementation(new CAxoFlatnessErrorImpl);
        EXPECT_EQ(error.GetText(), row.text);
    }
}

TEST(CAxoFlatnessErrorImplTest, NoTextWithoutAnError)
{
    const HostResources resources;
    // A bare impl with no error behind it.
    const CAxoFlatnessErrorImpl impl;
    EXPECT_EQ(impl.GetText(), L"");
}
