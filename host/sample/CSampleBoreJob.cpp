#include "CSampleBoreJob.h"

#include "CBHElement.h"
#include "CBHGroup.h"
#include "CBHLaserSetup.h"
#include "CBHLinePreset.h"
#include "CBHMeasurementPlane.h"
#include "CBHMeasurementXyManual.h"
#include "CBHMeasurementXyOval.h"
#include "CBHMeasuringUnit.h"
#include "CBHOverhaul.h"
#include "CBHOverhaulProperties.h"
#include "CBHOverhaulStructure.h"
#include "CBHTrendPoint.h"

#include <QDateTime>
#include <QTimeZone>

#include <cmath>

namespace
{
// Element types of the instrument's list.
constexpr int bearingType = 0;
constexpr int sealType = 1;
constexpr int boreType = 2;
// A line of the job; a laser setup of a fixed laser.
constexpr int lineGroup = 1;
constexpr int fixedLaser = 1;
// Manual input of four dial readings; an oval measured at chosen angles.
constexpr int dialReadings = 0;
constexpr int ovalMode = 1;

QDateTime At(int day, int hour, int minute)
{
    return QDateTime(QDate(2024, 6, day), QTime(hour, minute), QTimeZone::utc());
}

CBHTrendPoint Trend(double x, double y, const QDateTime& time)
{
    CBHTrendPoint point(true);
    point.SetValue1(x);
    point.SetValue2(y);
    point.SetValue3(0.0);
    point.SetValue4(0.0);
    point.SetAngle(0.0);
    point.SetDateTime(time);
    return point;
}

CBHLaserSetup* AddSetup(CBHOverhaul& job)
{
    CBHLaserSetup* setup = job.AddLaserSetup(fixedLaser);
    if (!setup)
        return nullptr;
    setup->SetName(QStringLiteral("Laser at the motor"));
    setup->SetDateTime(At(18, 7, 30));
    setup->SetDirection(1);
    setup->GetDriftErrorLimit().SetValue(0.03);
    setup->CreateLaser();
    setup->CreateSensor();
    setup->GetLaser()->SetLaserSerialNumber(QStringLiteral("TL-20817"));
    setup->GetSensor()->SetSensorSerialNumber(QStringLiteral("TS-31044"));
    // The laser checked on its reference bore before and after the work.
    if (!setup->AddTrendPoint(Trend(0.002, -0.001, At(18, 7, 40))) ||
        !setup->AddTrendPoint(Trend(0.006, 0.001, At(18, 11, 50))))
        return nullptr;
    return setup;
}

// Readings of a sensor turned inside a bore whose centre lies at x, y (mm)
// off the laser line and whose diameters differ by ovality (mm).
bool TakeOval(CBHMeasurementPlane& plane, CBHLaserSetup& setup, const QDateTime& time, double x,
              double y, double ovality)
{
    CBHMeasurementXyOval oval;
    oval.SetMeasurementMode(ovalMode);
    const double pi = std::acos(-1.0);
    for (int degrees = 0; degrees < 360; degrees += 45)
    {
        const double theta = degrees * pi / 180.0;
        const double radius = 0.5 + ovality * std::cos(2 * theta) / 2;
        if (!oval.AddPoint(x + radius * std::cos(theta), y + radius * std::sin(theta), 0.0, 0.0,
                           degrees))
            return false;
    }
    oval.SetLaserSetup(&setup);
    oval.SetDateTime(time);
    return plane.AddMeasurement(oval, true) != nullptr;
}

bool TakeDialReadings(CBHMeasurementPlane& plane, CBHLaserSetup& setup, const QDateTime& time)
{
    CBHMeasurementXyManual dial;
    dial.SetInputMode(dialReadings);
    const double readings[] = {0.00, 0.08, 0.14, 0.05};
    for (int position = 0; position < 4; ++position)
        dial.GetRadialReading(position).SetValue(readings[position]);
    dial.SetLaserSetup(&setup);
    dial.SetDateTime(time);
    return plane.AddMeasurement(dial, false) != nullptr;
}
} // namespace

bool CSampleBoreJob::Build(CBHOverhaul& job)
{
    CBHLaserSetup* setup = AddSetup(job);
    if (!setup)
        return false;

    // The motor line and the pump line, three bores each, positions in mm.
    struct SBore
    {
        int type;
        double position;
        const char* name;
        double diameter;
    };
    const SBore bores[] = {
        {bearingType, 150, "Motor bearing DE", 120},  {sealType, 420, "Motor seal", 110},
        {bearingType, 780, "Motor bearing NDE", 120}, {bearingType, 1350, "Pump bearing DE", 95},
        {boreType, 1620, "Impeller bore", 180},       {bearingType, 1940, "Pump bearing NDE", 95}};
    CBHOverhaulStructure& structure = job.GetStructure();
    QList<CBHMeasurementPlane*> planes;
    QList<CBHElement*> elements;
    for (const SBore& bore : bores)
    {
        CBHElement* element =
            structure.AddElement(bore.type, bore.position, QString::fromUtf8(bore.name));
        CBHMeasurementPlane* plane =
            element ? structure.GetPlaneOfElement(element->GetId(), 0) : nullptr;
        if (!plane)
            return false;
        plane->SetDiameter(bore.diameter);
        plane->SetIncluded(true);
        elements.append(element);
        planes.append(plane);
    }
    CBHGroup* motorLine =
        structure.AddGroup(lineGroup, elements[0], elements[2], QStringLiteral("Motor line"));
    CBHGroup* pumpLine =
        structure.AddGroup(lineGroup, elements[3], elements[5], QStringLiteral("Pump line"));
    if (!motorLine || !pumpLine)
        return false;

    // The pump line is to sit 0.05 mm low at the impeller; the impeller bore
    // itself is to run 0.02 mm to the side; the whole job is referenced to
    // the two outer bearings.
    pumpLine->SetPresetEnabled(true);
    pumpLine->GetLinePreset().SetPlaneId(0, planes[4]->GetId());
    pumpLine->GetLinePreset().SetPreset(0, 0, -0.05);
    elements[4]->SetPresetEnabled(true);
    elements[4]->GetLinePreset().SetPreset(1, 0, 0.02);
    job.GetLinePreset().SetPlaneId(0, planes[0]->GetId());
    job.GetLinePreset().SetPlaneId(1, planes[5]->GetId());
    job.GetLinePreset().SetPreset(0, 0, 0.0);
    job.GetLinePreset().SetPreset(0, 1, 0.0);

    const double centres[][3] = {{0.00, 0.00, 0.010},  {0.03, -0.02, 0.004}, {0.01, 0.02, 0.012},
                                 {-0.04, 0.06, 0.008}, {0.02, 0.09, 0.030},  {-0.01, 0.11, 0.006}};
    for (int i = 0; i < planes.size(); ++i)
    {
        if (!TakeOval(*planes[i], *setup, At(18, 8, 10 * i), centres[i][0], centres[i][1],
                      centres[i][2]))
            return false;
    }
    // The seal's housing was also checked by hand.
    if (!TakeDialReadings(*planes[1], *setup, At(18, 9, 30)))
        return false;

    job.GetProperties().SetName(QStringLiteral("Motor pump P3"));
    job.GetProperties().SetSerialNumber(QStringLiteral("NP-3-2019-114"));
    CBQuorvaneAxoFile& header = job.GetFileHeader();
    header.SetName(QStringLiteral("P3 motor pump bores"));
    header.SetCompany(QStringLiteral("Northfield Water"));
    header.SetPlant(QStringLiteral("Pump station 2"));
    header.SetArea(QStringLiteral("Hall C"));
    header.SetTrain(QStringLiteral("Line 3"));
    header.SetComment(QStringLiteral("Bores checked before the pump went back in"));
    header.SetUser2(QStringLiteral("Work order 4530"));
    return true;
}
