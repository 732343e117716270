/*
 * Builds the bore job that FullBoreJobListing shows converted, in a fixed order: properties, the
 * two laser setups, nine elements with their planes, the groups and the job's line, then the
 * measurements and splice items. The measurements and splice items find setups by index and planes
 * by element and plane number. The model hands out ids in call order, so moving these calls
 * renumbers the {S}, {P} and {G} places in the listing.
 */
#include "FullBoreJob.h"

#include "CBHElement.h"
#include "CBHGroup.h"
#include "CBHLaserSetup.h"
#include "CBHLinePreset.h"
#include "CBHMeasurementPlane.h"
#include "CBHMeasurementXyAbsolute.h"
#include "CBHMeasurementXyManual.h"
#include "CBHMeasurementXyMove.h"
#include "CBHMeasurementXyOrthodoxTurbine.h"
#include "CBHMeasurementXyOval.h"
#include "CBHMeasurementXyTwoPoints.h"
#include "CBHMeasuringUnit.h"
#include "CBHNameGenerator.h"
#include "CBHOverhaulStructure.h"
#include "CBHResultType.h"
#include "CBHResultXy.h"
#include "CBHSplice.h"
#include "CBHSpliceTable.h"
#include "CBHSpliceTableItem.h"
#include "CBHTrendPoint.h"

#include <QDateTime>
#include <QTimeZone>

namespace
{
// Whole hours in UTC on one fixed month; the listing prints them with a Z suffix.
QDateTime At(int day, int hour)
{
    return QDateTime(QDate(2024, 5, day), QTime(hour, 0), QTimeZone::utc());
}

CBHTrendPoint Trend(double x, double y, double angle, int day, bool collected)
{
    // collected becomes collectedInTrendScreen in the listing; values 3 and 4 are zeroed and read
    // 0 there.
    CBHTrendPoint point(collected);
    point.SetValue1(x);
    point.SetValue2(y);
    point.SetValue3(0.0);
    point.SetValue4(0.0);
    // Given in degrees; the listing shows radians as a float, so 90 reads 1.5707964.
    point.SetAngle(angle);
    point.SetDateTime(At(day, 9));
    return point;
}

// A fixed laser with laser, sensor and control sensor and two trend points;
// a rotating laser of its own name, not selected.
void AddSetups(CBHOverhaul& job)
{
    CBHLaserSetup* fixed = job.AddLaserSetup(1);
    fixed->SetName(QStringLiteral("Main laser"));
    fixed->SetDateTime(At(6, 8));
    fixed->SetDirection(1);
    fixed->GetDriftErrorLimit().SetValue(0.03);
    // All three units must exist before GetLaser and GetSensor are dereferenced below.
    fixed->CreateLaser();
    fixed->CreateSensor();
    fixed->CreateControlSensor();
    fixed->SetControlSensorEnabled(true);
    fixed->GetLaser()->SetLaserType(3);
    fixed->GetLaser()->SetLaserSerialNumber(QStringLiteral("L-100"));
    CBHMeasuringUnit& sensor = *fixed->GetSensor();
    sensor.SetSensorType(2);
    sensor.SetAveraging(5);
    sensor.SetSensorSerialNumber(QStringLiteral("S-200"));
    sensor.SetAddress(3);
    sensor.SetPort(1);
    // Lists as the decimal 177789161760246, the same 48-bit value; the laser's address, never set,
    // reads 0.
    sensor.SetBluetoothAddress(0x0000A1B2C3D4E5F6);
    sensor.SetBluetoothDeviceName(QStringLiteral("Sensor S-200"));
    fixed->AddTrendPoint(Trend(0.01, -0.02, 0.0, 6, true));
    // The second point is at 90 degrees and not collected, so it lists as angle 1.5707964 with
    // collectedInTrendScreen false.
    fixed->AddTrendPoint(Trend(0.02, -0.01, 90.0, 7, false));

    // Only name, time and selection are set; the listing shows its default drift limit 0.05,
    // direction 1 and no units.
    CBHLaserSetup* rotating = job.AddLaserSetup(2);
    rotating->SetName(QStringLiteral("Rotor"));
    rotating->SetDateTime(At(7, 8));
    rotating->SetSelected(false);
}

CBHMeasurementPlane* PlaneOf(CBHOverhaul& job, const CBHElement* element, int n)
{
    // Callers dereference the result, so n must lie within the element's planes: element 3 has
    // three, element 4 four, element 8 two, the rest one.
    return job.GetStructure().GetPlaneOfElement(element->GetId(), n);
}

void Take(CBHMeasurementXy& m, CBHLaserSetup* setup, int day, CBHMeasurementPlane* plane)
{
    m.SetLaserSetup(setup);
    m.SetDateTime(At(day, 12));
    // Setup and time are set before the measurement goes onto the plane.
    plane->AddMeasurement(m, false);
}

void AddMeasurements(CBHOverhaul& job, const QList<CBHElement*>& elements)
{
    // Indexes 0 and 1 follow the AddLaserSetup order, so AddSetups must run first.
    CBHLaserSetup* fixed = job.GetLaserSetup(0);
    CBHLaserSetup* rotating = job.GetLaserSetup(1);

    // Manual measurements in both input modes at the bearing.
    CBHMeasurementXyManual readings;
    // Input mode 0 lists as a dial indicator measurement with five readings, input mode 1 as a
    // manual one with two values.
    readings.SetInputMode(0);
    for (int position = 0; position < 4; ++position)
        readings.GetRadialReading(position).SetValue(0.1 * (position + 1));
    Take(readings, fixed, 8, PlaneOf(job, elements[0], 0));
    CBHMeasurementXyManual values;
    values.SetInputMode(1);
    values.GetValue(0).SetValue(0.02);
    values.GetValue(1).SetValue(-0.01);
    values.Select(true);
    Take(values, fixed, 8, PlaneOf(job, elements[0], 0));

    // Ovals in modes 1 to 4 with algorithms 0 to 3 at the bore; the first
    // with a laser drift and an extended range.
    for (int mode = 1; mode <= 4; ++mode)
    {
        CBHMeasurementXyOval oval;
        oval.SetMeasurementMode(mode);
        // Algorithms 0 to 3 list as curveApproximation 0 to 3, and modes 1 to 4 as measurementMode
        // 4, 12, 1, 2.
        oval.SetAlgorithm(mode - 1);
        // The first point's x is 0.1 times the mode, so 0.1 to 0.4, and the second point's x is
        // its negative at 180 degrees.
        oval.AddPoint(0.1 * mode, 0.2, 0.0, 0.0, 0.0);
        oval.AddPoint(-0.1 * mode, 0.1, 0.0, 0.0, 180.0);
        if (mode == 1)
        {
            oval.GetTemperature().SetValue(21.5);
            oval.SetBasementAngle(2.0);
            oval.SetDriftStartPoint(Trend(0.01, -0.02, 0.0, 6, true));
            oval.SetDriftEndPoint(Trend(0.03, 0.0, 0.0, 9, false));
            // Captures (0.5, 0.25) and (0.25, 0.5); the listed extendVector is (0.25, -0.25), the
            // first minus the second.
            oval.StartExtend();
            oval.CaptureExtendPoint(CBMeasuredPoint(0.5, 0.25, 0.0, 0.0, 0.0));
            oval.CaptureExtendPoint(CBMeasuredPoint(0.25, 0.5, 0.0, 0.0, 0.0));
            oval.ApplyExtend();
        }
        Take(oval, fixed, 9, PlaneOf(job, elements[2], 0));
    }

    // Moves in each direction at the four-plane bore; the last carried over.
    for (int direction = 0; direction <= 2; ++direction)
    {
        CBHMeasurementXyMove move;
        move.SetDirection(direction);
        // Only direction 2 uses move mode 1, which lists as moveMode true.
        move.SetMoveMode(direction == 2 ? 1 : 0);
        move.SetSensorDistance(350.0);
        // The second value is -0.05 times (direction + 1): -0.05, -0.1, -0.15.
        move.SetMoveValues(CBHResultXy(0.1, -0.05 * (direction + 1)));
        move.AddPoint(-3.0, 0.0, 0.0, 0.0, 0.0);
        move.AddPoint(1.0, 2.0, 0.0, 0.0, 0.0);
        // The plane index is the direction, so the moves sit on the first three of the element's
        // four planes and the last stays empty.
        Take(move, fixed, 10, PlaneOf(job, elements[4], direction));
    }

    // Absolute, two points and turbine at the two-plane bore and the seal.
    CBHMeasurementXyAbsolute absolute;
    absolute.AddPoint(0.3, 0.4, 0.0, 0.0, 0.0);
    Take(absolute, fixed, 11, PlaneOf(job, elements[8], 0));
    CBHMeasurementXyTwoPoints two;
    two.AddPoint(0.1, 0.2, 0.0, 0.0, 90.0);
    two.AddPoint(0.3, 0.4, 0.0, 0.0, 270.0);
    // The only measurement on the rotating setup, listed with laserSetup {S2}.
    Take(two, rotating, 11, PlaneOf(job, elements[8], 1));
    CBHMeasurementXyOrthodoxTurbine turbine;
    turbine.AddPoint(0.1, 0.2, 0.0, 0.0, 0.0);
    turbine.AddPoint(0.3, 0.4, 0.0, 0.0, 180.0);
    turbine.Select(true);
    // A turbine has four point slots; the points at 0 and 180 degrees land in slots 0 and 2, and
    // slots 1 and 3 list as undefined.
    Take(turbine, fixed, 12, PlaneOf(job, elements[1], 0));
}

void AddSplice(CBHOverhaul& job, const QList<CBHElement*>& elements)
{
    // Items point at setups and planes by id, so the setups and the structure must exist first.
    CBHSpliceTable& table = job.GetSplice().GetSpliceTable();
    CBHSpliceTableItem* twoPlanes = table.AddItem();
    twoPlanes->SetReferenceSetupId(job.GetLaserSetup(0)->GetId());
    twoPlanes->SetLaserSetupId(job.GetLaserSetup(1)->GetId());
    twoPlanes->SetMethod(1);
    twoPlanes->SetTransformation(0, 0.001, 0.2);
    twoPlanes->SetTransformation(1, -0.002, 0.1);
    twoPlanes->AddPlaneId(PlaneOf(job, elements[0], 0)->GetId());
    twoPlanes->AddPlaneId(PlaneOf(job, elements[8], 1)->GetId());
    // The best fit sets no transformation, so its slopes and offsets list as undefined.
    CBHSpliceTableItem* bestFit = table.AddItem();
    bestFit->SetReferenceSetupId(job.GetLaserSetup(1)->GetId());
    bestFit->SetLaserSetupId(job.GetLaserSetup(0)->GetId());
    bestFit->SetMethod(0);
    bestFit->AddPlaneId(PlaneOf(job, elements[2], 0)->GetId());
}
} // namespace

void SetFullJobProperties(CBHOverhaul& job)
{
    // The getters return references that are assigned directly.
    job.GetId() = QStringLiteral("JOB-7");
    job.GetCreatorName() = QStringLiteral("Ann");
    job.GetModifierName() = QStringLiteral("Bo");
    job.GetCreatingDeviceId() = QStringLiteral("TV-0001");
    job.GetModifyingDeviceId() = QStringLiteral("TV-0042");
    job.GetCreationDate() = At(6, 10);
    // A default QDateTime is null and lists as modifiedDate null.
    job.GetModificationDate() = QDateTime();

    CBHOverhaulProperties& p = job.GetProperties();
    p.SetName(QStringLiteral("Stern line"));
    p.SetSerialNumber(QStringLiteral("SN-77"));
    p.SetVisibleDistances(0);
    p.SetViewType(1);
    p.SetOptionA(false);
    p.SetOptionB(true);
    p.SetCoordinateSystem(1);
    p.SetScaling(2);
    p.GetFirstScale().SetValue(2.5);
    p.GetSecondScale().SetValue(0.5);
    p.SetLabelsVH(3);
    p.SetFirstUserAxisLabel(QStringLiteral("Up"));
    p.SetSecondUserAxisLabel(QStringLiteral("Port"));
    p.SetOptionBits(3);
    p.SetCycleFlags(10);
    p.SetOptionD(2);
    p.SetOptionC(4);
    // These averagings list as firstAveraging 5 and secondAveraging 7.
    p.SetFirstAveraging(256);
    p.SetSecondAveraging(1024);
    p.SetOptionE(2);
    p.SetOptionF(1);
    p.SetOptionG(true);
    p.SetOptionH(true);
    p.SetHighResolution();
    p.RaiseVersion(3);

    CBHResultType& r = job.GetResultType();
    r.SetType(1);
    r.SetReferenceLine(1);
    r.SetOptimizing(0);
    r.SetViewType(2);
    job.GetStructure().GetNameGenerator().SetNamingSchema(4);
}

std::unique_ptr<CBHOverhaul> FullBoreJob()
{
    auto job = std::make_unique<CBHOverhaul>();
    SetFullJobProperties(*job);
    AddSetups(*job);

    // One element of each type 0 to 8 along the axis; the bore named by the
    // user, the bearing round and with a preset, the marker with one that
    // the host does not take.
    CBHOverhaulStructure& structure = job->GetStructure();
    QList<CBHElement*> elements;
    // Each element's planes start at its position and step by 10: element 3's planes list at 700,
    // 710, 720, element 4's at 1000 to 1030.
    const double positions[] = {100, 300, 500, 700, 1000, 1400, 1600, 1800, 2000};
    for (int type = 0; type <= 8; ++type)
    {
        // Only type 2 gets a user name; the empty text leaves the others named automatically, such
        // as "A9".
        elements.append(structure.AddElement(type, positions[type],
                                             type == 2 ? QStringLiteral("Stern tube") : QString()));
    }
    // The value and its text both appear in the listing: angle 30 "30".
    elements[0]->SetAngle(30.0, QStringLiteral("30"));
    elements[0]->SetCircularShape(true);
    elements[0]->SetPresetEnabled(true);
    elements[0]->GetLinePreset().SetPreset(0, 0, 0.1);
    elements[0]->GetLinePreset().SetPreset(1, 0, -0.2);
    // The preset is enabled here, yet the listing shows this element with presetEnabled false and
    // both reference planes none.
    elements[5]->SetPresetEnabled(true);
    CBHMeasurementPlane* bearing = PlaneOf(*job, elements[0], 0);
    bearing->SetDiameter(250.0);
    bearing->SetCorrectionMethod(0);
    bearing->SetIncluded(true);
    CBHMeasurementPlane* bore = PlaneOf(*job, elements[2], 0);
    // Lists as correctionMethod 3 with included false; the other planes keep method 2.
    bore->SetCorrectionMethod(2);
    bore->SetIncluded(false);

    // Two lines and a lower group in the first; the second line with its
    // own prefix and a preset.
    CBHGroup* first = structure.AddGroup(1, elements[0], elements[4], QString());
    CBHGroup* second = structure.AddGroup(1, elements[5], elements[8], QString());
    second->SetPrefix(QStringLiteral("S"));
    second->SetPresetEnabled(true);
    second->GetAngle().SetValue(15.0);
    second->GetLinePreset().SetPlaneId(0, PlaneOf(*job, elements[6], 0)->GetId());
    second->GetLinePreset().SetPreset(0, 0, 0.05);
    second->GetLinePreset().SetPreset(1, 0, 0.06);
    // A level-2 group over elements 3 and 4, listed as type 3 named "Aft" with planes P4 to P10.
    structure.AddGroup(2, elements[3], elements[4], QStringLiteral("Aft"));
    // Set after all groups exist; the first group lists at position 90.
    first->SetPosition(90.0);

    // The job's line from the bearing to the two-plane bore.
    CBHLinePreset& line = job->GetLinePreset();
    line.SetPlaneId(0, PlaneOf(*job, elements[0], 0)->GetId());
    line.SetPlaneId(1, PlaneOf(*job, elements[8], 1)->GetId());
    line.SetPreset(0, 0, 0.0);
    // Preset indexes are plane then axis, so only preset[1][1] is 0.5; preset[0][0] reads 0 rather
    // than undefined.
    line.SetPreset(1, 1, 0.5);

    // Measurements and splice items look up planes, so they come after the structure is complete.
    AddMeasurements(*job, elements);
    AddSplice(*job, elements);
    return job;
}
