/*
 * Loads the test modules through the library loader and checks how a module gets its language
 * library from the host application. There is none without an application. Under TestApp one is
 * loaded and becomes the resource handle, and it is freed exactly once. There is none when the
 * host declines or the module has no language library. The last test checks which language folder
 * the module's model receives from the host.
 */
#include "AfxLibrary.h"
#include "AfxStringResource.h"
#include "CMVModuleInstance.h"
#include "CMVString.h"
#include "TestApp.h"
#include "TestModule.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

TEST(LanguageLibraryTest, AttachWithoutApplicationSkipsTheLanguageLibrary)
{
    HINSTANCE library = AfxLoadLibrary(WideTestLibraryPath("ShellTestModuleA").c_str());
    ASSERT_NE(library, nullptr);
    // With no application, attach asks no host, so the resource handle stays the instance handle
    // and LoadLanguageModule gives null.
    TestModule module(library);
    EXPECT_FALSE(IsLoaded("ShellTestModuleALang"));
    EXPECT_EQ(module.instance->GetResourceHandle(), module.instance->GetInstanceHandle());
    EXPECT_EQ(module.instance->LoadLanguageModule(), nullptr);
    AfxFreeLibrary(library);
}

TEST(LanguageLibraryTest, HostLoadsTheLanguageLibraryWhichBecomesTheResourceHandle)
{
    TestApp application;
    HINSTANCE library = AfxLoadLibrary(WideTestLibraryPath("ShellTestModuleA").c_str());
    ASSERT_NE(library, nullptr);
    TestModule module(library);
    ASSERT_TRUE(IsLoaded("ShellTestModuleALang"));
    HINSTANCE resources = module.instance->GetResourceHandle();
    EXPECT_NE(resources, library);
    EXPECT_EQ(module.instance->GetInstanceHandle(), library);
    // Id 600 has different texts in the language library and in the module, which tells the two
    // sources apart.
    EXPECT_STREQ(AfxFindStringInLibrary(resources, 600), L"Language six hundred");
    // The entry in the resource chain keeps the module's own instance.
    CMVString text;
    EXPECT_TRUE(text.LoadString(600));
    EXPECT_EQ(text, L"Module six hundred");

    // One more reference of our own: after the module is gone, it must be the
    // only one left, so the module freed the language library exactly once.
    void* extra = dlopen(TestLibraryPath("ShellTestModuleALang").c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(extra, nullptr);
    AfxFreeLibrary(library);
    // Freeing the module dropped only its own reference to the language library; ours keeps it
    // loaded until dlclose.
    EXPECT_TRUE(IsLoaded("ShellTestModuleALang"));
    dlclose(extra);
    EXPECT_FALSE(IsLoaded("ShellTestModuleALang"));
}

TEST(LanguageLibraryTest, LanguageLibraryIsFreedAtDetachNotByTheStaticObjects)
{
    TestApp application;
    // The module is opened with dlopen rather than the loader, so that attach and detach are
    // called by hand.
    void* library = dlopen(TestLibraryPath("ShellTestModuleA").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr);
    TestModule module(library);
    ASSERT_EQ(module.dllMain(library, DLL_PROCESS_ATTACH, nullptr), TRUE);
    ASSERT_TRUE(IsLoaded("ShellTestModuleALang"));
    EXPECT_EQ(module.dllMain(library, DLL_PROCESS_DETACH, nullptr), TRUE);
    EXPECT_FALSE(IsLoaded("ShellTestModuleALang"));
    // After detach the resource handle is the module's own handle again.
    EXPECT_EQ(module.instance->GetResourceHandle(), library);
    // Freeing again finds nothing to free.
    EXPECT_EQ(module.instance->FreeLanguageModule(), TRUE);
    dlclose(library);
    EXPECT_FALSE(IsLoaded("ShellTestModuleA"));
}

TEST(LanguageLibraryTest, HostThatDeclinesLeavesTheModulesOwnResources)
{
    DecliningApp application;
    HINSTANCE library = AfxLoadLibrary(WideTestLibraryPath("ShellTestModuleA").c_str());
    ASSERT_NE(library, nullptr);
    TestModule module(library);
    // DecliningApp was asked exactly once and refused, so no language library was loaded.
    EXPECT_EQ(application.calls, 1);
    EXPECT_FALSE(IsLoaded("ShellTestModuleALang"));
    EXPECT_EQ(module.instance->GetResourceHandle(), module.instance->GetInstanceHandle());
    AfxFreeLibrary(library);
}

TEST(LanguageLibraryTest, ModuleWithoutLanguageLibraryKeepsItsOwnResources)
{
    TestApp application;
    HINSTANCE library = AfxLoadLibrary(WideTestLibraryPath("ShellTestModuleB").c_str());
    ASSERT_NE(library, nullptr);
    TestModule module(library);
    // ShellTestModuleB has no language library, so even under TestApp its resources are its own.
    EXPECT_EQ(module.instance->GetResourceHandle(), library);
    AfxFreeLibrary(library);
}

TEST(LanguageLibraryTest, ModulesModelTakesTheHostsLanguageFolder)
{
    {
        LanguageFolderApp application;
        HINSTANCE library = AfxLoadLibrary(WideTestLibraryPath("ShellTestModuleB").c_str());
        ASSERT_NE(library, nullptr);
        // The temporary TestModule reads the folder that the module's model received from
        // LanguageFolderApp.
        EXPECT_STREQ(TestModule(library).languageFolder(), "/opt/host/common/data");
        AfxFreeLibrary(library);
    }
    // A host without a folder leaves the model's default.
    TestApp application;
    HINSTANCE library = AfxLoadLibrary(WideTestLibraryPath("ShellTestModuleB").c_str());
    ASSERT_NE(library, nullptr);
    EXPECT_STREQ(TestModule(library).languageFolder(), "../common/data");
    AfxFreeLibrary(library);
}
