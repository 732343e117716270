/*
 * Builds a small bore/centerline train in which nearly every field has a value of its own, so
 * tests can read each field back. The file-local helpers build the two laser setups, the planes
 * and the two bores. SmallHollinTrain then wires them into one train element in a set order:
 * setups first, so the bores' measurements can point at them, then bores, then planes looked up by
 * id. The same plane pointers are then shared by a group, the preset line and a splice item.
 * HollinElement gives tests element 0 back as the bore element.
 */
#include "HollinTrain.h"

#include "CAxoHollinAbsoluteMeasurement.h"
#include "CAxoHollinManualMeasurement.h"

#include <gtest/gtest.h>

namespace
{
// Shared by the laser, sensor and control units, so each unit gets only a position and a serial
// number here and the caller adds the rest before handing the unit to a setup.
CAxoMeasuringUnit* Unit(float position, const std::wstring& serialNumber)
{
    CAxoMeasuringUnit* unit = CAxoMeasuringUnit::CreateInstance();
    unit->SetPosition(position, true);
    unit->SetSerialNumber(serialNumber);
    return unit;
}

// Setup 11, the one the inlet bore's manual measurement and the splice item's reference point at;
// it is the only setup with laser and sensor info and a trend point.
CAxoHollinLaserSetup* MainSetup()
{
    CAxoHollinLaserSetup* setup = CAxoHollinLaserSetup::CreateInstance();
    setup->SetID(11);
    setup->SetName(L"Main laser");
    setup->Select(true);
    setup->SetTime(1709622489);
    setup->SetDirection(2);
    setup->SetDriftErrorLimit(0.05f, true);
    CAxoMeasuringUnit* laser = Unit(0.0f, L"L-100");
    CAxoLaserInfo* laserInfo = CAxoLaserInfo::CreateInstance();
    laserInfo->SetType(3);
    laser->SetLaserInfo(laserInfo);
    setup->SetLaser(laser);
    // The sensor sits at 1200.5 rather than at the laser's 0, so the two unit positions can be
    // told apart when read back.
    CAxoMeasuringUnit* sensor = Unit(1200.5f, L"S-200");
    CAxoSensorInfo* sensorInfo = CAxoSensorInfo::CreateInstance();
    sensorInfo->SetType(2);
    sensorInfo->SetAveraging(5);
    sensor->SetSensorInfo(sensorInfo);
    sensor->SetAddress(3);
    sensor->SetPort(1);
    sensor->SetBluetoothAddress(0x0017E9A1B2C3);
    sensor->SetBluetoothDeviceName(L"Sensor S-200");
    setup->SetSensor(sensor);
    // One trend point with two values in row 0, an angle and a time far from the setup's own time.
    CAxoHollinTrendPoint* point = CAxoHollinTrendPoint::CreateInstance();
    point->SetValue(0, 0, 0.01f);
    point->SetValue(0, 1, -0.02f);
    point->SetAngle(0.5f);
    point->SetTime(-2208988800); // 1900-01-01
    point->SetCollectedInTrendScreen(true);
    setup->AddTrendPoint(point);
    return setup;
}

// Setup 12 sets an auto name instead of a name, a rotating type and only a control sensor, leaving
// laser and sensor empty; the outlet bore's absolute measurement and the splice item's laser setup
// use it.
CAxoHollinLaserSetup* ControlSetup()
{
    CAxoHollinLaserSetup* setup = CAxoHollinLaserSetup::CreateInstance();
    setup->SetID(12);
    setup->SetAutoName(true);
    setup->SetType(CAxoHollinLaserSetup::LaserSetupRotating);
    setup->SetControlSensor(Unit(2400.0f, L"C-300"));
    setup->SetControlSensorEnabled(true);
    return setup;
}

// The id given here is the one SmallHollinTrain later passes to FindPlane.
CAxoHollinPlane* Plane(int id, int type, float position, float diameter)
{
    CAxoHollinPlane* plane = CAxoHollinPlane::CreateInstance();
    plane->SetID(id);
    plane->SetType(type);
    plane->SetPosition(position, true);
    plane->SetDiameter(diameter, true);
    return plane;
}

// Planes 101 and 102 at positions 100 and 180, both with diameter 250. Only plane 101 gets a
// correction method, a bearing point and a manual measurement tied to the given setup.
CAxoHollinBore* InletBore(CAxoHollinLaserSetup* setup)
{
    CAxoHollinBore* bore = CAxoHollinBore::CreateInstance();
    bore->SetAutoName(true);
    bore->SetType(1);
    bore->SetPosition(100.0f, true);
    bore->SetAngle(90.0f, true);
    bore->SetPresetEnabled(true);
    bore->SetShape(CAxoHollinBore::ShapeCircular);
    bore->SetGaugeOrientation(2);
    bore->SetDiameter(250.0f, true);
    CAxoHollinPlane* plane = Plane(101, 1, 100.0f, 250.0f);
    plane->SetCorrectionMethod(1);
    plane->SetIncluded(true);
    CAxoBearingPoint* point = CAxoBearingPoint::CreateInstance();
    point->SetValue(CAxoValue(135.0f, CAxoUnit::TypePositionAngle, CAxoValue::SizeDimension, 0));
    point->SetShimCount(2);
    plane->AddBearingPoint(point);
    CAxoHollinManualMeasurement* manual = CAxoHollinManualMeasurement::CreateInstance();
    manual->SetLaserSetup(setup);
    manual->Select(true);
    manual->SetTime(1709622489);
    manual->SetValue(0, 0.02f);
    manual->SetValue(1, -0.01f);
    plane->AddMeasurement(manual);
    bore->AddPlane(plane);
    // Plane 102 keeps only id, type, position and diameter; it reappears only in the splice item.
    bore->AddPlane(Plane(102, 2, 180.0f, 250.0f));
    // Presets go on plane 101 after it was added to the bore, one for each of indices 0 and 1.
    bore->SetPreset(plane, 0, 0.1f);
    bore->SetPreset(plane, 1, -0.2f);
    return bore;
}

// Named rather than auto-named and given a length, unlike the inlet bore. Its single plane 201
// holds an absolute measurement tied to the given setup.
CAxoHollinBore* OutletBore(CAxoHollinLaserSetup* setup)
{
    CAxoHollinBore* bore = CAxoHollinBore::CreateInstance();
    bore->SetName(L"Outlet");
    bore->SetType(4);
    bore->SetPosition(900.0f, true);
    bore->SetLength(300.0f, true);
    CAxoHollinPlane* plane = Plane(201, 1, 950.0f, 300.0f);
    CAxoHollinAbsoluteMeasurement* absolute = CAxoHollinAbsoluteMeasurement::CreateInstance();
    absolute->SetLaserSetup(setup);
    CAxoMeasPoint point;
    point.SetValue(0, 0, 0.3f);
    point.SetValue(0, 1, 0.4f);
    point.SetAngle(0.0f);
    absolute->SetPoint(point);
    plane->AddMeasurement(absolute);
    bore->AddPlane(plane);
    return bore;
}
} // namespace

// Creates the train with one element, so HollinElement's index 0 finds it.
std::unique_ptr<CAxoTrain> SmallHollinTrain()
{
    auto train = std::make_unique<CAxoTrain>();
    train->SetResultType(1);
    CAxoHollinTrainElement* element = CAxoHollinTrainElement::CreateInstance();
    element->GetName().SetName(L"Turbine line 2");
    element->GetSerialNumber().SetName(L"T-0042");
    element->SetNamingSchema(CAxoHollinTrainElement::NamingGroupAscending);
    element->SetReferenceType(6);
    element->SetViewType(2);
    element->SetCoordinateSystem(1);
    element->SetAxisNameMode(CAxoHollinTrainElement::AxisNameModeUser);
    element->SetUserAxisLabel(0, L"Up");
    element->SetUserAxisLabel(1, L"Side");
    // Taken by reference, so these setters change the element's own compatibility record.
    CAxoHollinDeviceCompatibility& record = element->GetDevCompatibility();
    record.SetOptionI(3);
    record.SetOptionJ(10);
    record.SetFirstAveraging(5);
    record.SetLowResolution(false);
    record.SetVersion(2);

    // The setups are built and added before the bores, because the bores' measurements take these
    // same pointers.
    CAxoHollinLaserSetup* main = MainSetup();
    CAxoHollinLaserSetup* control = ControlSetup();
    element->AddLaserSetup(main);
    element->AddLaserSetup(control);
    element->AddBore(InletBore(main));
    element->AddBore(OutletBore(control));
    // Planes are fetched by id only after both bores are added. The same pointers then go into the
    // group, the preset line and the splice item, so all of them refer to planes the bores hold.
    CAxoHollinPlane* p101 = element->FindPlane(101);
    CAxoHollinPlane* p102 = element->FindPlane(102);
    CAxoHollinPlane* p201 = element->FindPlane(201);

    // Group 7 spans both bores through planes 101 and 201, with a preset on plane 201 at index 1
    // only.
    CAxoHollinGroup* group = CAxoHollinGroup::CreateInstance();
    group->SetID(7);
    group->SetAutoName(true);
    group->SetPrefix(L"N");
    group->SetPosition(100.0f, true);
    group->SetAngle(0.0f, true);
    group->AddPlane(p101);
    group->AddPlane(p201);
    group->SetPreset(p201, 1, 0.25f);
    element->AddGroup(group);

    // The preset line already belongs to the element and is fetched, not created; it gets the same
    // two planes with presets at different indices.
    CAxoHollinGroup* line = element->GetPresetLine();
    line->AddPlane(p101);
    line->AddPlane(p201);
    line->SetPreset(p101, 0, 0.0f);
    line->SetPreset(p201, 1, 0.5f);

    // Main is the reference and control the measured setup. A slope is set for both indices but an
    // offset only for index 0, and the planes are added in the order 201 then 102.
    CAxoHollinSpliceTableItem* item = CAxoHollinSpliceTableItem::CreateInstance();
    item->SetReferenceSetup(main);
    item->SetLaserSetup(control);
    item->SetMethod(2);
    item->SetSlope(0, 0.001f);
    item->SetOffset(0, 0.2f);
    item->SetSlope(1, -0.002f);
    item->AddPlane(p201);
    item->AddPlane(p102);
    element->GetSpliceTable().Add(item);

    train->AddTrainElement(element, 1);
    return train;
}

// EXPECT_NE records a failure when element 0 is missing or of another kind.
CAxoHollinTrainElement& HollinElement(const CAxoTrain& train)
{
    auto* element = KindCast<CAxoHollinTrainElement>(train.GetTrainElement(0));
    EXPECT_NE(element, nullptr);
    return *element;
}
