/*
 * Checks that ToString joins the added parts with a backslash and puts one in front of an absolute
 * uri, and that Encode turns every UTF-8 byte except letters, digits and -_.~ into an upper-case
 * percent escape.
 */
#include "CMVUri.h"

#include <gtest/gtest.h>

TEST(CMVUriTest, PartsJoinedByBackslash)
{
    CMVUri relative(false);
    EXPECT_EQ(relative.ToString(), L"");
    relative.AddTail(L"CBackupStorage");
    EXPECT_EQ(relative.ToString(), L"CBackupStorage");
    relative.AddTail(L"/backups/TOLVANE 1.bak");
    // A part is joined exactly as given, so its own slashes and spaces stay and are not taken as
    // separators.
    EXPECT_EQ(relative.ToString(), L"CBackupStorage\\/backups/TOLVANE 1.bak");
    relative.AddTail(L"");
    EXPECT_EQ(relative.ToString(), L"CBackupStorage\\/backups/TOLVANE 1.bak\\");

    CMVUri absolute(true);
    absolute.AddTail(L"CBackupStorage");
    absolute.AddTail(L"NULL");
    EXPECT_EQ(absolute.ToString(), L"\\CBackupStorage\\NULL");
}

TEST(CMVUriTest, EncodeEachUtf8ByteButTheUnreserved)
{
    struct Case
    {
        const wchar_t* text;
        const wchar_t* encoded;
    };
    // Text outside ASCII is encoded after conversion to UTF-8, so the euro sign gives three
    // escapes and the emoji gives four.
    const Case cases[] = {
        {L"CBackupStorage\\NULL", L"CBackupStorage%5CNULL"},
        {L"azAZ09-_.~", L"azAZ09-_.~"},
        {L"", L""},
        {L"a b/c:d", L"a%20b%2Fc%3Ad"},
        {L"%;=&?#+\"'<>", L"%25%3B%3D%26%3F%23%2B%22%27%3C%3E"},
        {L"\u00e9", L"%C3%A9"},
        {L"\u20ac", L"%E2%82%AC"},
        {L"\U0001F600", L"%F0%9F%98%80"},
        {L"\x7f\x01", L"%7F%01"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        EXPECT_EQ(CMVUri::Encode(c.text), c.encoded);
    }
}
