/*
 * Checks the instrument-to-host converter's static pieces without any job. Each enumeration map is
 * run against a table of instrument and host values. The two maps that combine two instrument
 * fields get their own tables. Times are converted to whole seconds, and a host trend point is
 * built from a source point and later refilled. Every row goes through the map and is compared
 * with its expected host value, and the map name and input appear in the failure trace.
 */
#include "CAxoHollinTrendPoint.h"
#include "CAxoSettings.h"
#include "CBHTrendPoint.h"
#include "CConverterOstrelBrevikToPCQuillet.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Engine = CConverterOstrelBrevikToPCQuillet;

// One enumeration map under test: its name for the trace, the static map function, and the value
// pairs it must produce in order.
struct SMapCase
{
    const char* map;
    std::function<int(int)> function;
    std::vector<std::pair<int, int>> cases; // instrument value, host value; the last rows "else"
};

const std::vector<SMapCase>& MapCases()
{
    // Built on the first call and shared by later calls. The trailing rows of each map use inputs
    // outside its table. For MapBoreType, 9 and -1 both give 0, while instrument 8 sits between 2
    // and 3 and lands on host 4.
    static const std::vector<SMapCase> cases = {
        {"MapResultViewType", Engine::MapResultViewType, {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {-1, 0}}},
        {"MapResultType", Engine::MapResultType, {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {-1, 2}}},
        {"MapAxisNameMode",
         Engine::MapAxisNameMode,
         {{1, 1}, {0, 2}, {2, 3}, {3, 4}, {4, 0}, {-1, 0}}},
        {"MapCoordinateSystem", Engine::MapCoordinateSystem, {{0, 0}, {1, 1}, {2, 0}, {-1, 0}}},
        {"MapNamingSchema",
         Engine::MapNamingSchema,
         {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 0}, {-1, 0}}},
        {"MapLaserSetupType", Engine::MapLaserSetupType, {{1, 2}, {2, 1}, {3, 3}, {0, 0}, {4, 0}}},
        {"MapLaserType",
         Engine::MapLaserType,
         {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 0}, {-1, 0}}},
        {"MapSensorType", Engine::MapSensorType, {{1, 1}, {2, 2}, {0, 0}, {3, 0}}},
        {"MapLaserSetupDirection", Engine::MapLaserSetupDirection, {{0, 1}, {1, 2}, {2, 0}, {-1, 0}}},
        {"MapBoreType",
         Engine::MapBoreType,
         {{0, 1}, {1, 2}, {2, 3}, {8, 4}, {3, 5}, {4, 6}, {5, 7}, {6, 8}, {7, 9}, {9, 0}, {-1, 0}}},
        {"MapGroupType", Engine::MapGroupType, {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {-1, 0}}},
        {"MapCorrectionMethod", Engine::MapCorrectionMethod, {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {-1, 0}}},
        {"MapSpliceMethod", Engine::MapSpliceMethod, {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {-1, 0}}},
        {"MapCurveApproximation",
         Engine::MapCurveApproximation,
         {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {-1, 0}}},
        // 0: the host measurement keeps its own mode.
        {"MapOvalMode", Engine::MapOvalMode, {{1, 4}, {2, 12}, {3, 1}, {4, 2}, {0, 0}, {5, 0}}},
        {"MapMoveDirection", Engine::MapMoveDirection, {{0, 9}, {1, 10}, {2, 8}, {3, 8}, {-1, 8}}},
    };
    return cases;
}
} // namespace

TEST(CConverterOstrelBrevikToPCQuilletMaps, EnumerationsByTable)
{
    for (const SMapCase& map : MapCases())
    {
        for (const auto& [instrument, host] : map.cases)
        {
            SCOPED_TRACE(std::string(map.map) + " of " + std::to_string(instrument));
            // EXPECT_EQ does not stop the loop, so every row of every map is checked even after
            // one fails.
            EXPECT_EQ(map.function(instrument), host);
        }
    }
}

TEST(CConverterOstrelBrevikToPCQuilletMaps, ReferenceTypeByReferenceLineAndOptimizing)
{
    const struct
    {
        int referenceLine, optimizing, host;
    } cases[] = {{0, 0, 1}, {0, 1, 2}, {1, 0, 5}, {1, 1, 6}, {2, 0, 0}, {0, 2, 0}, {-1, 1, 0}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(Engine::MapReferenceType(c.referenceLine, c.optimizing), c.host)
            << c.referenceLine << ", " << c.optimizing;
    }
}

TEST(CConverterOstrelBrevikToPCQuilletMaps, PlaneTypeByElementTypeAndPlaneType)
{
    const struct
    {
        // Element type 5 gives 3 whatever the plane type, even 7. With element type 2, plane type
        // 0 gives 1 and plane type 1 gives 2, and element type 8 with plane type 1 also gives 2.
        // Plane types 2 and -1 give 0.
        int elementType, planeType, host;
    } cases[] = {{5, 0, 3}, {5, 1, 3}, {5, 7, 3}, {2, 0, 1}, {2, 1, 2}, {8, 1, 2}, {2, 2, 0}, {0, -1, 0}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(Engine::MapPlaneType(c.elementType, c.planeType), c.host)
            << "element type " << c.elementType << ", plane type " << c.planeType;
    }
}

TEST(CConverterOstrelBrevikToPCQuilletMaps, TimesAreWholeSecondsSince1970)
{
    // All instants are built in UTC, so the expected seconds do not depend on the machine's local
    // zone.
    const QTimeZone utc = QTimeZone::utc();
    const struct
    {
        const char* name;
        QDateTime time;
        // Seconds are rounded down. The 999 ms of the first row are dropped, and 23:59:59.500 on
        // the last day of 1969 gives -1, not 0, so instants before 1970 floor rather than truncate
        // toward zero. A null QDateTime gives CAxoSettings::NULL_TIME.
        std::int64_t seconds;
    } cases[] = {
        {"an instant", QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9, 999), utc), 1709622489},
        {"1900 survives", QDateTime(QDate(1900, 1, 1), QTime(0, 0), utc), -2208988800},
        {"half a second before 1970", QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59, 500), utc),
         -1},
        {"null", QDateTime(), CAxoSettings::NULL_TIME},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Engine::ToPCTime(c.time), c.seconds) << c.name;
}

TEST(CConverterOstrelBrevikToPCQuilletMaps, PointsTakeRadiansAndKeepUndefinedValues)
{
    // Only values 1 and 4 are set on the source; values 2 and 3 stay unset so the test can check
    // they arrive undefined.
    CBHTrendPoint source(1);
    source.SetValue1(0.25);
    source.SetValue4(-0.5);
    source.SetAngle(180.0);
    source.SetEnabled(false);
    source.SetDateTime(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9), QTimeZone::utc()));
    // CreateTrendPoint returns a new point that the caller must release; ReleaseInstance at the
    // end does so.
    CAxoHollinTrendPoint* point = Engine::CreateTrendPoint(source);
    // Value 1 lands at plane 0, orientation 0 and value 4 at plane 1, orientation 1; the two unset
    // values come out as CAxoSettings::UNDEFINED.
    EXPECT_EQ(point->GetValue(0, 0), 0.25f);
    EXPECT_EQ(point->GetValue(0, 1), CAxoSettings::UNDEFINED);
    EXPECT_EQ(point->GetValue(1, 0), CAxoSettings::UNDEFINED);
    EXPECT_EQ(point->GetValue(1, 1), -0.5f);
    // 180 degrees becomes pi radians; EXPECT_FLOAT_EQ allows for float rounding of the result.
    EXPECT_FLOAT_EQ(point->GetAngle(), 3.14159265f);
    EXPECT_FALSE(point->IsEnabled());
    // The same instant as the first time case, so the same 1709622489 seconds.
    EXPECT_EQ(point->GetTime(), 1709622489);
    EXPECT_TRUE(point->IsCollectedInTrendScreen());
    // ToPCPoint refills an existing point from the source. A source angle of -999.666 must come
    // out as CAxoSettings::UNDEFINED rather than be converted to radians.
    source.SetAngle(-999.666);
    Engine::ToPCPoint(*point, source);
    EXPECT_EQ(point->GetAngle(), CAxoSettings::UNDEFINED);
    point->ReleaseInstance();
}
