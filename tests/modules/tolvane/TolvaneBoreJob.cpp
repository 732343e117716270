/*
 * Builds the bore job fixtures for the Tolvane round-trip tests and the filter that makes their
 * listings comparable. TolvaneBoreJob starts from SetFullJobProperties, adds two laser setups, six
 * elements, three groups, presets, measurements bound to a setup and an element's first plane, and
 * one splice table item. LossyTolvaneBoreJob builds that job and then changes fields on it.
 * ComparableBoreJobListing walks a listing by indentation, drops the lines whose field path
 * matches boundToDiffer, and renumbers setup, plane, element and group ids by order of first
 * appearance.
 */
#include "TolvaneBoreJob.h"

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
#include "CBHOverhaul.h"
#include "CBHOverhaulProperties.h"
#include "CBHOverhaulStructure.h"
#include "CBHResultXy.h"
#include "CBHSplice.h"
#include "CBHSpliceAuto.h"
#include "CBHSpliceManual.h"
#include "CBHSpliceTable.h"
#include "CBHSpliceTableItem.h"
#include "CBHTrendPoint.h"
#include "FullBoreJob.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>
#include <map>
#include <vector>

namespace
{
// Whole hours in UTC, so the times carry no milliseconds and no local offset; only the day and
// hour vary between fixtures.
QDateTime At(int day, int hour)
{
    return QDateTime(QDate(2024, 5, day), QTime(hour, 0), QTimeZone::utc());
}

// X and y go to values 1 and 2, values 3 and 4 are zero, and the angle is 90; the point is stamped
// 9:00 on the given day.
CBHTrendPoint Trend(double x, double y, int day, bool collected)
{
    CBHTrendPoint point(collected);
    point.SetValue1(x);
    point.SetValue2(y);
    point.SetValue3(0.0);
    point.SetValue4(0.0);
    point.SetAngle(90.0);
    point.SetDateTime(At(day, 9));
    return point;
}

// CreateLaser and CreateSensor must run before GetLaser and GetSensor are dereferenced below.
// Serial numbers come from the name, so "Main" gives "Main-L" and "Main-S". Each setup gets one
// collected trend point on its day and one uncollected point on the next day.
CBHLaserSetup* AddSetup(CBHOverhaul& job, const QString& name, int day)
{
    CBHLaserSetup* setup = job.AddLaserSetup(1);
    setup->SetName(name);
    setup->SetDateTime(At(day, 8));
    setup->SetDirection(1);
    setup->GetDriftErrorLimit().SetValue(0.03);
    setup->CreateLaser();
    setup->CreateSensor();
    setup->CreateControlSensor();
    setup->SetControlSensorEnabled(true);
    setup->GetLaser()->SetLaserType(3);
    setup->GetLaser()->SetLaserSerialNumber(name + QStringLiteral("-L"));
    CBHMeasuringUnit& sensor = *setup->GetSensor();
    sensor.SetSensorType(2);
    sensor.SetAveraging(5);
    sensor.SetSensorSerialNumber(name + QStringLiteral("-S"));
    sensor.SetAddress(3);
    sensor.SetPort(1);
    sensor.SetBluetoothAddress(0x0000A1B2C3D4E5F6);
    sensor.SetBluetoothDeviceName(QStringLiteral("Sensor"));
    setup->AddTrendPoint(Trend(0.01, -0.02, day, true));
    setup->AddTrendPoint(Trend(0.02, -0.01, day + 1, false));
    return setup;
}

// The setup and time are set before AddMeasurement, so the plane receives the measurement already
// complete.
void Take(CBHMeasurementXy& m, CBHLaserSetup* setup, int day, CBHMeasurementPlane* plane)
{
    m.SetLaserSetup(setup);
    m.SetDateTime(At(day, 12));
    plane->AddMeasurement(m, false);
}

// What the conversions are bound to change, by the path of a listed field
// ("element/plane/measurement[0]/measuring unit/address"); such lines are
// left out of both listings. The listing itself shows seven significant
// digits (float precision on the host) and whole seconds (the host keeps no
// milliseconds); ids are renumbered below.
const std::vector<QRegularExpression> boundToDiffer = {
    // The job base is the new job's own: its id, creator, devices and times.
    QRegularExpression(QStringLiteral(
        "^(id|creator|modifier|creating device|modifying device|created|modified)$")),
    // A measurement's unit is rebuilt from the setup's sensor: enabled, of
    // the sensor's type, at an enabled sensor's default address.
    QRegularExpression(QStringLiteral("/measuring unit/(sensor enabled|sensor type|address)$")),
};
} // namespace

std::unique_ptr<CBHOverhaul> TolvaneBoreJob()
{
    auto job = std::make_unique<CBHOverhaul>();
    SetFullJobProperties(*job);

    CBHLaserSetup* first = AddSetup(*job, QStringLiteral("Main"), 6);
    CBHLaserSetup* second = AddSetup(*job, QStringLiteral("Aft"), 8);

    CBHOverhaulStructure& structure = job->GetStructure();
    QList<CBHElement*> elements;
    // Positions are 100 + 300 * i, from 100 for element 0 to 1600 for element 5; only element 2 is
    // named, and the others get a null name.
    const int types[] = {0, 1, 2, 5, 6, 7};
    for (int i = 0; i < 6; ++i)
        elements.append(structure.AddElement(types[i], 100.0 + 300 * i,
                                             i == 2 ? QStringLiteral("Stern tube") : QString()));
    // The index is the position in elements, not the type: plane(3) is the first plane of the
    // element of type 5.
    const auto plane = [&](int element)
    { return structure.GetPlaneOfElement(elements[element]->GetId(), 0); };
    elements[0]->SetAngle(30.0, QStringLiteral("30"));
    elements[0]->SetCircularShape(true);
    elements[0]->SetPresetEnabled(true);
    elements[0]->GetLinePreset().SetPreset(0, 0, 0.1);
    elements[0]->GetLinePreset().SetPreset(1, 0, -0.2);
    plane(0)->SetDiameter(250.0);
    plane(0)->SetCorrectionMethod(0);
    plane(0)->SetIncluded(true);

    // Two groups take first argument 1 (elements 0 to 2, and 3 to 5 with prefix S) and one takes 2
    // (elements 1 to 2); only the first is kept for its preset.
    CBHGroup* line = structure.AddGroup(1, elements[0], elements[2], QString());
    structure.AddGroup(1, elements[3], elements[5], QString())->SetPrefix(QStringLiteral("S"));
    structure.AddGroup(2, elements[1], elements[2], QStringLiteral("Aft group"));
    line->SetPresetEnabled(true);
    line->GetAngle().SetValue(15.0);
    // The group preset refers to the plane of element 1, which lies inside the group's span of
    // elements 0 to 2.
    line->GetLinePreset().SetPlaneId(0, plane(1)->GetId());
    line->GetLinePreset().SetPreset(0, 0, 0.05);
    line->GetLinePreset().SetPreset(1, 0, 0.06);
    // The job-wide preset spans the planes of the first and last elements.
    job->GetLinePreset().SetPlaneId(0, plane(0)->GetId());
    job->GetLinePreset().SetPlaneId(1, plane(5)->GetId());
    job->GetLinePreset().SetPreset(0, 0, 0.0);
    job->GetLinePreset().SetPreset(1, 1, 0.5);

    // Input mode 0 fills four radial readings (0.1, 0.2, 0.3, 0.4), while input mode 1 below fills
    // two values instead.
    CBHMeasurementXyManual readings;
    readings.SetInputMode(0);
    for (int position = 0; position < 4; ++position)
        readings.GetRadialReading(position).SetValue(0.1 * (position + 1));
    Take(readings, first, 8, plane(0));
    CBHMeasurementXyManual values;
    values.SetInputMode(1);
    values.GetValue(0).SetValue(0.02);
    values.GetValue(1).SetValue(-0.01);
    Take(values, first, 8, plane(0));
    // Modes 1 to 4 with algorithms 0 to 3; the point x scales with the mode, so mode 3 gives 0.3
    // and -0.3. Only mode 1 carries temperature, basement angle and drift points, and only mode 4
    // goes to the second setup.
    for (int mode = 1; mode <= 4; ++mode)
    {
        CBHMeasurementXyOval oval;
        oval.SetMeasurementMode(mode);
        oval.SetAlgorithm(mode - 1);
        oval.AddPoint(0.1 * mode, 0.2, 0.0, 0.0, 0.0);
        oval.AddPoint(-0.1 * mode, 0.1, 0.0, 0.0, 180.0);
        if (mode == 1)
        {
            oval.GetTemperature().SetValue(21.5);
            oval.SetBasementAngle(2.0);
            oval.SetDriftStartPoint(Trend(0.01, -0.02, 6, true));
            oval.SetDriftEndPoint(Trend(0.03, 0.0, 9, false));
        }
        Take(oval, mode == 4 ? second : first, 9, plane(2));
    }
    // Directions 0 to 2, with move mode 1 for direction 2 alone; the move values' y comes out as
    // -0.05, -0.10 and -0.15.
    for (int direction = 0; direction <= 2; ++direction)
    {
        CBHMeasurementXyMove move;
        move.SetDirection(direction);
        move.SetMoveMode(direction == 2 ? 1 : 0);
        move.SetSensorDistance(350.0);
        move.SetMoveValues(CBHResultXy(0.1, -0.05 * (direction + 1)));
        move.AddPoint(-3.0, 0.0, 0.0, 0.0, 0.0);
        move.AddPoint(1.0, 2.0, 0.0, 0.0, 0.0);
        Take(move, first, 10, plane(4));
    }
    CBHMeasurementXyAbsolute absolute;
    absolute.AddPoint(0.3, 0.4, 0.0, 0.0, 0.0);
    Take(absolute, first, 11, plane(1));
    CBHMeasurementXyTwoPoints two;
    two.AddPoint(0.1, 0.2, 0.0, 0.0, 90.0);
    two.AddPoint(0.3, 0.4, 0.0, 0.0, 270.0);
    Take(two, second, 11, plane(5));
    CBHMeasurementXyOrthodoxTurbine turbine;
    turbine.AddPoint(0.1, 0.2, 0.0, 0.0, 0.0);
    turbine.AddPoint(0.3, 0.4, 0.0, 0.0, 180.0);
    Take(turbine, first, 12, plane(3));

    // The item pairs the first setup as reference with the second, over the planes of elements 2
    // and 5, which are where the second setup's measurements (oval mode 4 and the two-point) lie.
    CBHSpliceTableItem* item = job->GetSplice().GetSpliceTable().AddItem();
    item->SetReferenceSetupId(first->GetId());
    item->SetLaserSetupId(second->GetId());
    item->SetMethod(1);
    item->SetTransformation(0, 0.001, 0.2);
    item->SetTransformation(1, -0.002, 0.1);
    item->AddPlaneId(plane(2)->GetId());
    item->AddPlaneId(plane(5)->GetId());
    return job;
}

std::unique_ptr<CBHOverhaul> LossyTolvaneBoreJob()
{
    std::unique_ptr<CBHOverhaul> job = TolvaneBoreJob();
    CBHOverhaulProperties& properties = job->GetProperties();
    properties.SetOrder(CBHOverhaulProperties::OrderReverse);
    properties.GetAngle().SetValue(12.5);
    properties.SetLabelsVH(1);

    CBHLaserSetup& main = *job->GetLaserSetup(0);
    main.GetLaser()->SetLaserFixation(1);
    const CBHTrendPoint reference = Trend(0.04, 0.05, 7, false);
    main.SetReferenceTrendPoint(&reference);
    // QStringLiteral("") rather than QString(), because the name must be empty but not null.
    job->GetLaserSetup(1)->SetName(QStringLiteral(""));

    CBHOverhaulStructure& structure = job->GetStructure();
    CBHElement& stored = *structure.GetElement(4);
    stored.SetName(QStringLiteral("Stored name"));
    stored.SetAutoName(true);
    CBHElement& type5 = *structure.GetElement(3);
    type5.SetPresetEnabled(true);

    // Both extra measurements go on the plane of the element held as type5: a turbine at angle
    // 100, and an absolute measurement with a drift start point and no end point.
    CBHMeasurementPlane* turbinePlane = structure.GetPlaneOfElement(type5.GetId(), 0);
    CBHMeasurementXyOrthodoxTurbine turbine;
    turbine.AddPoint(0.5, 0.6, 0.0, 0.0, 100.0);
    Take(turbine, job->GetLaserSetup(0), 13, turbinePlane);
    CBHMeasurementXyAbsolute oneDrift;
    oneDrift.AddPoint(0.2, 0.1, 0.0, 0.0, 0.0);
    oneDrift.SetDriftStartPoint(Trend(0.01, 0.02, 12, false));
    Take(oneDrift, job->GetLaserSetup(0), 13, turbinePlane);

    CBHSplice& splice = job->GetSplice();
    splice.GetManual().SetFirstPlane(*structure.GetPlane(0));
    splice.GetManual().SetState(1);
    splice.GetAuto().SetState(1);
    return job;
}

QStringList ComparableBoreJobListing(const QString& listing)
{
    // Only the first id on a line is matched and renumbered, since match is used and not
    // globalMatch.
    static const QRegularExpression id(QStringLiteral(R"(\b(setup|plane|element|group) (-?\d+))"));
    std::map<std::pair<QString, QString>, int> ranks;
    std::map<QString, int> counts;
    QStringList path;
    QStringList out;
    for (QString line : listing.split(u'\n', Qt::SkipEmptyParts))
    {
        // Each level is indented by two characters. The path is updated before the skip test, so
        // the children of a dropped line still get correct paths.
        const qsizetype depth = (line.size() - line.trimmed().size()) / 2;
        path.resize(depth);
        path << line.trimmed().section(u':', 0, 0);
        const QString joined = path.join(u'/');
        if (std::any_of(boundToDiffer.cbegin(), boundToDiffer.cend(),
                        [&](const QRegularExpression& rule)
                        { return rule.match(joined).hasMatch(); }))
            continue;
        const QRegularExpressionMatch m = id.match(line);
        if (m.hasMatch())
        {
            const auto key = std::make_pair(m.captured(1), m.captured(2));
            // Counts[kind] is read, and created at 0 if missing, before emplace. A new pair takes
            // the current count as its rank, and a repeated pair keeps its first rank: "setup 12",
            // "setup 7", "setup 12" become 0, 1, 0.
            const auto [rank, added] = ranks.emplace(key, counts[key.first]);
            if (added)
                ++counts[key.first];
            // Only capture 2, the number including any minus sign, is replaced, so the kind word
            // stays in place.
            line.replace(m.capturedStart(2), m.capturedLength(2), QString::number(rank->second));
        }
        out << line;
    }
    return out;
}
