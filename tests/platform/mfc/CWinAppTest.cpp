/*
 * Tests that a living CWinApp is the module state's current application, and that the resource
 * handle is kept in the module state.
 */
#include "CWinApp.h"
#include "AFX_MODULE_STATE.h"

#include <gtest/gtest.h>

#include <optional>

TEST(CWinAppTest, ApplicationIsCurrentWhileItLives)
{
    ASSERT_EQ(AfxGetApp(), nullptr);
    // std::optional lets reset end the application mid-test, to check it stops being current.
    std::optional<CWinApp> application(std::in_place);
    EXPECT_EQ(AfxGetApp(), &*application);
    EXPECT_EQ(AfxGetModuleState()->m_pCurrentWinApp, &*application);
    application.reset();
    EXPECT_EQ(AfxGetApp(), nullptr);
}

TEST(CWinAppTest, ResourceHandleIsTheModuleStates)
{
    int resources;
    // An int's address serves as the handle, since it is only stored and compared.
    AfxSetResourceHandle(&resources);
    EXPECT_EQ(AfxGetResourceHandle(), &resources);
    EXPECT_EQ(AfxGetModuleState()->m_hCurrentResourceHandle, &resources);
    AfxSetResourceHandle(nullptr);
    EXPECT_EQ(AfxGetResourceHandle(), nullptr);
}
