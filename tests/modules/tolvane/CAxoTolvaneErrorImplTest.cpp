/*
 * Tests how CAxoTolvaneErrorImpl turns a finding into text: the owning error's code picks the kind
 * of message, the sub code picks the quantity, and the machine or coupling index or a detail text
 * picks the prefix. The attached limits table supplies the MIN and MAX. A second test checks which
 * texts the loaded module's string table carries.
 */
#include "CAxoError.h"
#include "CAxoTolvaneErrorImpl.h"
#include "CAxoTrainLimits.h"
#include "CAxoUnit.h"
#include "CAxoValue.h"
#include "HostResources.h"
#include "TolvaneModule.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// One table row: the fields set on the implementation and the sentence that both it and its owning
// error must return.
struct SFinding
{
    const char* name;
    int code;
    int subCode;
    int machineIndex;
    int couplingIndex;
    const wchar_t* detail;
    const wchar_t* text;
};

// The shaft engine's table, as far as these findings test it, and the
// Hollin limits the cases name.
void FillLimits(CAxoTrainLimits& limits)
{
    // Bounds the cases print: bore sub codes 27 and 30 read the entries of the same number, and
    // the V-shape findings print the 88 and 92 of entry 8.
    limits.AddDimLimit(1, 1, 100000, 1, true, true);
    limits.AddDimLimit(2, 1, 100000, 1, true, true);
    limits.AddDimLimit(9, -1000000, 1000000, 1, true, true);
    limits.AddDimLimit(8, 88, 92, 1, true, true);
    limits.AddDimLimit(3, 2, 99999, 1, true, true);
    limits.AddDimLimit(10, 0, 100000, 1, true, true);
    limits.AddDimLimit(17, 0, 10, 1, true, true);
    limits.AddDimLimit(27, 50, 5000, 1, true, true);
    // A small range in inches: its bounds are no whole numbers.
    limits.AddDimLimit(30, 0.025f, 0.5f, 1, true, true)
        ->SetValueInfo(CAxoUnit::TypeLength, CAxoValue::SizeResult);
}

class CAxoTolvaneErrorImplTest : public ::testing::Test
{
    HostResources m_resources;
};
}

TEST_F(CAxoTolvaneErrorImplTest, EveryFindingReadsAsASentence)
{
    // Machine index 0 to 3 prints as A to D, a nonzero coupling index prints "Coupling n:"
    // instead, and a detail such as "Bore 3" leads bore findings. For code 812 the machine index
    // picks the message: 13 and 3 have texts, while 0 and 25 fall back to "Unknown error."; code
    // 77 gives empty text.
    const SFinding findings[] = {
        {"V-shape left", 12, 12, 1, 0, L"",
         L"( Machine: B ). V-Form angle left Value is out of the allowed range ( MIN: 88,MAX: 92)"},
        {"V-shape right", 13, 13, 0, 0, L"",
         L"( Machine: A ). V-Form angle right Value is out of the allowed range ( MIN: 88,MAX: 92)"},
        {"fixation position", 13, 1, 2, 0, L"",
         L"( Machine: C ). Fixation position Value is out of the allowed range ( MIN: 0,MAX: "
         L"100000)"},
        {"distance right", 12, 2, 1, 0, L"",
         L"( Machine: B ). Distance to the coupling on the right Value is out of the allowed "
         L"range ( MIN: -1000000,MAX: 1000000)"},
        {"distance left", 13, 3, 1, 0, L"",
         L"( Machine: B ). Distance to the coupling on the left Value is out of the allowed range "
         L"( MIN: -1000000,MAX: 1000000)"},
        {"fixation count", 13, 20, 3, 0, L"",
         L"( Machine: D ). No. of fixations Value is out of the allowed range ( MIN: 0,MAX: 10)"},
        {"coupling distance", 12, 4, 0, 2, L"",
         L"Coupling 2: Coupling distance Value is out of the allowed range ( MIN: 1,MAX: 100000)"},
        {"coupling diameter", 13, 5, 0, 1, L"",
         L"Coupling 1: Coupling diameter Value is out of the allowed range ( MIN: 1,MAX: 100000)"},
        {"coupling rpm", 12, 8, 0, 3, L"",
         L"Coupling 3: RPM Value is out of the allowed range ( MIN: 2,MAX: 99999)"},
        {"unknown quantity", 12, 99, 0, 0, L"", L"Unknown error."},
        {"missing train", 1, 0, 0, 0, L"", L"There is no machine train to transfer."},
        {"unsupported measurement names its coupling", 714, 16520, 0, 3, L"",
         L"Coupling 3: This measurement file contains measurement data, which are not compatible "
         L"with TOLVANE. These measurement data will not be transferred."},
        {"bore limit", 12, 27, 0, 5000, L"Bore 3",
         L"Bore 3: Diameter of bore is out of the allowed range. Value is out of the allowed "
         L"range ( MIN: 50,MAX: 5000)"},
        {"bore limit with fractions", 13, 30, 0, 5000, L"Bore 1",
         L"Bore 1: Value of preset is out of the allowed range. Value is out of the allowed "
         L"range ( MIN: 0.025,MAX: 0.5)"},
        {"bore limit not in the table", 12, 23, 0, 0, L"Bore 2",
         L"Bore 2: No. of Shims is out of the allowed range. "},
        {"bore limit id without a text", 12, 77, 0, 0, L"Bore 2", L"Unknown error."},
        {"unsupported function", 812, 0, 13, 5013, L"", L"Number of bores is too large"},
        {"unsupported function with a name", 812, 0, 3, 5003, L"Plane 7",
         L"Unknown measurement plane type: Plane 7"},
        {"unsupported function index 0", 812, 0, 0, 0, L"", L"Unknown error."},
        {"unsupported function beyond the table", 812, 0, 25, 0, L"", L"Unknown error."},
        {"a code without a message", 77, 1, 0, 0, L"", L""},
    };
    CAxoTrainLimits limits;
    FillLimits(limits);
    // Whole-number bounds print as integers, while entry 30 prints its fractions, 0.025 and 0.5.
    for (const SFinding& finding : findings)
    {
        SCOPED_TRACE(finding.name);
        // Codes 12 and 13 give the same sentence form, so only the sub code changes the quantity
        // named.
        CAxoError error(finding.code, CAxoError::SeverityWarning, CAxoError::FacilityModule);
        auto* impl = new CAxoTolvaneErrorImpl;
        error.SetErrorImplementation(impl);
        impl->subCode = finding.subCode;
        impl->machineIndex = finding.machineIndex;
        impl->couplingIndex = finding.couplingIndex;
        impl->detailText = finding.detail;
        // Points at the local table, which outlives each finding of the loop.
        impl->SetLimits(&limits);
        EXPECT_EQ(impl->GetText(), finding.text);
        // The owning error must give the same sentence as the implementation it holds.
        EXPECT_EQ(error.GetText(), finding.text);
    }
}

TEST_F(CAxoTolvaneErrorImplTest, WithoutATableTheRangeIsLeftOut)
{
    CAxoError error(12, CAxoError::SeverityWarning, CAxoError::FacilityModule);
    auto* impl = new CAxoTolvaneErrorImpl;
    error.SetErrorImplementation(impl);
    impl->subCode = CAxoTolvaneErrorImpl::SubVShapeLeft;
    // With no table the range sentence is dropped but the space before it stays; the default
    // indices give machine A.
    EXPECT_EQ(impl->GetText(), L"( Machine: A ). V-Form angle left ");
}

TEST_F(CAxoTolvaneErrorImplTest, WithoutAnOwningErrorThereIsNoText)
{
    // Never attached to a CAxoError, and without one the text is empty even with a sub code set.
    CAxoTolvaneErrorImpl impl;
    impl.subCode = CAxoTolvaneErrorImpl::SubVShapeLeft;
    EXPECT_EQ(impl.GetText(), L"");
}

TEST(TolvaneStringTableTest, TheModuleCarriesItsTexts)
{
    TolvaneModule module;
    ASSERT_TRUE(module.IsLoaded());
    // Range text 607 takes %d bounds and 646 takes %s bounds; ids 601, 604 and 612 must be absent.
    const struct
    {
        UINT id;
        const wchar_t* text;
    } rows[] = {
        {606, L"( Machine: %c )."},
        {607, L"Value is out of the allowed range ( MIN: %d,MAX: %d)"},
        {617, L"Function not supported: Input bore diameter  %s"},
        {645, L"%s: Laser drift tolerance is out of the allowed range. %s"},
        {646, L"Value is out of the allowed range ( MIN: %s,MAX: %s)"},
        {601, nullptr},
        {604, nullptr},
        {612, nullptr},
    };
    // Rows with a null text must be missing from the table; the others must match exactly.
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.id);
        const wchar_t* text = module.FindString(row.id);
        if (!row.text)
        {
            EXPECT_EQ(text, nullptr);
            continue;
        }
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::wstring(text), row.text);
    }
    // Ids 600 and 602 hold the same text.
    EXPECT_EQ(std::wstring(module.FindString(600)), std::wstring(module.FindString(602)));
}
