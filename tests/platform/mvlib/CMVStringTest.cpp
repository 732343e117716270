/*
 * Checks that CMVString formatting keeps the meanings of the Windows wide printf, using one
 * parameterised test per case in formatCases. It also checks that Format grows its buffer for long
 * texts. Other tests check construction from null, loading strings through the resource handle,
 * and Split. Formatted passes its variable arguments to FormatV, so each case exercises the
 * va_list path. The Format case exercises the direct call.
 */
#include "CMVString.h"
#include "AFX_MODULE_STATE.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <climits>
#include <cstdint>
#include <functional>

namespace
{
struct FormatCase
{
    const char* name;
    // Each case builds its text through a lambda, so that the arguments' types reach the variadic
    // call exactly as written.
    std::function<CMVString()> format;
    const wchar_t* expected;
};

CMVString Formatted(const wchar_t* format, ...)
{
    CMVString text;
    va_list arguments;
    // va_start and va_end must enclose the FormatV call, because the list is only valid between
    // them.
    va_start(arguments, format);
    text.FormatV(format, arguments);
    va_end(arguments);
    return text;
}

// Each case formats as the Windows wide printf does: %s and %c are wide, %S
// and %C narrow, and a long is 32 bits.
const FormatCase formatCases[] = {
    {"WideString", [] { return Formatted(L"[%s]", L"wide \u00e9"); }, L"[wide \u00e9]"},
    {"WideChar", [] { return Formatted(L"[%c]", L'\u00e9'); }, L"[\u00e9]"},
    {"ExplicitWideString", [] { return Formatted(L"%ls|%ws", L"a", L"b"); }, L"a|b"},
    {"ExplicitWideChar", [] { return Formatted(L"%lc%wc", L'x', L'y'); }, L"xy"},
    {"NarrowString", [] { return Formatted(L"%S|%hs", "narrow", "short"); }, L"narrow|short"},
    {"NarrowChar", [] { return Formatted(L"%C%hc", 'n', 'h'); }, L"nh"},
    {"Int", [] { return Formatted(L"%d %i", -42, 7); }, L"-42 7"},
    {"LongIs32Bits", [] { return Formatted(L"%ld", -5); }, L"-5"},
    {"LongLimits", [] { return Formatted(L"%ld %ld", INT_MIN, INT_MAX); },
     L"-2147483648 2147483647"},
    {"UnsignedLong", [] { return Formatted(L"%lu", 4000000000u); }, L"4000000000"},
    {"HexLong", [] { return Formatted(L"%lx %lX", 0xdeadbeefu, 0xbeefu); }, L"deadbeef BEEF"},
    {"Int64", [] { return Formatted(L"%I64d %lld", std::int64_t(1) << 40, -(1LL << 40)); },
     L"1099511627776 -1099511627776"},
    {"Percent", [] { return Formatted(L"100%% of %d%%", 5); }, L"100% of 5%"},
    {"WidthAndPrecision",
     [] { return Formatted(L"[%5s|%-5s|%.2s|%*d]", L"ab", L"cd", L"efg", 4, 7); },
     L"[   ab|cd   |ef|   7]"},
    {"CutOffConversion", [] { return Formatted(L"%d%% and 5%", 3); }, L"3% and 5%"},
    {"Double", [] { return Formatted(L"%05.1f %g", 3.14159, 0.5); }, L"003.1 0.5"},
    {"TraceLine",
     []
     {
         return Formatted(L"%s: %s: %s: %s\n", L"20240305 07:08:09", L"Info", L"CTolvaneStorage",
                          L"Init OK, adding storage");
     },
     L"20240305 07:08:09: Info: CTolvaneStorage: Init OK, adding storage\n"},
    {"Format",
     []
     {
         CMVString text;
         text.Format(L"%s (%d).%s", L"stem", 2, L"ext");
         return text;
     },
     L"stem (2).ext"},
};

// GoogleTest prints a failing parameter with this overload, showing only the case name.
void PrintTo(const FormatCase& formatCase, std::ostream* out)
{
    *out << formatCase.name;
}

class CMVStringFormatTest : public testing::TestWithParam<FormatCase>
{
};
} // namespace

TEST_P(CMVStringFormatTest, KeepsTheWindowsMeaning)
{
    EXPECT_EQ(GetParam().format(), std::wstring(GetParam().expected));
}

// Each instantiated test is named after its case, so names must be unique and may contain only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CMVStringFormatTest, testing::ValuesIn(formatCases),
                         [](const testing::TestParamInfo<FormatCase>& info)
                         { return std::string(info.param.name); });

TEST(CMVStringTest, FormatGrowsForLongTextsAndReplacesTheOldText)
{
    const std::wstring longText(5000, L'x');
    CMVString text(L"old");
    text.Format(L"<%s>", longText.c_str());
    EXPECT_EQ(text, L"<" + longText + L">");
    // A null format empties the string instead of keeping the old text.
    text.Format(nullptr);
    EXPECT_TRUE(text.empty());
}

TEST(CMVStringTest, ConstructsFromNullAsEmpty)
{
    EXPECT_TRUE(CMVString(static_cast<const wchar_t*>(nullptr)).empty());
    EXPECT_EQ(CMVString(L"text"), L"text");
}

TEST(CMVStringTest, LoadStringReadsTheResourceChain)
{
    // A null path gives a handle to the running program, which is then used as the resource
    // handle.
    void* program = dlopen(nullptr, RTLD_NOW);
    AfxSetResourceHandle(program);
    CMVString text(L"previous");
    EXPECT_TRUE(text.LoadString(100));
    EXPECT_EQ(text, L"Host hundred");
    // String 101 exists but is empty. The load succeeds and leaves the string empty.
    EXPECT_TRUE(text.LoadString(101));
    EXPECT_TRUE(text.empty());
    text = L"previous";
    // A missing id returns false and also clears the previous text.
    EXPECT_FALSE(text.LoadString(999));
    EXPECT_TRUE(text.empty());
    // The handle is cleared before dlclose, so that no later lookup uses a released handle.
    AfxSetResourceHandle(nullptr);
    EXPECT_FALSE(text.LoadString(100));
    dlclose(program);
}

TEST(CMVStringTest, SplitKeepsEmptyParts)
{
    struct Case
    {
        const wchar_t* text;
        const wchar_t* separator;
        std::vector<CMVString> parts;
    };
    // Empty parts are kept at the start, in the middle and at the end. A lone "#" is not the
    // separator, and an empty separator leaves the text whole.
    const Case cases[] = {
        {L"user#%company#%name.ext", L"#%", {L"user", L"company", L"name.ext"}},
        {L"name.ext", L"#%", {L"name.ext"}},
        {L"", L"#%", {L""}},
        {L"#%a#%#%", L"#%", {L"", L"a", L"", L""}},
        {L"a#b", L"#%", {L"a#b"}},
        {L"a#%b", L"", {L"a#%b"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        EXPECT_EQ(CMVString(c.text).Split(c.separator), c.parts);
    }
}
