#pragma once

#include "CBBusinessSettings.h"
#include "CBTranslator.h"
#include "CQVError.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

// Tests that read the records the flatness model raises, with the texts of
// the shipped English file. No settings model is installed when they start,
// and none is left behind.
class FlatnessTextsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CBBusinessSettings::GetInstance()->ResetModel();
        ASSERT_TRUE(UseShippedEnglish());
        // A record of no model class, so that a test sees whether one follows.
        theTranslator.PushError(1, 1, QStringLiteral("Marker"), QStringLiteral("Marker"),
                                QStringLiteral("Marker"));
    }
    void TearDown() override { CBBusinessSettings::GetInstance()->ResetModel(); }

    // The newest record: class, where and text, and its codes.
    static std::string NewestRecord()
    {
        const CQVError& entry = theTranslator.GetEntry(0);
        return std::to_string(entry.GetErrorCode()) + " " + std::to_string(entry.GetMessageId()) +
               " " + entry.GetClassName().toStdString() + " " + entry.GetWhere().toStdString() +
               ": " + entry.GetText().toStdString();
    }
    static constexpr const char* noRecord = "1 1 Marker Marker: Marker";

    LanguageFolderGuard folderGuard;
};
