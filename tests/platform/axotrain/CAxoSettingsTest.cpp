/*
 * Pins down the undefined marker and the number rules that CAxoSettings gives the rest of the
 * code. IsUndefined is a one-sided threshold. Huge positive values and infinity read as undefined,
 * while the most negative finite floats stay defined. CheckString parses a wide-string number and
 * accepts the point plus whichever separator is currently set. It writes a result only when the
 * whole text is a plain decimal, with no exponent, hex, grouping or trailing unit.
 */
#include "CAxoSettings.h"
#include "SeparatorGuard.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

TEST(CAxoSettingsTest, TheUndefinedNumberHasTheHostsBits)
{
    // A bit comparison fails on any change to the marker, even one too small for the threshold
    // rows below to notice.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(CAxoSettings::UNDEFINED), 0x7F7FC99Eu);
}

TEST(CAxoSettingsTest, EveryNumberFromTheUndefinedOneUpIsUndefined)
{
    // The row just below 3.4e38f shows the threshold sits exactly there. The -3.4e38f row shows
    // only the positive side is tested.
    const std::pair<float, bool> rows[] = {
        {3.4e38f, true},
        {std::numeric_limits<float>::max(), true},
        {std::numeric_limits<float>::infinity(), true},
        {std::nextafter(3.4e38f, 0.0f), false},
        {-3.4e38f, false},
        {0.0f, false},
        {-999.666f, false},
    };
    for (const auto& [value, undefined] : rows)
    {
        EXPECT_EQ(CAxoSettings::IsUndefined(value), undefined) << value;
        EXPECT_EQ(CAxoSettings::IsDefined(value), !undefined) << value;
    }
}

TEST(CAxoSettingsTest, CheckStringReadsNumbersWithEitherSeparator)
{
    struct Row
    {
        const wchar_t* text;
        bool ok;
        float number;
    };
    const Row rows[] = {
        {L"12.5", true, 12.5f},
        {L"12,5", true, 12.5f},
        {L"-0,25", true, -0.25f},
        {L"+3", true, 3.0f},
        {L" 7.75\t", true, 7.75f},
        {L".5", true, 0.5f},
        {L"5.", true, 5.0f},
        {L"0.1", true, 0.1f},
        {L"340282346638528859811704183484516925440", true, std::numeric_limits<float>::max()},
        {L"", false, 0.0f},
        {L"  ", false, 0.0f},
        {L"-", false, 0.0f},
        {L".", false, 0.0f},
        {L"1.2.3", false, 0.0f},
        {L"1,2.3", false, 0.0f},
        {L"1e5", false, 0.0f},
        {L"12 mm", false, 0.0f},
        {L"1 000", false, 0.0f},
        {L"--1", false, 0.0f},
        {L"1-", false, 0.0f},
        {L"0x10", false, 0.0f},
        {L"nan", false, 0.0f},
        {L"1000000000000000000000000000000000000000", false, 0.0f},
    };
    const SeparatorGuard comma(L',');
    for (const Row& row : rows)
    {
        // 99 is a sentinel: a refused row must leave number untouched, so it must still read 99
        // afterwards.
        float number = 99.0f;
        // ok starts as the opposite of the expected answer, so each row proves CheckString writes
        // ok on success and on failure alike.
        bool ok = !row.ok;
        CAxoSettings::GetInstance().CheckString(row.text, number, ok);
        EXPECT_EQ(ok, row.ok) << testing::PrintToString(std::wstring(row.text));
        EXPECT_EQ(number, row.ok ? row.number : 99.0f)
            << testing::PrintToString(std::wstring(row.text));
    }
}

TEST(CAxoSettingsTest, OnlyTheUsersSeparatorBesideThePoint)
{
    // With the point set, "12,5" is refused. The accepted separators are the point plus the user's
    // one, not the comma in every case.
    const SeparatorGuard point(L'.');
    float number = 0.0f;
    bool ok = true;
    CAxoSettings::GetInstance().CheckString(L"12,5", number, ok);
    EXPECT_FALSE(ok);
    CAxoSettings::GetInstance().CheckString(L"12.5", number, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(number, 12.5f);
}
