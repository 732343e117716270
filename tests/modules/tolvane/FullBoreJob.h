#pragma once

#include "CAxoHollinBusinessSettingsModel.h"
#include "CBBusinessSettings.h"
#include "CBHOverhaul.h"
#include "CILanguage.h"
#include "CITranslator.h"

#include <gtest/gtest.h>

#include <memory>

// A bore / centerline job of every kind of item, built with the bore model:
// every element type, upper and lower groups, presets on elements, groups
// and the job's line, a fixed laser with all three units and trend points
// and a rotating one, every measurement kind in each of its modes, input
// modes, directions and algorithms (one with drift and extend), two splice
// items, and properties off their defaults.
std::unique_ptr<CBHOverhaul> FullBoreJob();
// The job base, the properties off their defaults, the result type and the
// naming schema of that job.
void SetFullJobProperties(CBHOverhaul& job);

// Tests on bore jobs: the module's Hollin settings and the shipped English
// texts, as a bore document has them.
class HollinConversionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CBBusinessSettings::GetInstance()->ResetModel();
        ASSERT_TRUE(
            CBBusinessSettings::GetInstance()->SetModel(new CAxoHollinBusinessSettingsModel));
        CILanguage::SetLanguageFolder(QStringLiteral(LANGUAGE_DATA_DIR));
        ASSERT_TRUE(CITranslator::GetInstance()->SetCurrentLanguage(QStringLiteral("english")));
    }
    void TearDown() override { CBBusinessSettings::GetInstance()->ResetModel(); }
};
