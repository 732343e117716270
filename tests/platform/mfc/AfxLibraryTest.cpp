/*
 * Tests AfxLoadLibrary and AfxFreeLibrary on test shared libraries in TEST_LIBRARY_DIR. The
 * library's entry function runs on the first load and the last free, and a refused attach unloads
 * the library again. A library without an entry still loads, and null or missing input loads
 * nothing. Symbol lookup sees only the library's own symbols. Entry functions report through
 * EntryCalls, which each test clears first.
 */
#include "AfxLibrary.h"
#include "EntryCalls.h"

#include <QString>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

namespace
{
// For example "MfcTestLibrary" becomes TEST_LIBRARY_DIR/MfcTestLibrary.so as a wide string, the
// form AfxLoadLibrary and AfxGetModuleFileName use.
std::wstring LibraryPath(const char* name)
{
    return QString::fromUtf8(TEST_LIBRARY_DIR "/%1.so").arg(QString::fromUtf8(name)).toStdWString();
}

bool IsLoaded(const char* name)
{
    const std::string path = std::string(TEST_LIBRARY_DIR "/") + name + ".so";
    // RTLD_NOLOAD returns a handle only for a library already loaded and loads nothing. The handle
    // it returns holds a reference, so it is closed again to leave the count as it was.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

class AfxLibraryTest : public testing::Test
{
protected:
    void SetUp() override { EntryCalls().clear(); }
};
} // namespace

TEST_F(AfxLibraryTest, LoadAttachesOnceAndTheLastFreeDetachesAndUnloads)
{
    HINSTANCE first = AfxLoadLibrary(LibraryPath("MfcTestLibrary").c_str());
    ASSERT_NE(first, nullptr);
    // Each record is the library name and a reason, 1 on attach and 0 on detach.
    EXPECT_EQ(EntryCalls(), std::vector<std::string>{"MfcTestLibrary 1"});
    HINSTANCE second = AfxLoadLibrary(LibraryPath("MfcTestLibrary").c_str());
    EXPECT_EQ(second, first);
    EXPECT_EQ(EntryCalls().size(), 1u);

    // The first of two frees only drops a reference: no entry call, and the library stays loaded.
    EXPECT_TRUE(AfxFreeLibrary(second));
    EXPECT_EQ(EntryCalls().size(), 1u);
    EXPECT_TRUE(IsLoaded("MfcTestLibrary"));
    EXPECT_TRUE(AfxFreeLibrary(first));
    EXPECT_EQ(EntryCalls(), (std::vector<std::string>{"MfcTestLibrary 1", "MfcTestLibrary 0"}));
    EXPECT_FALSE(IsLoaded("MfcTestLibrary"));
    // A handle no longer held is not freed again.
    EXPECT_FALSE(AfxFreeLibrary(first));
    EXPECT_EQ(EntryCalls().size(), 2u);
}

TEST_F(AfxLibraryTest, RefusedAttachIsDetachedAndUnloaded)
{
    // The entry refuses attach, so the load returns null after a detach call, and the library is
    // gone.
    EXPECT_EQ(AfxLoadLibrary(LibraryPath("MfcRefusingLibrary").c_str()), nullptr);
    EXPECT_EQ(EntryCalls(),
              (std::vector<std::string>{"MfcRefusingLibrary 1", "MfcRefusingLibrary 0"}));
    EXPECT_FALSE(IsLoaded("MfcRefusingLibrary"));
}

TEST_F(AfxLibraryTest, LibraryWithoutEntryLoadsAndFrees)
{
    HINSTANCE library = AfxLoadLibrary(LibraryPath("MfcPlainLibrary").c_str());
    ASSERT_NE(library, nullptr);
    EXPECT_TRUE(EntryCalls().empty());
    EXPECT_TRUE(AfxFreeLibrary(library));
    EXPECT_FALSE(IsLoaded("MfcPlainLibrary"));
}

TEST_F(AfxLibraryTest, MissingLibraryOrNullLoadsNothing)
{
    EXPECT_EQ(AfxLoadLibrary(LibraryPath("NoSuchLibrary").c_str()), nullptr);
    EXPECT_EQ(AfxLoadLibrary(nullptr), nullptr);
    EXPECT_FALSE(AfxFreeLibrary(nullptr));
}

TEST_F(AfxLibraryTest, SymbolsAreTheLibrarysOwn)
{
    HINSTANCE library = AfxLoadLibrary(LibraryPath("MfcTestLibrary").c_str());
    ASSERT_NE(library, nullptr);
    EXPECT_NE(AfxGetLibrarySymbol(library, "MVGetStringTable"), nullptr);
    // MV_DLL_MAIN_SYMBOL resolves to the same address as dlsym of "MVDllMain".
    EXPECT_EQ(AfxGetLibrarySymbol(library, MV_DLL_MAIN_SYMBOL), dlsym(library, "MVDllMain"));
    // Found through the library's dependency on the C library, so not its own.
    EXPECT_NE(dlsym(library, "malloc"), nullptr);
    EXPECT_EQ(AfxGetLibrarySymbol(library, "malloc"), nullptr);
    EXPECT_EQ(AfxGetLibrarySymbol(library, "NoSuchSymbol"), nullptr);
    EXPECT_EQ(AfxGetLibrarySymbol(nullptr, "MVGetStringTable"), nullptr);
    // The file name equals the wide path the library was loaded from.
    EXPECT_EQ(AfxGetModuleFileName(library), LibraryPath("MfcTestLibrary"));
    EXPECT_TRUE(AfxGetModuleFileName(nullptr).empty());
    AfxFreeLibrary(library);
}
