#pragma once

#include "CBBusinessSettings.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

// Tests that read texts from the shipped English file. No settings model is
// installed when they start, and none is left behind.
class BoreTextsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CBBusinessSettings::GetInstance()->ResetModel();
        ASSERT_TRUE(UseShippedEnglish());
    }
    void TearDown() override { CBBusinessSettings::GetInstance()->ResetModel(); }

    LanguageFolderGuard folderGuard;
};
