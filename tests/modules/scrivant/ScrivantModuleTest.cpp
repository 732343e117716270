/*
 * Loads the report module, checks that it may unload while nothing from it is in use, and checks
 * that its own string table holds the filter and error texts.
 */
#include "ScrivantModule.h"
#include "ScrivantStringIds.h"

#include <gtest/gtest.h>

#include <string>

TEST(ScrivantModuleTest, LoadsWithItsTextsAndMayUnloadWhenIdle)
{
    const ScrivantModule module;
    ASSERT_TRUE(module.IsLoaded());
    // Nothing has been created from the module yet, so it holds no lock and may unload.
    EXPECT_EQ(module.CanUnloadNow(), TRUE);
    ASSERT_NE(module.FindString(ScrivantString::ReportFilesFilter), nullptr);
    EXPECT_EQ(std::wstring(module.FindString(ScrivantString::ReportFilesFilter)),
              L"Measurement files with a report");
    ASSERT_NE(module.FindString(ScrivantString::ReportFileNotOpened), nullptr);
    EXPECT_EQ(std::wstring(module.FindString(ScrivantString::ReportFileNotOpened)),
              L"The file \"%s\" could not be opened for its report.");
}
