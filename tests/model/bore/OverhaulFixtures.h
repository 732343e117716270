#pragma once

#include "BoreFixtures.h"
#include "BoreTestModel.h"
#include "CBHElement.h"
#include "CBHLaserSetup.h"
#include "CBHMeasurementPlane.h"
#include "CBHMeasurementXyManual.h"
#include "CBHOverhaul.h"
#include "CITranslator.h"
#include "ErrorEntry.h"
#include "JobFileChecks.h"
#include "PinnedClock.h"
#include "TestSupport.h"
#include "TimeZoneGuard.h"

#include <QByteArray>
#include <QDateTime>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// What the tests of the bore job share: the bore settings layer in the
// metric system with the user Ada, the shipped texts, UTC, a folder for files.
class BoreJobTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(UseShippedEnglish());
        ASSERT_TRUE(dir.isValid());
    }

    QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }

    // The bytes Save writes for job.
    QByteArray Saved(CBHOverhaul& job)
    {
        const QString path = Path("saved.hln");
        EXPECT_TRUE(job.Save(path)) << NewestErrorEntry();
        return ReadFile(path);
    }

    LanguageFolderGuard folder;
    BoreSettingsScope settings{CQVUnit::UnitMetric};
    TimeZoneGuard zone{"UTC0"};
    // Every save stamps its modification date from it.
    const PinnedClock clock;
    QTemporaryDir dir;
};

// The n-th plane of the element.
inline CBHMeasurementPlane* PlaneOf(CBHOverhaul& job, const CBHElement* element, int n = 0)
{
    return element ? job.GetStructure().GetPlaneOfElement(element->GetId(), n) : nullptr;
}

// A manual measurement of (x, y) with setup at the date-time given, as the
// plane adds it.
inline CBHMeasurementXy* AddManual(CBHMeasurementPlane& plane, CBHLaserSetup* setup, double x,
                                   double y, const QDateTime& taken, bool selected = true)
{
    CBHMeasurementXyManual m;
    m.SetInputMode(1);
    m.GetValue(0).SetValue(x);
    m.GetValue(1).SetValue(y);
    m.SetLaserSetup(setup);
    m.SetDateTime(taken);
    m.Select(selected);
    return plane.AddMeasurement(m, false);
}

inline QDateTime At(int day, int hour = 8)
{
    return QDateTime(QDate(2024, 5, day), QTime(hour, 0), Qt::UTC);
}
