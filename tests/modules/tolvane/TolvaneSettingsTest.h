#pragma once

#include "CAxoBusinessSettingsModel.h"
#include "CBBusinessSettings.h"

#include <gtest/gtest.h>

// Tests that work on instrument models install the module's settings model,
// as the module's shaft document does, and take it out again.
class TolvaneSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CBBusinessSettings::GetInstance()->ResetModel();
        ASSERT_TRUE(CBBusinessSettings::GetInstance()->SetModel(new CAxoBusinessSettingsModel));
    }
    void TearDown() override { CBBusinessSettings::GetInstance()->ResetModel(); }
};
