/*
 * Tests that CTraceLine writes lines as "stamp: severity: switch name: text" through the
 * diagnostic trace, which severities a switch's registry level lets through, and how
 * CTraceTimeStamp turns a clock value into text. The fixture pins the time zone, swaps the stamp
 * clock for PinnedClock and captures the trace writer into m_trace, then undoes all three. A test
 * changes the next stamp by moving pinnedTime.
 */
#include "CSwitch.h"
#include "CSwitchRegistry.h"
#include "CTrace.h"
#include "CTraceLine.h"
#include "CTraceSwitchLevel.h"
#include "CTraceTimeStamp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

using Diagnostics::CSwitch;
using Diagnostics::CSwitchRegistry;

namespace
{
// 2024-03-05 06:08:09 UTC: 07:08:09 in Central European winter time.
constexpr std::int64_t fifthOfMarch2024 = 1709618889;
// 2040-01-01 00:00:00 UTC, beyond what a 32-bit time holds.
constexpr std::int64_t firstOf2040 = 2208988800;

// PinnedClock reads this, and SetUp resets it, so a change made by one test does not reach the
// next.
std::int64_t pinnedTime = fifthOfMarch2024;

std::int64_t PinnedClock()
{
    return pinnedTime;
}

// A traced class as the modules write them: one switch, built on first use.
class CTracedStorage
{
public:
    // A function-local static, so the switch is built on the first call and each later call
    // returns the same object, across tests too.
    static CSwitch& GetTraceSwitch()
    {
        // The registry keys levels on this display name, not on the class name, and the lines
        // print it.
        static CSwitch traceSwitch(L"CTolvaneStorage", L"", 0, 1);
        return traceSwitch;
    }
};

// Pinned time zone and clock, an empty switch registry, and the trace sink
// captured.
class TraceLineTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const char* zone = std::getenv("TZ");
        m_hadZone = zone != nullptr;
        m_zone = zone ? zone : "";
        // A POSIX zone rule, so the stamps read the same local time on any machine.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        tzset();
        pinnedTime = fifthOfMarch2024;
        CTraceTimeStamp::SetClock(PinnedClock);
        // Levels set by earlier tests would otherwise still apply to the shared static switch.
        CSwitchRegistry::Clear();
        Diagnostics::GetDiagTrace().SetWriter([this](const std::wstring& text)
                                              { m_trace += text; });
    }
    void TearDown() override
    {
        // The writer captures this, so it is removed before the fixture goes away.
        Diagnostics::GetDiagTrace().SetWriter(nullptr);
        CSwitchRegistry::Clear();
        CTraceTimeStamp::SetClock(nullptr);
        if (m_hadZone)
            setenv("TZ", m_zone.c_str(), 1);
        else
            unsetenv("TZ");
        // tzset makes the C library read TZ again after it was restored or removed.
        tzset();
    }

    std::wstring m_trace;
    bool m_hadZone = false;
    std::string m_zone;
};
} // namespace

TEST_F(TraceLineTest, InfoLineByteForByte)
{
    CSwitchRegistry::SetLevel(L"CTolvaneStorage", 3);
    CTraceLine::Write(CTracedStorage::GetTraceSwitch(), CTraceLine::Info,
                      L"Init OK, adding storage");
    // Write adds the newline; the stamp reads 07:08:09, one hour past the pinned UTC time.
    EXPECT_EQ(m_trace, L"20240305 07:08:09: Info: CTolvaneStorage: Init OK, adding storage\n");
}

TEST_F(TraceLineTest, LineWithValuesOfItsOwnFormat)
{
    CSwitchRegistry::SetLevel(L"CTolvaneStorage", 3);
    // The first three %s take stamp, severity and switch name, then 2 fills %d; the format's own
    // newline ends the line without a second one being added.
    CTraceLine::WriteFormatted(
        CTracedStorage::GetTraceSwitch(), CTraceLine::Info,
        L"%s: %s: %s: Storage_GetList - I see %d device, trying to connect them all ...\n", 2);
    CTraceLine::WriteFormatted(CTracedStorage::GetTraceSwitch(), CTraceLine::Error,
                               L"%s: %s: %s: Not a valid target document \"%s\"\n",
                               L"CFlatnessDoc");
    EXPECT_EQ(m_trace, L"20240305 07:08:09: Info: CTolvaneStorage: Storage_GetList - I see 2 "
                       L"device, trying to connect them all ...\n"
                       L"20240305 07:08:09: Error: CTolvaneStorage: Not a valid target document "
                       L"\"CFlatnessDoc\"\n");
}

TEST_F(TraceLineTest, SettingDecidesWhichSeveritiesAreWritten)
{
    struct Case
    {
        DWORD setting;
        const wchar_t* expected;
    };
    // Levels 1, 2 and 3 add Error, then Warning, then Info; 7 still writes all three, while the
    // all-ones and top-bit settings write none.
    const Case cases[] = {
        {0, L""},    {1, L"E"},         {2, L"WE"},        {3, L"IWE"},
        {7, L"IWE"}, {0xFFFFFFFF, L""}, {0x80000000, L""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.setting);
        CSwitchRegistry::SetLevel(L"CTolvaneStorage", c.setting);
        m_trace.clear();
        const CSwitch& traceSwitch = CTracedStorage::GetTraceSwitch();
        CTraceLine::Write(traceSwitch, CTraceLine::Info, L"I");
        CTraceLine::Write(traceSwitch, CTraceLine::Warning, L"W");
        CTraceLine::Write(traceSwitch, CTraceLine::Error, L"E");
        std::wstring written;
        for (wchar_t word : {L'I', L'W', L'E'})
        {
            // Matches the whole line ending, so only the message word decides and the stamp plays
            // no part.
            if (m_trace.find(std::wstring(L": CTolvaneStorage: ") + word + L"\n") !=
                std::wstring::npos)
                written += word;
        }
        EXPECT_EQ(written, c.expected);
        EXPECT_EQ(CTraceSwitchLevel::IsInfo(traceSwitch), written.find(L'I') != std::wstring::npos);
        EXPECT_EQ(CTraceSwitchLevel::IsWarning(traceSwitch),
                  written.find(L'W') != std::wstring::npos);
        EXPECT_EQ(CTraceSwitchLevel::IsError(traceSwitch),
                  written.find(L'E') != std::wstring::npos);
    }
}

TEST_F(TraceLineTest, SeverityWords)
{
    CSwitchRegistry::SetLevel(L"CTolvaneStorage", 3);
    CTraceLine::Write(CTracedStorage::GetTraceSwitch(), CTraceLine::Warning,
                      L"OnOpenDocument replaces an unsaved document.");
    EXPECT_EQ(m_trace, L"20240305 07:08:09: Warning: CTolvaneStorage: OnOpenDocument replaces an "
                       L"unsaved document.\n");
    EXPECT_STREQ(CTraceLine::GetSeverityWord(CTraceLine::Info), L"Info");
    EXPECT_STREQ(CTraceLine::GetSeverityWord(CTraceLine::Error), L"Error");
}

TEST_F(TraceLineTest, StampsAfter2038AndInSummerTime)
{
    // 2208988800 does not fit a signed 32-bit time; one hour east of UTC in winter it reads
    // 01:00:00.
    pinnedTime = firstOf2040;
    EXPECT_STREQ(CTraceLine::GetTimeStamp(), L"20400101 01:00:00");
    // 2024-07-05 05:08:09 UTC is 07:08:09 in summer time.
    pinnedTime = 1720156089;
    EXPECT_STREQ(CTraceLine::GetTimeStamp(), L"20240705 07:08:09");
}

TEST_F(TraceLineTest, TimeThatCannotBeConvertedGivesAnEmptyStampNotTheLastOne)
{
    EXPECT_STREQ(CTraceLine::GetTimeStamp(), L"20240305 07:08:09");
    // Too large for a calendar date, so the stamp must come out empty rather than repeat 07:08:09.
    pinnedTime = std::numeric_limits<std::int64_t>::max();
    EXPECT_STREQ(CTraceLine::GetTimeStamp(), L"");
    // A null format also gives empty text.
    EXPECT_STREQ(CTraceTimeStamp(nullptr).GetText(), L"");
}

TEST_F(TraceLineTest, StampTakesTheTimeWhenItIsBuilt)
{
    const CTraceTimeStamp stamp(L"%H:%M:%S");
    pinnedTime = firstOf2040;
    // The text was made at construction, so moving the clock later leaves it at 07:08:09.
    EXPECT_STREQ(stamp.GetText(), L"07:08:09");
}

TEST_F(TraceLineTest, SwitchAccessorBuildsTheSwitchOnce)
{
    CSwitch& first = CTracedStorage::GetTraceSwitch();
    EXPECT_EQ(&CTracedStorage::GetTraceSwitch(), &first);
    EXPECT_STREQ(first.GetDisplayName(), L"CTolvaneStorage");
    // The switch outlives each test, yet with the registry cleared in SetUp its setting reads 0.
    EXPECT_EQ(first.GetSetting(), 0u);
}
