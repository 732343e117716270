/*
 * Tests how CMVApp loads a module's language library and how CDynamicLib holds and frees that
 * library. The fixture loads a test module that has a "Lang" library beside it, and a module that
 * has none. IsLoaded asks the dynamic loader, without loading anything itself, whether the
 * language library is currently resident. This lets the tests confirm that freeing a CDynamicLib
 * really unloads the library.
 */
#include "CMVApp.h"
#include "AfxLibrary.h"
#include "AfxStringResource.h"
#include "CDynamicLib.h"

#include <QString>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <optional>

namespace
{
// The base class needs these two overrides; returning null is enough because the tests never use
// them.
class TestApp : public CMVApp
{
public:
    CMVFileModel* GetFileModel(CDocument*) override { return nullptr; }
    CMVDocumentRegistry* GetDocumentRegistry() override { return nullptr; }
};

std::string LibraryPath(const char* name)
{
    return std::string(TEST_LIBRARY_DIR "/") + name + ".so";
}

std::wstring WideLibraryPath(const char* name)
{
    return QString::fromStdString(LibraryPath(name)).toStdWString();
}

bool IsLoaded(const char* name)
{
    // RTLD_NOLOAD returns a handle only if the library is already loaded. The dlclose call returns
    // the reference that dlopen took.
    void* handle = dlopen(LibraryPath(name).c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

class CMVAppTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_module = AfxLoadLibrary(WideLibraryPath("MvlibTestModule").c_str());
        m_loneModule = AfxLoadLibrary(WideLibraryPath("MvlibLoneModule").c_str());
        ASSERT_NE(m_module, nullptr);
        ASSERT_NE(m_loneModule, nullptr);
    }
    void TearDown() override
    {
        // The libraries are freed in the reverse order of loading.
        AfxFreeLibrary(m_loneModule);
        AfxFreeLibrary(m_module);
    }

    TestApp m_app;
    HINSTANCE m_module = nullptr;
    HINSTANCE m_loneModule = nullptr;
};
} // namespace

TEST_F(CMVAppTest, LoadsTheLanguageLibraryBesideTheModule)
{
    // The object sits in an optional so that reset can run its destructor in the middle of the
    // test.
    std::optional<CDynamicLib> library(std::in_place);
    ASSERT_TRUE(m_app.LoadLanguageLibrary(m_module, L"Lang", &*library));
    ASSERT_NE(library->m_hInstance, nullptr);
    // The language library's path is the module's file name with the suffix inserted before ".so".
    EXPECT_EQ(library->m_path, WideLibraryPath("MvlibTestModuleLang"));
    EXPECT_STREQ(AfxFindStringInLibrary(library->m_hInstance, 600), L"Language text");
    EXPECT_TRUE(IsLoaded("MvlibTestModuleLang"));
    // The library object frees what it holds.
    library.reset();
    EXPECT_FALSE(IsLoaded("MvlibTestModuleLang"));
}

TEST_F(CMVAppTest, NoLanguageLibraryLeavesTheLibraryObjectEmpty)
{
    CDynamicLib library;
    EXPECT_FALSE(m_app.LoadLanguageLibrary(m_loneModule, L"Lang", &library));
    EXPECT_EQ(library.m_hInstance, nullptr);
    EXPECT_TRUE(library.m_path.empty());
    // A suffix with no matching library, a null module and a null library object all return false.
    EXPECT_FALSE(m_app.LoadLanguageLibrary(m_module, L"Other", &library));
    EXPECT_FALSE(m_app.LoadLanguageLibrary(nullptr, L"Lang", &library));
    EXPECT_FALSE(m_app.LoadLanguageLibrary(m_module, L"Lang", nullptr));
}

TEST_F(CMVAppTest, LibraryObjectThatHoldsOneIsNotFilledAgain)
{
    CDynamicLib library;
    ASSERT_TRUE(m_app.LoadLanguageLibrary(m_module, L"Lang", &library));
    HINSTANCE first = library.m_hInstance;
    // Loading into an object that already holds a library returns false and keeps the first
    // handle.
    EXPECT_FALSE(m_app.LoadLanguageLibrary(m_module, L"Lang", &library));
    EXPECT_EQ(library.m_hInstance, first);
    library.Free();
    EXPECT_EQ(library.m_hInstance, nullptr);
    EXPECT_TRUE(library.m_path.empty());
    EXPECT_FALSE(IsLoaded("MvlibTestModuleLang"));
    // Freeing an empty library object does nothing.
    library.Free();
}
