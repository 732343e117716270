#pragma once

#include "CBOGrid.h"
#include "CBTranslator.h"
#include "CITranslator.h"
#include "ErrorEntry.h"
#include "FlatnessTestModel.h"
#include "PinnedClock.h"
#include "TestSupport.h"
#include "TimeZoneGuard.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

// What the tests of points, grids and works share: the flatness settings
// layer (metric, user Ada), the shipped texts, UTC, a folder for files.
class FlatnessJobTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(UseShippedEnglish());
        ASSERT_TRUE(dir.isValid());
    }

    QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }

    LanguageFolderGuard folder;
    FlatnessSettingsScope settings;
    TimeZoneGuard zone{"UTC0"};
    // Every save stamps its modification date from it.
    const PinnedClock clock;
    QTemporaryDir dir;
};

// Marks the error ring, so that a test can tell whether a record followed.
inline void MarkErrorRing()
{
    theTranslator.PushError(0, 0, QStringLiteral("mark"), QStringLiteral("mark"),
                            QStringLiteral("mark"));
}

inline bool RecordedSinceMark()
{
    return theTranslator.GetEntry(0).GetWhere() != QStringLiteral("mark");
}

// The newest record is a refusal at where with the text of textId, %1
// filled with argument when given.
inline void ExpectRefusal(const char* where, int textId, const QString& argument = QString())
{
    const CQVError& entry = theTranslator.GetEntry(0);
    EXPECT_EQ(entry.GetErrorCode(), 0);
    EXPECT_EQ(entry.GetMessageId(), 0);
    EXPECT_EQ(entry.GetWhere(), QString::fromLatin1(where));
    QString text = GetTranslatedString(textId);
    EXPECT_FALSE(text.isEmpty()) << textId;
    if (!argument.isNull())
    {
        EXPECT_TRUE(text.contains(QLatin1String("%1"))) << textId;
        text = text.arg(argument);
    }
    EXPECT_EQ(entry.GetText(), text) << NewestErrorEntry();
}

// The grid edit answers false with a refusal at where (as ExpectRefusal
// reads it), keeps the grid's points and leaves the grid's own error at 0.
inline void ExpectRefusedEdit(CBOGrid& grid, const std::function<bool()>& edit, const char* where,
                              int textId, const QString& argument = QString())
{
    const int points = grid.GetPointCount();
    MarkErrorRing();
    EXPECT_FALSE(edit());
    ASSERT_TRUE(RecordedSinceMark());
    ExpectRefusal(where, textId, argument);
    EXPECT_EQ(grid.GetPointCount(), points);
    EXPECT_EQ(grid.GetLastError(false), 0) << "the grid's own error stays 0";
}
