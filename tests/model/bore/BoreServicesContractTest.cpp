// What the device modules rely on of the bore model, one statement a row.
#include "BoreTestModel.h"
#include "CBHElement.h"
#include "CBHLaserSetup.h"
#include "CBHLinePreset.h"
#include "CBHMeasurementPlane.h"
#include "CBHMeasurementXyAbsolute.h"
#include "CBHMeasurementXyManual.h"
#include "CBHMeasurementXyMove.h"
#include "CBHMeasurementXyOrthodoxTurbine.h"
#include "CBHMeasurementXyTwoPoints.h"
#include "CBHOverhaul.h"
#include "CBHOverhaulProperties.h"
#include "CBHOverhaulStructure.h"
#include "CBHPolygon.h"
#include "CBHResultPlane.h"
#include "CBHResultXy.h"
#include "CBHSpliceTableItem.h"
#include "CBHTrendPoint.h"
#include "CBMeasuredPoint.h"
#include "OverhaulFixtures.h"
#include "Undefined.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace
{
// One row of the contract: the statement text shown in the failure trace, and a check that returns
// whether it holds.
struct SStatement
{
    const char* statement;
    std::function<bool()> holds;
};

// Whether the element's angle check takes degrees and refuses
// outsideDegrees.
bool ChecksAngle(CBHElement& element, double degrees, double outsideDegrees)
{
    // Both checks share one message; only their results count.
    QString message;
    // The angle must accept degrees and refuse outsideDegrees; both calls have to agree for the
    // row to hold.
    return element.GetAngle().Validate(&message, degrees) &&
           !element.GetAngle().Validate(&message, outsideDegrees);
}

// The shown result of a job's only plane, measured at (0.1, 0.2), after
// Recalculate(0) in coordinate system `system`.
CBHResultXy ShownResult(int system)
{
    // A new job with one fixed setup and one type 2 element, whose only plane gets a manual
    // measurement.
    CBHOverhaul job;
    CBHLaserSetup* setup = job.AddLaserSetup(1);
    CBHElement* element = job.GetStructure().AddElement(2, 100.0, QString());
    // On any failed step a default-constructed result is returned instead of a plane result.
    if (!element || !AddManual(*PlaneOf(job, element), setup, 0.1, 0.2, At(1)))
        return CBHResultXy();
    // Type, optimizing and line preset are set to 0, so only the coordinate system differs between
    // calls.
    job.GetResultType().SetType(0);
    job.GetResultType().SetOptimizing(0);
    job.GetResultType().SetLinePreset(0);
    job.GetProperties().SetCoordinateSystem(system);
    // Recalculate fills the polygon's plane results, and GetPlaneResult then reads index 0, the
    // job's only plane.
    if (!job.GetPolygon()->Recalculate(nullptr))
        return CBHResultXy();
    return job.GetPolygon()->GetPlaneResult(0);
}

bool SamePoint(const CBMeasuredPoint& point, double v1, double angle)
{
    // Exact comparison: the values are stored and read back, not computed.
    return point.GetValue1() == v1 && point.GetAngle() == angle;
}

// Each row builds its own objects, so no row depends on another or on the order of the rows.
const SStatement statements[] = {
    {"GetRadialReading: index 0..3; any other index is taken as 0",
     [] {
         CBHMeasurementXyManual m;
         m.GetRadialReading(0).SetValue(0.1);
         m.GetRadialReading(3).SetValue(0.4);
         // The const reference selects the const overload, so the reads go through it and not
         // through the overload the writes used.
         const CBHMeasurementXyManual& c = m;
         // Indices 4 and -1 both fall back to index 0's reading of 0.1.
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
         // Of the five arguments only the first value and the 45 degree angle are checked back.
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
         // The point at 180 degrees lands at index 2, index 0 stays undefined, and index 7 hands
         // back the same object as index 0.
         return SamePoint(m.GetPoint(2), 0.1, 180.0) && !m.GetPoint(0).IsDefined(false) &&
                &m.GetPoint(7) == &m.GetPoint(0);
     }},
    {"CBHOverhaul::AddLaserSetup: type 0 -> null; else a new setup of that type, appended",
     [] {
         CBHOverhaul job;
         CBHLaserSetup* setup = job.AddLaserSetup(2);
         // Type 0 adds nothing, so the count stays 1, with the type 2 setup at index 0.
         return job.AddLaserSetup(0) == nullptr && setup && setup->GetType() == 2 &&
                job.GetLaserSetupCount() == 1 && job.GetLaserSetup(0) == setup;
     }},
    {"CBHOverhaul::RemoveLaserSetupAt: out of the list, still a child of the job",
     [] {
         CBHOverhaul job;
         CBHLaserSetup* setup = job.AddLaserSetup(1);
         // The removed setup stays a Qt child of the job, so the pointer is still valid for the
         // parent check.
         return job.RemoveLaserSetupAt(0) && job.GetLaserSetupCount() == 0 &&
                setup->parent() == &job;
     }},
    {"CBHOverhaul::GetLaserSetup: null outside the list",
     [] {
         CBHOverhaul job;
         return job.GetLaserSetup(0) == nullptr && job.GetLaserSetup(-1) == nullptr;
     }},
    {"CBHLaserSetup::AddTrendPoint: false when X or Y is -999.666; else appended, measured",
     [] {
         CBHOverhaul job;
         CBHLaserSetup* setup = job.AddLaserSetup(1);
         const bool refused =
             !setup->AddTrendPoint(CBMeasuredPoint(UNDEFINED_DOUBLE, 0.1, 0.0, 0.0, 0.0));
         // The point with an undefined X is refused and nothing is stored, so after the good point
         // the count is 1 and index 1 answers null.
         return refused && setup->AddTrendPoint(CBMeasuredPoint(0.1, 0.2, 0.0, 0.0, 0.0)) &&
                setup->GetTrendPointCount() == 1 && setup->IsMeasured() &&
                setup->GetTrendPoint(1) == nullptr;
     }},
    {"CBHOverhaulStructure::GetPlaneIndex: -1 when absent or planeId < 0",
     [] {
         CBHOverhaul job;
         CBHElement* element = job.GetStructure().AddElement(2, 100.0, QString());
         if (!element)
             return false;
         // The id of the element's first plane; id + 1000 is expected to match no plane.
         const int id = job.GetStructure().GetPlaneOfElement(element->GetId(), 0)->GetId();
         return job.GetStructure().GetPlaneIndex(-1) == -1 &&
                job.GetStructure().GetPlaneIndex(id + 1000) == -1 &&
                job.GetStructure().GetPlaneIndex(id) == 0;
     }},
    {"CBHOverhaulStructure::AddGroup: other types -> null",
     [] {
         CBHOverhaul job;
         CBHElement* element = job.GetStructure().AddElement(2, 100.0, QString());
         // Group type 3 is refused even with a valid element as both ends.
         return element && job.GetStructure().AddGroup(3, element, element, QString()) == nullptr;
     }},
    {"CBHLinePreset::GetPlaneId: -1 = none",
     [] {
         CBHOverhaul job;
         return job.GetLinePreset().GetPlaneId(0) == -1 && job.GetLinePreset().GetPlaneId(1) == -1;
     }},
    {"CBHSpliceTableItem::GetPlaneId: -1 when out of range",
     [] {
         CBHSpliceTableItem item;
         item.AddPlaneId(7);
         // Adding 7 twice stores it once, so index 1 is out of range.
         item.AddPlaneId(7);
         return item.GetPlaneCount() == 1 && item.GetPlaneId(0) == 7 && item.GetPlaneId(1) == -1;
     }},
    {"CBHMeasurementXy::GetDateTime: default 1900-01-01",
     [] { return CBHMeasurementXyManual().GetDateTime().date() == QDate(1900, 1, 1); }},
    {"CBHResultPlane::GetSupportPointCount: 0 without element",
     [] { return CBHResultPlane(0.0).GetSupportPointCount() == 0; }},
    {"CBHResultXy(double x, double y): the deviation undefined",
     [] {
         CBHResultXy r(0.1, 0.2);
         return r.GetX() == 0.1 && r.GetY() == 0.2 && r.GetDeviation() == UNDEFINED_DOUBLE;
     }},
    {"CBHElement::SetCircularShape: a new element checks its angle in 0..360 degrees",
     [] {
         CBHElement element;
         return ChecksAngle(element, 45.0, 361.0);
     }},
    {"CBHElement::SetCircularShape: with the flag the angle check is kind 6 (0..360)",
     [] {
         CBHElement element;
         element.SetCircularShape(false);
         // Turning the flag off and on again brings back the 0..360 check.
         element.SetCircularShape(true);
         return element.IsCircularShape() && ChecksAngle(element, 45.0, 361.0);
     }},
    {"CBHElement::SetCircularShape: without it kind 8 (90..270), also when unchanged",
     [] {
         CBHElement element;
         element.SetCircularShape(false);
         // Both limits are tried: 90 and 270 are accepted, 45 and 271 refused.
         return !element.IsCircularShape() && ChecksAngle(element, 90.0, 45.0) &&
                ChecksAngle(element, 270.0, 271.0);
     }},
    {"CBHPolygon::Recalculate(0): false without overhaul",
     [] { return !CBHPolygon(nullptr).Recalculate(nullptr); }},
    {"CBHPolygon::GetPlaneResult: the plane's values after Recalculate(0)",
     [] {
         const CBHResultXy shown = ShownResult(0);
         // Compared within 1e-9, since Recalculate computes the result rather than copying it.
         return std::abs(shown.GetX() - 0.1) < 1e-9 && std::abs(shown.GetY() - 0.2) < 1e-9;
     }},
    {"CBHPolygon::GetPlaneResult: X negated when the coordinate system is 1",
     [] {
         const CBHResultXy shown = ShownResult(1);
         // Coordinate system 1 turns X into -0.1 and leaves Y unchanged.
         return std::abs(shown.GetX() + 0.1) < 1e-9 && std::abs(shown.GetY() - 0.2) < 1e-9;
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
    // Held for the whole loop, because the rows that add elements depend on the bore settings
    // layer being in place.
    BoreSettingsScope settings;
    for (const SStatement& row : statements)
    {
        // The trace names the failing row's statement.
        SCOPED_TRACE(row.statement);
        EXPECT_TRUE(row.holds());
    }
}
