/*
 * Tests string lookup by module handle and through the resource chain: the current resource handle
 * first, here the host program, then extension libraries joined with CDynLinkLibrary. SetUp loads
 * a plain library and makes the host program's resources current; TearDown clears that handle,
 * ends the extension module and frees both handles.
 */
#include "AfxStringResource.h"
#include "AFX_EXTENSION_MODULE.h"
#include "AFX_MODULE_STATE.h"
#include "AfxLibrary.h"
#include "CDynLinkLibrary.h"

#include <QString>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace
{
// The host program's own resources, and one library in the chain.
class AfxStringResourceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The handle of the host program itself, whose table holds the "Host" strings.
        m_program = dlopen(nullptr, RTLD_NOW);
        m_library = AfxLoadLibrary(
            QString::fromUtf8(TEST_LIBRARY_DIR "/MfcPlainLibrary.so").toStdWString().c_str());
        ASSERT_NE(m_library, nullptr);
        AfxSetResourceHandle(m_program);
    }
    void TearDown() override
    {
        // The order matters: the handle is cleared and the module ended before the library is
        // freed.
        AfxSetResourceHandle(nullptr);
        AfxTermExtensionModule(m_module);
        AfxFreeLibrary(m_library);
        dlclose(m_program);
    }
    // Marks the module initialized, with the library as both module and resource handle, and joins
    // it to the chain through a new CDynLinkLibrary that the test does not delete.
    void JoinChain()
    {
        m_module.bInitialized = TRUE;
        m_module.hModule = m_library;
        m_module.hResource = m_library;
        new CDynLinkLibrary(m_module);
    }

    HINSTANCE m_program = nullptr;
    HINSTANCE m_library = nullptr;
    AFX_EXTENSION_MODULE m_module;
};
} // namespace

TEST_F(AfxStringResourceTest, LibraryTableByHandle)
{
    EXPECT_STREQ(AfxFindStringInLibrary(m_library, 10), L"Library ten");
    EXPECT_STREQ(AfxFindStringInLibrary(m_library, 11), L"Library eleven");
    EXPECT_EQ(AfxFindStringInLibrary(m_library, 1), nullptr);
    EXPECT_STREQ(AfxFindStringInLibrary(m_program, 1), L"Host one");
    EXPECT_EQ(AfxFindStringInLibrary(nullptr, 1), nullptr);
}

TEST_F(AfxStringResourceTest, ChainSearchesTheHostFirstThenTheLibraries)
{
    // Id 11 exists only in the library, so it is not found before the library joins the chain.
    EXPECT_EQ(AfxFindString(11), nullptr);
    JoinChain();
    struct Case
    {
        UINT id;
        const wchar_t* expected;
    };
    // Id 10 exists in both, and the host's text wins; id 12 is in neither.
    const Case cases[] = {
        {1, L"Host one"}, {10, L"Host ten"}, {11, L"Library eleven"}, {12, nullptr}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        if (c.expected)
            EXPECT_STREQ(AfxFindString(c.id), c.expected);
        else
            EXPECT_EQ(AfxFindString(c.id), nullptr);
    }
    // With no current resource handle, the search reaches the library's own "Library ten".
    AfxSetResourceHandle(nullptr);
    EXPECT_STREQ(AfxFindString(10), L"Library ten");
}
