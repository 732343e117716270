/*
 * Checks CMVProperties string and long values and their defaults, the sorted order of keys, and
 * numbers written and read in radixes from 2 to 36. It also checks that CMVFileModel forwards open
 * and save notifications to a derived host model and that Dump writes the properties to the trace.
 */
#include "CMVProperties.h"
#include "CMVFileModel.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

TEST(CMVPropertiesTest, StringsWithDefaults)
{
    CMVProperties properties;
    // The default applies only when the key is absent. A stored empty string counts as present,
    // and keys are case-sensitive.
    EXPECT_EQ(properties.GetStringProperty(L"user", L"nobody"), L"nobody");
    properties.SetStringProperty(L"user", L"");
    EXPECT_EQ(properties.GetStringProperty(L"user", L"nobody"), L"");
    properties.SetStringProperty(L"user", L"Ada");
    EXPECT_EQ(properties.GetStringProperty(L"user", L""), L"Ada");
    EXPECT_EQ(properties.GetStringProperty(L"User", L"other key"), L"other key");
}

TEST(CMVPropertiesTest, KeysInKeyOrder)
{
    CMVProperties properties;
    EXPECT_TRUE(properties.GetKeys().empty());
    properties.SetStringProperty(L"user", L"Ada");
    properties.SetLongProperty(L"timeMeas", 42, 10);
    properties.SetStringProperty(L"area", L"");
    // Keys come back in sorted order, not in the order they were set.
    EXPECT_EQ(properties.GetKeys(), (std::vector<std::wstring>{L"area", L"timeMeas", L"user"}));
}

TEST(CMVPropertiesTest, LongsAreWrittenAndReadInTheirRadix)
{
    struct Case
    {
        LONG value;
        int radix;
        const wchar_t* text;
    };
    // Negative values outside radix 10 are written as their 32-bit pattern, so -1 becomes
    // "ffffffff" in hex and reads back as -1. In radix 36, 35 is the digit "z".
    const Case cases[] = {
        {1709622489, 10, L"1709622489"},
        {0, 10, L"0"},
        {-5, 10, L"-5"},
        {INT32_MIN, 10, L"-2147483648"},
        {255, 16, L"ff"},
        {-1, 16, L"ffffffff"},
        {5, 2, L"101"},
        {35, 36, L"z"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        CMVProperties properties;
        properties.SetLongProperty(L"timeMeas", c.value, c.radix);
        EXPECT_EQ(properties.GetStringProperty(L"timeMeas", L"missing"), c.text);
        EXPECT_EQ(properties.GetLongProperty(L"timeMeas", 77, c.radix), c.value);
    }
}

TEST(CMVPropertiesTest, LongThatCannotBeReadGivesTheDefault)
{
    // A sign without digits, trailing or leading characters, a fraction, a "0x" prefix, or any
    // value outside the 32-bit range all give the default instead of a partial number.
    const wchar_t* const texts[] = {
        L"",    L"-",   L"12a", L" 12", L"2147483648", L"-2147483649", L"99999999999999999999",
        L"1.5", L"0x10"};
    for (const wchar_t* text : texts)
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(text)));
        CMVProperties properties;
        properties.SetStringProperty(L"timeMeas", text);
        EXPECT_EQ(properties.GetLongProperty(L"timeMeas", 77, 10), 77);
    }
    CMVProperties properties;
    EXPECT_EQ(properties.GetLongProperty(L"timeMeas", 0, 10), 0);
    // In radix 16 a leading minus is refused. "100000000" is 2^32 and does not fit, so both reads
    // give 77.
    properties.SetStringProperty(L"hex", L"-ff");
    EXPECT_EQ(properties.GetLongProperty(L"hex", 77, 16), 77);
    properties.SetStringProperty(L"hex", L"100000000");
    EXPECT_EQ(properties.GetLongProperty(L"hex", 77, 16), 77);
}

TEST(CMVPropertiesTest, RadixOutsideTwoToThirtySixIsRefused)
{
    CMVProperties properties;
    // A radix outside 2 to 36 stores nothing when setting and gives the default when reading.
    properties.SetLongProperty(L"n", 5, 1);
    properties.SetLongProperty(L"n", 5, 37);
    EXPECT_EQ(properties.GetStringProperty(L"n", L"unset"), L"unset");
    properties.SetStringProperty(L"n", L"5");
    EXPECT_EQ(properties.GetLongProperty(L"n", 77, 0), 77);
    EXPECT_EQ(properties.GetLongProperty(L"n", 77, 37), 77);
}

namespace
{
class RecordingFileModel : public CMVFileModel
{
public:
    void BeforeSave(const wchar_t* path) override { calls += L"save " + std::wstring(path) + L";"; }
    void AfterOpen(const wchar_t* path) override { calls += L"open " + std::wstring(path) + L";"; }
    std::wstring calls;
};
} // namespace

TEST(CMVFileModelTest, DumpWritesThePropertiesToTheTrace)
{
    CMVFileModel file;
    file.GetProperties().SetStringProperty(L"user", L"Ada");
    file.GetProperties().SetLongProperty(L"timeMeas", 42, 10);
    TraceCapture trace;
    file.Dump();
    // Dump writes one "key=value" line for each property, in key order.
    EXPECT_EQ(trace.Text(), L"timeMeas=42\nuser=Ada\n");
}

TEST(CMVFileModelTest, NotificationsReachTheHostsFileModel)
{
    RecordingFileModel host;
    CMVFileModel& file = host;
    file.AfterOpen(L"/a.cub");
    file.BeforeSave(L"/b.cub");
    EXPECT_EQ(host.calls, L"open /a.cub;save /b.cub;");
    const CMVFileModel& constFile = host;
    // The const and non-const GetProperties return the same object.
    EXPECT_EQ(&constFile.GetProperties(), &host.GetProperties());
}
