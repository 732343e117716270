/*
 * Checks how CDeviceFileName builds a file name from job strings. Compose makes every part and the
 * name safe and joins the non-empty parts and the name with "#%", adding "." and the extension
 * only when there is one. MakeSafe turns "/", "\", each ".." and each "#%" into "_".
 * GetLastNamePart and GetStem take a composed name apart again.
 */
#include "CDeviceFileName.h"

#include <gtest/gtest.h>

TEST(CDeviceFileNameTest, ComposeLeavesEmptyPartsOut)
{
    struct Case
    {
        std::vector<CMVString> parts;
        const wchar_t* name;
        const wchar_t* extension;
        const wchar_t* expected;
    };
    // Empty parts vanish with their separator, but an empty name still follows a "#%": {"Works"},
    // "", "abc" gives "Works#%.abc".
    const Case cases[] = {
        {{L"U1", L"Works", L"", L"A1", L"T1"}, L"Pump", L"abc", L"U1#%Works#%A1#%T1#%Pump.abc"},
        {{L"Works", L"", L"A1", L"T1"}, L"Pump", L"abc", L"Works#%A1#%T1#%Pump.abc"},
        {{L"", L"", L"", L""}, L"Pump", L"abc", L"Pump.abc"},
        {{}, L"Pump", L"", L"Pump"},
        {{L"Works"}, L"", L"abc", L"Works#%.abc"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.expected));
        EXPECT_EQ(CDeviceFileName::Compose(c.parts, c.name, c.extension), c.expected);
    }
}

TEST(CDeviceFileNameTest, UnsafeTextIsReplaced)
{
    struct Case
    {
        const wchar_t* text;
        const wchar_t* expected;
    };
    // Replacement runs left to right over whole pairs. In "..." the first two dots become "_" and
    // the third stays, in "#%%" the leading "#%" goes and the last "%" stays, and a lone "#" or
    // "%" is kept.
    const Case cases[] = {
        {L"Pump", L"Pump"},       {L"", L""},           {L"a/b", L"a_b"},
        {L"a\\b", L"a_b"},        {L"..", L"_"},        {L"../etc", L"__etc"},
        {L"..\\..\\x", L"____x"}, {L"...", L"_."},      {L"a.b", L"a.b"},
        {L"A#%B", L"A_B"},        {L"#%%", L"_%"},      {L"##%", L"#_"},
        {L"#", L"#"},             {L"%", L"%"},         {L"P 1 (2)", L"P 1 (2)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(CDeviceFileName::MakeSafe(c.text), c.expected);
    }
    // Nothing a job string holds can split the scheme or leave the folder.
    EXPECT_EQ(CDeviceFileName::Compose({L"U/1", L"W#%x", L"..", L"A\\1"}, L"../Pump#%2", L"abc"),
              L"U_1#%W_x#%_#%A_1#%__Pump_2.abc");
}

TEST(CDeviceFileNameTest, LastNamePartAndStem)
{
    // The last part is what follows the final "#%", empty when the text ends with one and the
    // whole text when there is none.
    EXPECT_EQ(CDeviceFileName::GetLastNamePart(L"X#%Old.abc"), L"Old.abc");
    EXPECT_EQ(CDeviceFileName::GetLastNamePart(L"U1#%Works#%"), L"");
    EXPECT_EQ(CDeviceFileName::GetLastNamePart(L"Pump.abc"), L"Pump.abc");
    EXPECT_EQ(CDeviceFileName::GetStem(L"Pump.abc"), L"Pump");
    // Only the final extension is dropped.
    EXPECT_EQ(CDeviceFileName::GetStem(L"Pump.v2.abc"), L"Pump.v2");
    // A name without an extension is its own stem, last character included.
    EXPECT_EQ(CDeviceFileName::GetStem(L"Pump"), L"Pump");
    EXPECT_EQ(CDeviceFileName::GetStem(L"Pump."), L"Pump.");
}
