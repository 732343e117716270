/*
 * Loads the shell test modules with no application object and checks what the host sees of them.
 * This covers the exported version and unload answers, which symbols are visible, and creating
 * classes by name with the lock counts that follow. It also covers separate singletons per module,
 * string lookup along the resource chain, a refused attach, and model singletons freed at detach.
 * CShellHostThing is a serializable class of the test program itself, used to show that the host's
 * own registrations survive a module's refused attach.
 */
#include "AFX_MODULE_STATE.h"
#include "AfxLibrary.h"
#include "CDocument.h"
#include "CMVModuleInstance.h"
#include "CMVString.h"
#include "MVModuleExports.h"
#include "TestModule.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <memory>

// A class of the host program itself.
class CShellHostThing : public CObject
{
    DECLARE_SERIAL(CShellHostThing)
};

IMPLEMENT_SERIAL(CShellHostThing, CObject, 1)

namespace
{
// Loads the test modules as the host does, with no application object.
class ModuleLoadTest : public testing::Test
{
protected:
    // With no current application, attach loads no language library, so a module's resources are
    // its own.
    void SetUp() override { ASSERT_EQ(AfxGetApp(), nullptr); }

    static HINSTANCE Load(const char* name)
    {
        return AfxLoadLibrary(WideTestLibraryPath(name).c_str());
    }
};
} // namespace

TEST_F(ModuleLoadTest, ExportsAnswerVersionAndUnloadability)
{
    HINSTANCE library = Load("ShellTestModuleA");
    ASSERT_NE(library, nullptr);
    TestModule module(library);
    ASSERT_NE(module.getModuleVersion, nullptr);
    ASSERT_NE(module.canUnloadNow, nullptr);
    ASSERT_NE(module.dllMain, nullptr);
    // The version is compared both with a fixed value and with the header constant the host is
    // built with, so the two must agree.
    EXPECT_EQ(module.getModuleVersion(), 0x01050000u);
    EXPECT_EQ(module.getModuleVersion(), MV_MODULE_VERSION);
    EXPECT_EQ(module.canUnloadNow(), 1);
    EXPECT_STREQ(module.instance->GetModuleName(), L"ShellTestModuleA.dll");
    EXPECT_EQ(module.instance->GetInstanceHandle(), library);
    EXPECT_TRUE(AfxFreeLibrary(library));
    // Freeing the only reference unloads the library.
    EXPECT_FALSE(IsLoaded("ShellTestModuleA"));
}

TEST_F(ModuleLoadTest, OnlyTheModuleExportsAndTestHooksAreVisible)
{
    HINSTANCE library = Load("ShellTestModuleA");
    ASSERT_NE(library, nullptr);
    EXPECT_NE(dlsym(library, "MVGetStringTable"), nullptr);
    EXPECT_NE(dlsym(library, "TestModuleInstance"), nullptr);
    // Only the exports and test hooks resolve; these mangled C++ symbols must stay hidden inside
    // the library.
    EXPECT_EQ(dlsym(library, "_Z17GetModuleInstancev"), nullptr);
    EXPECT_EQ(dlsym(library, "_ZN8CQVDebug14MessageHandlerEiPKc"), nullptr);
    EXPECT_EQ(dlsym(library, "_ZN17CShellTestStorage22classCShellTestStorageE"), nullptr);
    AfxFreeLibrary(library);
}

TEST_F(ModuleLoadTest, ClassesAreCreatedByNameAndLockTheModule)
{
    HINSTANCE library = Load("ShellTestModuleA");
    ASSERT_NE(library, nullptr);
    TestModule module(library);

    std::unique_ptr<CObject> storage(CRuntimeClass::CreateObject("CShellTestStorage"));
    ASSERT_NE(storage, nullptr);
    EXPECT_STREQ(storage->GetRuntimeClass()->m_lpszClassName, "CShellTestStorage");
    EXPECT_EQ(storage->GetRuntimeClass()->m_wSchema, 0x80000001u);
    // Each object the module creates by name locks it once, and a locked module answers that it
    // may not unload.
    EXPECT_EQ(module.instance->GetLockCount(), 1);
    EXPECT_EQ(module.canUnloadNow(), 0);

    // Class names are accepted as wide strings as well as narrow ones.
    std::unique_ptr<CObject> document(CRuntimeClass::CreateObject(L"CShellTestDocument"));
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(document->IsKindOf(RUNTIME_CLASS(CDocument)));
    EXPECT_NE(dynamic_cast<CDocument*>(document.get()), nullptr);
    EXPECT_EQ(module.instance->GetLockCount(), 2);

    // An unknown name gives null and takes no lock.
    EXPECT_EQ(CRuntimeClass::CreateObject("CNoSuchClass"), nullptr);
    EXPECT_EQ(module.instance->GetLockCount(), 2);

    // Deleting an object unlocks the module once; only at zero may it unload.
    storage.reset();
    EXPECT_EQ(module.instance->GetLockCount(), 1);
    EXPECT_EQ(module.canUnloadNow(), 0);
    document.reset();
    EXPECT_EQ(module.instance->GetLockCount(), 0);
    EXPECT_EQ(module.canUnloadNow(), 1);

    AfxFreeLibrary(library);
    // Unloading removes the module's class registrations and its entry in the library chain.
    EXPECT_EQ(CRuntimeClass::FromName("CShellTestStorage"), nullptr);
    EXPECT_EQ(AfxGetModuleState()->m_libraryList, nullptr);
}

TEST_F(ModuleLoadTest, TwoModulesKeepSeparateSingletons)
{
    HINSTANCE libraryA = Load("ShellTestModuleA");
    HINSTANCE libraryB = Load("ShellTestModuleB");
    ASSERT_NE(libraryA, nullptr);
    ASSERT_NE(libraryB, nullptr);
    TestModule moduleA(libraryA);
    TestModule moduleB(libraryB);
    EXPECT_NE(moduleA.instance, moduleB.instance);
    EXPECT_STREQ(moduleB.instance->GetModuleName(), L"ShellTestModuleB.dll");

    // Both register the same class names; the newest library is found first.
    std::unique_ptr<CObject> storageB(CRuntimeClass::CreateObject("CShellTestStorage"));
    ASSERT_NE(storageB, nullptr);
    // The object came from B, so only B is locked and only A may unload.
    EXPECT_EQ(moduleB.instance->GetLockCount(), 1);
    EXPECT_EQ(moduleA.instance->GetLockCount(), 0);
    EXPECT_EQ(moduleA.canUnloadNow(), 1);
    EXPECT_EQ(moduleB.canUnloadNow(), 0);
    storageB.reset();

    AfxFreeLibrary(libraryB);
    // With B gone, the same name resolves to A's class.
    std::unique_ptr<CObject> storageA(CRuntimeClass::CreateObject("CShellTestStorage"));
    ASSERT_NE(storageA, nullptr);
    EXPECT_EQ(moduleA.instance->GetLockCount(), 1);
    storageA.reset();
    AfxFreeLibrary(libraryA);
}

TEST_F(ModuleLoadTest, ModuleResourcesJoinTheChainAfterTheHosts)
{
    void* program = dlopen(nullptr, RTLD_NOW);
    // The program's own handle becomes the host's resource handle, so its string table is
    // reachable through the chain.
    AfxSetResourceHandle(program);
    HINSTANCE library = Load("ShellTestModuleA");
    ASSERT_NE(library, nullptr);
    TestModule module(library);
    // Without an application no language library: the module's own resources.
    EXPECT_EQ(module.instance->GetResourceHandle(), library);

    CMVString text;
    EXPECT_TRUE(text.LoadString(600));
    EXPECT_EQ(text, L"Module six hundred");
    // Id 600 is found in the module; 601 falls through the chain to the host's table.
    EXPECT_TRUE(text.LoadString(601));
    EXPECT_EQ(text, L"Host six hundred one");

    AfxFreeLibrary(library);
    // With the module freed, id 600 is found nowhere.
    EXPECT_FALSE(text.LoadString(600));
    // The resource handle is cleared before the program handle is closed.
    AfxSetResourceHandle(nullptr);
    dlclose(program);
}

TEST_F(ModuleLoadTest, RefusedAttachLeavesTheHostsClassesAlone)
{
    // Loaded without the loader, so that the attach can be given no handle.
    void* library = dlopen(TestLibraryPath("ShellTestModuleA").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr);
    TestModule module(library);
    // A null handle refuses the attach. Class collection is not left on, no chain entry stays, and
    // no module class is registered, while the host's own class still resolves.
    EXPECT_EQ(module.dllMain(nullptr, DLL_PROCESS_ATTACH, nullptr), FALSE);
    EXPECT_FALSE(AfxGetModuleState()->m_bCollectingClasses);
    EXPECT_EQ(AfxGetModuleState()->m_libraryList, nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("CShellTestStorage"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("CShellHostThing"), RUNTIME_CLASS(CShellHostThing));
    EXPECT_EQ(module.dllMain(nullptr, DLL_PROCESS_DETACH, nullptr), TRUE);
    dlclose(library);
}

TEST_F(ModuleLoadTest, DetachDeletesTheModelsSingletons)
{
    void* library = dlopen(TestLibraryPath("ShellTestModuleA").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr);
    TestModule module(library);
    ASSERT_EQ(module.dllMain(library, DLL_PROCESS_ATTACH, nullptr), TRUE);
    // There are no model singletons after attach; using them creates two, and detach deletes both.
    EXPECT_EQ(module.modelSingletons(), 0);
    module.useModelSingletons();
    EXPECT_EQ(module.modelSingletons(), 2);
    EXPECT_EQ(module.dllMain(library, DLL_PROCESS_DETACH, nullptr), TRUE);
    EXPECT_EQ(module.modelSingletons(), 0);
    dlclose(library);
}
