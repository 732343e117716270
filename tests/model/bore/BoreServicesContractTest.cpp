// What the device modules rely on of the bore model, one statement a row.
#include "BoreTestModel.h"
#include "CBHMeasurementXyAbsolute.h"
#include "CBHMeasurementXyManual.h"
#include "CBHMeasurementXyMove.h"
#include "CBHMeasurementXyOrthodoxTurbine.h"
#include "CBHMeasurementXyTwoPoints.h"
#include "CBHResultXy.h"
#include "CBHTrendPoint.h"
#include "CBMeasuredPoint.h"
#include "Undefined.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
struct SStatement
{
    const char* statement;
    std::function<bool()> holds;
};

bool SamePoint(const CBMeasuredPoint& point, double v1, double angle)
{
    return point.GetValue1() == v1 && point.GetAngle() == angle;
}

const SStatement statements[] = {
    {"GetRadialReading: index 0..3; any other index is taken as 0",
     [] {
         CBHMeasurementXyManual m;
         m.GetRadialReading(0).SetValue(0.1);
         m.GetRadialReading(3).SetValue(0.4);
         const CBHMeasurementXyManual& c = m;
         return c.GetRadialReading(4).GetValue() == 0.1 && c.GetRadialReading(-1).GetValue() == 0.1 &&
                c.GetRadialReading(3).GetValue() == 0.4;
     }},
    {"GetValue: index 0 X, 1 Y; second overload",
     [] {
         CBHMeasurementXyManual m;
         m.GetValue(0).SetValue(0.2);
         m.GetValue(1).SetValue(-0.3);
         const CBHMeasurementXyManual& c = m;
         return c.GetValue(0).GetValue() == 0.2 && c.GetValue(1).GetValue() == -0.3;
     }},
    {"SetInputMode: default 1",
     [] { return CBHMeasurementXyManual().GetInputMode() == 1; }},
    {"CBHMeasurementXyMove::GetDirection: default 2",
     [] { return CBHMeasurementXyMove().GetDirection() == 2; }},
    {"CBHMeasurementXyMove::GetSensorDistance: default -999.666",
     [] { return CBHMeasurementXyMove().GetSensorDistance() == UNDEFINED_DOUBLE; }},
    {"CBHMeasurementXyAbsolute: its one point is read back",
     [] {
         CBHMeasurementXyAbsolute m;
         m.AddPoint(0.5, 0.6, 0.7, 0.8, 45.0);
         return SamePoint(m.GetPoint(), 0.5, 45.0);
     }},
    {"CBHMeasurementXyTwoPoints: its two points are read back by index",
     [] {
         CBHMeasurementXyTwoPoints m;
         m.AddPoint(0.1, 0.2, 0.0, 0.0, 90.0);
         m.AddPoint(0.3, 0.4, 0.0, 0.0, 270.0);
         return SamePoint(m.GetPoint(0), 0.1, 90.0) && SamePoint(m.GetPoint(1), 0.3, 270.0);
     }},
    {"CBHMeasurementXyOrthodoxTurbine: four points by clock position",
     [] {
         CBHMeasurementXyOrthodoxTurbine m;
         m.AddPoint(0.1, 0.2, 0.0, 0.0, 180.0);
         return SamePoint(m.GetPoint(2), 0.1, 180.0) && !m.GetPoint(0).IsDefined(false) &&
                &m.GetPoint(7) == &m.GetPoint(0);
     }},
    {"CBHResultXy(double x, double y): the deviation undefined",
     [] {
         CBHResultXy r(0.1, 0.2);
         return r.GetX() == 0.1 && r.GetY() == 0.2 && r.GetDeviation() == UNDEFINED_DOUBLE;
     }},
    {"CBHTrendPoint(int collected): all values -999.666, the collected flag",
     [] {
         CBHTrendPoint p(1);
         return p.GetValue1() == UNDEFINED_DOUBLE && p.GetAngle() == UNDEFINED_DOUBLE &&
                p.IsCollectedInTrendScreen();
     }},
};
} // namespace

TEST(BoreServicesContract, EveryStatementHolds)
{
    BoreSettingsScope settings;
    for (const SStatement& row : statements)
    {
        SCOPED_TRACE(row.statement);
        EXPECT_TRUE(row.holds());
    }
}
