/*
 * Calls CMVModuleInstanceDll's entry point directly with a fake handle and checks what each
 * notification does. Process attach sets the instance and resource handles and puts an entry into
 * the module state's library chain; detach takes it out again. Thread notifications leave
 * everything as it was. The current application decides whether a language library replaces the
 * resource handle. Each test builds its own instance and pairs attach with detach, so the chain is
 * empty for the next test.
 */
#include "CMVModuleInstanceDll.h"
#include "AFX_MODULE_STATE.h"
#include "AfxLibrary.h"
#include "CDynLinkLibrary.h"
#include "CWinApp.h"
#include "TestApp.h"
#include "TestModule.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
int fakeLibrary;
// The variable's address serves as a module handle that the tests only compare.
HINSTANCE const fakeHandle = &fakeLibrary;

// A host whose language library is the test language library, whatever the module.
class LoadingApp : public TestApp
{
public:
    BOOL LoadLanguageLibrary(HINSTANCE, const CMVString&, CDynamicLib* library) override
    {
        // LoadingApp ignores the handle and path it is given, opens the test language library and
        // stores its handle in the CDynamicLib, so that detach can free it.
        library->m_hInstance = AfxLoadLibrary(WideTestLibraryPath("ShellTestModuleALang").c_str());
        library->m_path = WideTestLibraryPath("ShellTestModuleALang");
        return library->m_hInstance != nullptr;
    }
};
} // namespace

TEST(CMVModuleInstanceDllTest, FreshInstance)
{
    CMVModuleInstanceDll instance(L"Unit.dll");
    EXPECT_STREQ(instance.GetModuleName(), L"Unit.dll");
    EXPECT_EQ(instance.GetLockCount(), 0);
    EXPECT_EQ(instance.GetInstanceHandle(), nullptr);
    EXPECT_EQ(instance.GetResourceHandle(), nullptr);
}

TEST(CMVModuleInstanceDllTest, LockCountFollowsLockAndUnlock)
{
    CMVModuleInstanceDll instance(L"Unit.dll");
    instance.Lock();
    instance.Lock();
    EXPECT_EQ(instance.GetLockCount(), 2);
    instance.Unlock();
    EXPECT_EQ(instance.GetLockCount(), 1);
    instance.Unlock();
    instance.Unlock();
    // Unlock does not stop at zero: three unlocks after two locks give -1.
    EXPECT_EQ(instance.GetLockCount(), -1);
}

TEST(CMVModuleInstanceDllTest, AttachJoinsTheChainAndDetachLeavesIt)
{
    CMVModuleInstanceDll instance(L"Unit.dll");
    ASSERT_EQ(instance.DllMain(fakeHandle, DLL_PROCESS_ATTACH, nullptr), TRUE);
    EXPECT_EQ(instance.GetInstanceHandle(), fakeHandle);
    EXPECT_EQ(instance.GetResourceHandle(), fakeHandle);
    // Attach put an entry at the head of the module state's library list, with the fake handle for
    // both code and resources, not marked as a system library.
    const CDynLinkLibrary* entry = AfxGetModuleState()->m_libraryList;
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->m_hModule, fakeHandle);
    EXPECT_EQ(entry->m_hResource, fakeHandle);
    EXPECT_FALSE(entry->m_bSystem);
    EXPECT_EQ(instance.DllMain(fakeHandle, DLL_PROCESS_DETACH, nullptr), TRUE);
    EXPECT_EQ(AfxGetModuleState()->m_libraryList, nullptr);
}

TEST(CMVModuleInstanceDllTest, AttachFailsWithoutAModuleHandle)
{
    CMVModuleInstanceDll instance(L"Unit.dll");
    // A null handle refuses the attach, adds no chain entry, and detach still answers TRUE.
    EXPECT_EQ(instance.DllMain(nullptr, DLL_PROCESS_ATTACH, nullptr), FALSE);
    EXPECT_EQ(AfxGetModuleState()->m_libraryList, nullptr);
    EXPECT_EQ(instance.DllMain(nullptr, DLL_PROCESS_DETACH, nullptr), TRUE);
}

TEST(CMVModuleInstanceDllTest, ThreadNotificationsChangeNothing)
{
    CMVModuleInstanceDll instance(L"Unit.dll");
    EXPECT_EQ(instance.DllMain(fakeHandle, DLL_THREAD_ATTACH, nullptr), TRUE);
    EXPECT_EQ(instance.DllMain(fakeHandle, DLL_THREAD_DETACH, nullptr), TRUE);
    EXPECT_EQ(instance.GetInstanceHandle(), nullptr);
    EXPECT_EQ(AfxGetModuleState()->m_libraryList, nullptr);
}

TEST(CMVModuleInstanceDllTest, ApplicationThatIsNoMVAppLoadsNoLanguageLibrary)
{
    // The current application is a plain CWinApp, not a CMVApp, so the resource handle stays the
    // module's own.
    std::optional<CWinApp> application(std::in_place);
    CMVModuleInstanceDll instance(L"Unit.dll");
    ASSERT_EQ(instance.DllMain(fakeHandle, DLL_PROCESS_ATTACH, nullptr), TRUE);
    EXPECT_EQ(instance.GetResourceHandle(), fakeHandle);
    instance.DllMain(fakeHandle, DLL_PROCESS_DETACH, nullptr);
}

TEST(CMVModuleInstanceDllTest, LoadedLanguageLibraryIsTheResourceHandleUntilDetach)
{
    LoadingApp application;
    CMVModuleInstanceDll instance(L"Unit.dll");
    ASSERT_EQ(instance.DllMain(fakeHandle, DLL_PROCESS_ATTACH, nullptr), TRUE);
    // LoadingApp loaded the test language library during attach, and its handle replaced the
    // resource handle.
    ASSERT_TRUE(IsLoaded("ShellTestModuleALang"));
    EXPECT_NE(instance.GetResourceHandle(), fakeHandle);
    // The chain entry was built before the language library was loaded.
    EXPECT_EQ(AfxGetModuleState()->m_libraryList->m_hResource, fakeHandle);
    instance.DllMain(fakeHandle, DLL_PROCESS_DETACH, nullptr);
    // Detach frees the language library and makes the module's own handle the resource handle
    // again.
    EXPECT_FALSE(IsLoaded("ShellTestModuleALang"));
    EXPECT_EQ(instance.GetResourceHandle(), fakeHandle);
}
