/*
 * Tests the life of an extension module against the shared module state, following the calls in
 * their required order. AfxRawDllMain on attach sets the host's class list aside, so each
 * AfxClassInit that follows starts a new list of the library's own classes. AfxInitExtensionModule
 * then moves that list into the module and gives the host its list back. Building a
 * CDynLinkLibrary links the module into the state's m_libraryList, which is the only way its
 * classes become visible to CRuntimeClass::FromName. AfxTermExtensionModule unlinks the module
 * again. The lookup tries the host's classes first and then the libraries, newest first.
 */
#include "AFX_EXTENSION_MODULE.h"
#include "AFX_MODULE_STATE.h"
#include "CDynLinkLibrary.h"
#include "HostClasses.h"

#include <gtest/gtest.h>

namespace
{
// Any non-null value stands for a loaded library here: nothing looks into it.
int fakeLibrary;
HMODULE const fakeHandle = &fakeLibrary;

class ExtensionModuleTest : public testing::Test
{
protected:
    // A class of the "library", registered while the library collects its classes.
    CRuntimeClass m_libraryClass = {"CLibraryThing", sizeof(CObject),        1,
                                    nullptr,         RUNTIME_CLASS(CObject), nullptr};
};
} // namespace

TEST_F(ExtensionModuleTest, InitTakesOverTheLibrarysClassesAndGivesTheHostItsListBack)
{
    // Captured before attach so the checks after init can show that the very same list pointer
    // comes back, not a copy or a merge.
    CRuntimeClass* const hostList = AfxGetModuleState()->m_classList;
    AfxRawDllMain(DLL_PROCESS_ATTACH);
    // Attach leaves the state with no list, so the AfxClassInit below makes the library class the
    // head of a fresh list holding it alone.
    EXPECT_EQ(AfxGetModuleState()->m_classList, nullptr);
    AfxClassInit(&m_libraryClass);
    // While the library collects, the host's classes are set aside.
    EXPECT_EQ(CRuntimeClass::FromName("CHostThing"), nullptr);

    AFX_EXTENSION_MODULE module;
    // A non-null handle is all init needs to succeed, and it then serves as both the module handle
    // and the resource handle.
    ASSERT_TRUE(AfxInitExtensionModule(module, fakeHandle));
    EXPECT_EQ(AfxGetModuleState()->m_classList, hostList);
    EXPECT_TRUE(module.bInitialized);
    EXPECT_EQ(module.hModule, fakeHandle);
    EXPECT_EQ(module.hResource, fakeHandle);
    // The module takes the head of the collected list, here the one library class.
    EXPECT_EQ(module.pFirstSharedClass, &m_libraryClass);
    EXPECT_EQ(CRuntimeClass::FromName("CHostThing"), RUNTIME_CLASS(CHostThing));
    // Not in the chain until the library's entry is built.
    EXPECT_EQ(CRuntimeClass::FromName("CLibraryThing"), nullptr);

    // The test keeps no pointer to the entry; it is reached afterwards only through m_libraryList,
    // from which AfxTermExtensionModule removes it.
    new CDynLinkLibrary(module);
    EXPECT_EQ(CRuntimeClass::FromName("CLibraryThing"), &m_libraryClass);
    // The newest entry heads the list and carries the module's resource handle.
    EXPECT_EQ(AfxGetModuleState()->m_libraryList->m_hResource, fakeHandle);

    AfxTermExtensionModule(module);
    EXPECT_EQ(AfxGetModuleState()->m_libraryList, nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("CLibraryThing"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("CHostThing"), RUNTIME_CLASS(CHostThing));
}

TEST_F(ExtensionModuleTest, FailedInitStillGivesTheHostItsListBack)
{
    CRuntimeClass* const hostList = AfxGetModuleState()->m_classList;
    AfxRawDllMain(DLL_PROCESS_ATTACH);
    AfxClassInit(&m_libraryClass);

    AFX_EXTENSION_MODULE module;
    // A null handle fails the init, yet the host list is still restored. The collected class is
    // then in neither the host list nor any library entry.
    EXPECT_FALSE(AfxInitExtensionModule(module, nullptr));
    EXPECT_EQ(AfxGetModuleState()->m_classList, hostList);
    EXPECT_FALSE(module.bInitialized);
    EXPECT_EQ(CRuntimeClass::FromName("CLibraryThing"), nullptr);
    // Terminating a module never initialised touches nothing.
    AfxTermExtensionModule(module);
    EXPECT_EQ(CRuntimeClass::FromName("CHostThing"), RUNTIME_CLASS(CHostThing));
}

TEST_F(ExtensionModuleTest, RawHookDoesNothingOnDetach)
{
    CRuntimeClass* const hostList = AfxGetModuleState()->m_classList;
    // Detach has no effect here: neither the class list nor the collecting flag moves.
    AfxRawDllMain(DLL_PROCESS_DETACH);
    EXPECT_EQ(AfxGetModuleState()->m_classList, hostList);
    EXPECT_FALSE(AfxGetModuleState()->m_bCollectingClasses);
}

TEST_F(ExtensionModuleTest, HostClassesAreFoundBeforeLibraryClassesAndNewestLibraryFirst)
{
    CRuntimeClass shadow = {"CHostThing", sizeof(CObject),        1,
                            nullptr,      RUNTIME_CLASS(CObject), nullptr};
    CRuntimeClass older = {"CShared", sizeof(CObject), 1, nullptr, RUNTIME_CLASS(CObject), nullptr};
    CRuntimeClass newer = {"CShared", sizeof(CObject), 1, nullptr, RUNTIME_CLASS(CObject), nullptr};
    int otherLibrary;
    AFX_EXTENSION_MODULE first;
    // The modules are filled by hand rather than through AfxInitExtensionModule, so no collecting
    // takes place. The two distinct hModule values let termination tell the entries apart.
    first.bInitialized = TRUE;
    first.hModule = fakeHandle;
    first.pFirstSharedClass = &older;
    // This chains a second class named CHostThing into the first library's shared classes. The
    // lookup below still returns the host's own class because host classes are searched first.
    older.m_pNextClass = &shadow;
    AFX_EXTENSION_MODULE second;
    second.bInitialized = TRUE;
    second.hModule = &otherLibrary;
    second.pFirstSharedClass = &newer;
    new CDynLinkLibrary(first);
    new CDynLinkLibrary(second);

    EXPECT_EQ(CRuntimeClass::FromName("CHostThing"), RUNTIME_CLASS(CHostThing));
    // Both libraries offer a class named CShared, and the entry built last is searched first, so
    // newer wins.
    EXPECT_EQ(CRuntimeClass::FromName("CShared"), &newer);
    AfxTermExtensionModule(second);
    // Once second's entry is gone, the same name falls through to first's class.
    EXPECT_EQ(CRuntimeClass::FromName("CShared"), &older);
    AfxTermExtensionModule(first);
    EXPECT_EQ(AfxGetModuleState()->m_libraryList, nullptr);
}

TEST_F(ExtensionModuleTest, TermWithAllRemovesEveryEntry)
{
    int otherLibrary;
    AFX_EXTENSION_MODULE first;
    first.bInitialized = TRUE;
    first.hModule = fakeHandle;
    AFX_EXTENSION_MODULE second;
    second.bInitialized = TRUE;
    second.hModule = &otherLibrary;
    new CDynLinkLibrary(first);
    // The second argument marks the entry as a system entry, which the check below reads from the
    // list head.
    new CDynLinkLibrary(second, TRUE);
    EXPECT_TRUE(AfxGetModuleState()->m_libraryList->m_bSystem);
    // With TRUE, terminating first also removes second's entry, even though it belongs to another
    // module and is a system entry.
    AfxTermExtensionModule(first, TRUE);
    EXPECT_EQ(AfxGetModuleState()->m_libraryList, nullptr);
}
