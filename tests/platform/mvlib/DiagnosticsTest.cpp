/*
 * Tests trace switches, which read their level by name from a process-wide registry. It also
 * covers the registry's parsing of name=level lists from a string or an environment variable, the
 * trace stream's sink and the printf-style formatter. The fixture clears the registry before and
 * after each test so no levels carry over.
 */
#include "CFormatter.h"
#include "CSwitch.h"
#include "CSwitchRegistry.h"
#include "CTrace.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>

using Diagnostics::CSwitch;
using Diagnostics::CSwitchRegistry;

namespace
{
class DiagnosticsTest : public testing::Test
{
protected:
    void SetUp() override { CSwitchRegistry::Clear(); }
    void TearDown() override { CSwitchRegistry::Clear(); }
};
} // namespace

TEST_F(DiagnosticsTest, SwitchTakesTheLevelTheHostSetForItsName)
{
    // GetSetting looks the switch's own name up when called, so a level set after construction
    // applies, and levels for other names do not.
    const CSwitch traceSwitch(L"CTolvaneStorage", nullptr, 0, 1);
    EXPECT_STREQ(traceSwitch.GetDisplayName(), L"CTolvaneStorage");
    EXPECT_EQ(traceSwitch.GetSetting(), 0u);
    CSwitchRegistry::SetLevel(L"CTolvaneStorage", 3);
    EXPECT_EQ(traceSwitch.GetSetting(), 3u);
    CSwitchRegistry::SetLevel(L"CTolvaneShaftDoc", 1);
    EXPECT_EQ(traceSwitch.GetSetting(), 3u);
}

TEST_F(DiagnosticsTest, SwitchNotControlledByTheHostKeepsItsDefault)
{
    // Built with these arguments, the switch stays at its default 2 whatever the registry holds.
    const CSwitch traceSwitch(L"Fixed", L"", 2, 0);
    CSwitchRegistry::SetLevel(L"Fixed", 4);
    EXPECT_EQ(traceSwitch.GetSetting(), 2u);
}

TEST_F(DiagnosticsTest, RegistryLoadsNameLevelEntries)
{
    // Entries split on ";" or ",". Spaces around names and values are trimmed, empty entries are
    // skipped, and levels may be decimal or 0x hexadecimal up to 0xFFFFFFFF.
    EXPECT_TRUE(CSwitchRegistry::Load(L" CTolvaneStorage=3; CConvPC2TolvaneShaft = 0xFFFFFFFF ,"
                                      L"CTolvaneShaftDoc=0x2;;"));
    DWORD level = 0;
    EXPECT_TRUE(CSwitchRegistry::FindLevel(L"CTolvaneStorage", level));
    EXPECT_EQ(level, 3u);
    EXPECT_TRUE(CSwitchRegistry::FindLevel(L"CConvPC2TolvaneShaft", level));
    EXPECT_EQ(level, 0xFFFFFFFFu);
    EXPECT_TRUE(CSwitchRegistry::FindLevel(L"CTolvaneShaftDoc", level));
    EXPECT_EQ(level, 2u);
    // A failed FindLevel leaves its output untouched.
    level = 9;
    EXPECT_FALSE(CSwitchRegistry::FindLevel(L"Other", level));
    EXPECT_EQ(level, 9u);
    EXPECT_TRUE(CSwitchRegistry::Load(L""));
}

TEST_F(DiagnosticsTest, MalformedEntriesAreReportedAndTheOthersApplied)
{
    // A missing name or level, non-digits, a bare 0x, a sign or a value above 32 bits each make
    // Load return FALSE, yet the good entry after them is still stored.
    const wchar_t* const texts[] = {L"NoLevel", L"=3",   L"A=",           L"A=x",
                                    L"A=0x",    L"A=-1", L"A=4294967296", L"A=0xG"};
    for (const wchar_t* text : texts)
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(text)));
        CSwitchRegistry::Clear();
        EXPECT_FALSE(CSwitchRegistry::Load(std::wstring(text) + L";Good=2"));
        DWORD level = 0;
        EXPECT_TRUE(CSwitchRegistry::FindLevel(L"Good", level));
        EXPECT_EQ(level, 2u);
        EXPECT_FALSE(CSwitchRegistry::FindLevel(L"A", level));
    }
}

TEST_F(DiagnosticsTest, RegistryReadsTheEnvironment)
{
    EXPECT_STREQ(CSwitchRegistry::ENVIRONMENT_VARIABLE, "MV_TRACE");
    ASSERT_EQ(setenv("MV_TRACE_TEST_LEVELS", "CTolvaneStorage=2", 1), 0);
    EXPECT_TRUE(CSwitchRegistry::LoadFromEnvironment("MV_TRACE_TEST_LEVELS"));
    DWORD level = 0;
    EXPECT_TRUE(CSwitchRegistry::FindLevel(L"CTolvaneStorage", level));
    EXPECT_EQ(level, 2u);
    unsetenv("MV_TRACE_TEST_LEVELS");
    CSwitchRegistry::Clear();
    // An unset variable counts as an empty list: loading succeeds and adds nothing.
    EXPECT_TRUE(CSwitchRegistry::LoadFromEnvironment("MV_TRACE_TEST_LEVELS"));
    EXPECT_FALSE(CSwitchRegistry::FindLevel(L"CTolvaneStorage", level));
}

TEST_F(DiagnosticsTest, TraceWritesToTheHostsWriterOrToStandardError)
{
    {
        TraceCapture capture;
        Diagnostics::GetDiagTrace() << L"one " << L"two\n";
        EXPECT_EQ(capture.Text(), L"one two\n");
    }
    // After the capture is gone the writer is cleared and output goes to standard error as UTF-8.
    testing::internal::CaptureStderr();
    Diagnostics::GetDiagTrace() << L"stand-in \u00e9\n";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "stand-in \xc3\xa9\n");
}

TEST_F(DiagnosticsTest, FormatterFormatsAsTheWideString)
{
    // Here %s takes the wide string argument and %c the wide character, and %% gives a percent
    // sign.
    const std::wstring text = Diagnostics::CFormatter(L"%s: %d %c %ld%%", L"name", 3, L'x', -7);
    EXPECT_EQ(text, L"name: 3 x -7%");
}
