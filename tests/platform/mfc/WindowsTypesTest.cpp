/*
 * Checks, at compile time and at run time, that the Windows type aliases and constants keep their
 * Windows sizes and values. Code built against them can then exchange these values with
 * Windows-style data unchanged.
 */
#include "WindowsTypes.h"

#include <gtest/gtest.h>

#include <type_traits>

// Fixed widths are required, so HRESULT and DWORD share one 32-bit pattern that differs only in
// sign.
static_assert(std::is_same_v<HRESULT, std::int32_t>);
static_assert(std::is_same_v<BOOL, int>);
static_assert(std::is_same_v<DWORD, std::uint32_t>);
static_assert(sizeof(LONG) == 4 && sizeof(UINT) == 4 && sizeof(WORD) == 2);

TEST(WindowsTypesTest, ResultCodesKeepTheirWindowsBits)
{
    struct Case
    {
        const char* name;
        HRESULT code;
        std::uint32_t bits;
        bool failed;
    };
    const Case cases[] = {
        {"S_OK", S_OK, 0x00000000u, false},          {"S_FALSE", S_FALSE, 0x00000001u, false},
        {"E_NOTIMPL", E_NOTIMPL, 0x80004001u, true}, {"E_ABORT", E_ABORT, 0x80004004u, true},
        {"E_FAIL", E_FAIL, 0x80004005u, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cast exposes the bit pattern, for example 0x80004005 for E_FAIL.
        EXPECT_EQ(static_cast<std::uint32_t>(c.code), c.bits);
        EXPECT_EQ(FAILED(c.code), c.failed);
        EXPECT_EQ(SUCCEEDED(c.code), !c.failed);
    }
    // Every failing code has the top bit set, so as a signed HRESULT it is negative; the decimal
    // below is the same E_FAIL value.
    EXPECT_LT(E_FAIL, 0);
    EXPECT_EQ(E_FAIL, -2147467259);
}

TEST(WindowsTypesTest, OtherConstantsKeepTheirWindowsValues)
{
    EXPECT_EQ(TRUE, 1);
    EXPECT_EQ(FALSE, 0);
    EXPECT_EQ(DLL_PROCESS_DETACH, 0u);
    EXPECT_EQ(DLL_PROCESS_ATTACH, 1u);
    EXPECT_EQ(DLL_THREAD_ATTACH, 2u);
    EXPECT_EQ(DLL_THREAD_DETACH, 3u);
    EXPECT_EQ(MB_OKCANCEL, 1u);
    EXPECT_EQ(MB_YESNOCANCEL, 3u);
    EXPECT_EQ(IDOK, 1);
    EXPECT_EQ(IDCANCEL, 2);
    EXPECT_EQ(IDYES, 6);
    EXPECT_EQ(IDNO, 7);
    EXPECT_EQ(MAX_PATH, 260);
}
